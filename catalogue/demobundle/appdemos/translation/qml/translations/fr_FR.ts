<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>LanguagePage</name>
    <message>
        <source>Translation</source>
        <translation>Traduction</translation>
    </message>
    <message>
        <source>Hello!</source>
        <translation>Bonjour !</translation>
    </message>
    <message>
        <source>Choose a language below. Every text of this page changes at once, without a restart.</source>
        <translation>Choisissez une langue ci-dessous. Tous les textes de cette page changent aussitôt, sans redémarrage.</translation>
    </message>
    <message>
        <source>Active language: %1</source>
        <translation>Langue active : %1</translation>
    </message>
</context>
</TS>
