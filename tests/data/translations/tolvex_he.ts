<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A right-to-left catalogue for the tests: a language Tolvex has no translation of. -->
<TS version="2.1" language="he_IL" sourcelanguage="en">
<context>
    <name>Formatting</name>
    <message>
        <source>now</source>
        <translation>עכשיו</translation>
    </message>
</context>
</TS>
