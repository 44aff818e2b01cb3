<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_EN">
<context>
    <name>LanguagePage</name>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Hello!</source>
        <translation>Hello!</translation>
    </message>
    <message>
        <source>Choose a language below. Every text of this page changes at once, without a restart.</source>
        <translation>Choose a language below. Every text of this page changes at once, without a restart.</translation>
    </message>
    <message>
        <source>Active language: %1</source>
        <translation>Active language: %1</translation>
    </message>
</context>
</TS>
