<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>LanguagePage</name>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Hello!</source>
        <translation>Hallo!</translation>
    </message>
    <message>
        <source>Choose a language below. Every text of this page changes at once, without a restart.</source>
        <translation>Wähle unten eine Sprache. Alle Texte dieser Seite wechseln sofort, ohne Neustart.</translation>
    </message>
    <message>
        <source>Active language: %1</source>
        <translation>Aktive Sprache: %1</translation>
    </message>
</context>
</TS>
