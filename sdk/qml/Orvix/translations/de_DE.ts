<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DateFormatter</name>
    <message>
        <location filename="../../OrvixApps/utils/DateFormatter.qml" line="+16"/>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1m</source>
        <translation>1 Min.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1m</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1h</source>
        <translation>1 Std.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1d</source>
        <translation>%1 T.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1w</source>
        <translation>%1 Wo.</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <location filename="../../OrvixApps/controls/DatePicker.qml" line="+271"/>
        <source>h</source>
        <translation>Std.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>m</source>
        <translation>Min.</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <location filename="../../OrvixApps/controls/Dialog.qml" line="+15"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>VersionCheckDialog</name>
    <message>
        <location filename="../../OrvixApps/utils/VersionCheckDialog.qml" line="+26"/>
        <source>Update Available</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A new version is out! Update now?</source>
        <translation>Eine neue Version ist da! Jetzt aktualisieren?</translation>
    </message>
</context>
</TS>
