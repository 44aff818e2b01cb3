<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_EN">
<context>
    <name>DateFormatter</name>
    <message>
        <location filename="../../OrvixApps/utils/DateFormatter.qml" line="+16"/>
        <source>just now</source>
        <translation>just now</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1m</source>
        <translation>1m</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1m</source>
        <translation>%1m</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1h</source>
        <translation>1h</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1h</source>
        <translation>%1h</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1d</source>
        <translation>%1d</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1w</source>
        <translation>%1w</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <location filename="../../OrvixApps/controls/DatePicker.qml" line="+271"/>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>m</source>
        <translation>m</translation>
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
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>VersionCheckDialog</name>
    <message>
        <location filename="../../OrvixApps/utils/VersionCheckDialog.qml" line="+26"/>
        <source>Update Available</source>
        <translation>Update Available</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A new version is out! Update now?</source>
        <translation>A new version is out! Update now?</translation>
    </message>
</context>
</TS>
