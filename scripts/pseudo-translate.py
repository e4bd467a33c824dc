#!/usr/bin/env python3
"""Writes a pseudo-translation of Tolvex's template catalogue, for the test that every visible text is
translated:   pseudo-translate.py TEMPLATE.ts ENGLISH.ts OUTPUT.ts
Every text becomes "‹text›", a third longer (padded with "·"), so that a text shown untranslated
stands out and one that clips in a longer language shows; texts with a number keep English's two
forms ("‹%Ln file›", "‹%Ln files›")."""
import sys
import xml.etree.ElementTree as ET


def wrapped(text):
    return "\u2039" + text + "\u00b7" * max(1, len(text) // 3) + "\u203a"


def english_forms(english_ts):
    forms = {}
    for context in ET.parse(english_ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found = [form.text or "" for form in message.iter("numerusform")]
            forms[(name, message.findtext("source"))] = found
    return forms


def main(template, english, output):
    tree = ET.parse(template)
    root = tree.getroot()
    root.set("language", "en")
    forms = english_forms(english)
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            translation.attrib.pop("type", None)
            if message.get("numerus") == "yes":
                for child in list(translation):
                    translation.remove(child)
                for form in forms.get((name, source), [source, source]):
                    ET.SubElement(translation, "numerusform").text = wrapped(form)
            else:
                translation.text = wrapped(source)
    tree.write(output, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(*sys.argv[1:4])
