<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_EN">
<context>
    <name>Probe</name>
    <message>
        <source>Hello</source>
        <translation>Hello (en_EN)</translation>
    </message>
</context>
</TS>
