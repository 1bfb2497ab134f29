#!/usr/bin/env python3
"""Keeps translations/quorvane_*.ts complete for the window's texts.

The window's texts are Japanese UTF-8 literals in display/ and app/, most of
them reaching Qt through QtText::U8 (sometimes from tables), where lupdate
cannot follow them. This script finds every literal with Japanese characters
and adds the missing ones to each catalog as unfinished entries.

  update-translations.py           add missing entries (keeps all others)
  update-translations.py --check   exit 1 when a text has no finished English
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = ["display", "app"]
# The start-up help text is printed before the window exists and carries its
# own English wording.
SKIPPED = {"app/StartOptions.cpp"}
CONTEXT = "Quorvane"
CATALOGS = {"en": ROOT / "translations" / "quorvane_en.ts", "ja": ROOT / "translations" / "quorvane_ja.ts"}

JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), "\\" + m.group(1)), text)


def source_texts():
    texts = {}
    for folder in SOURCES:
        for path in sorted((ROOT / folder).glob("*")):
            rel = path.relative_to(ROOT).as_posix()
            if path.suffix not in (".cpp", ".h") or rel in SKIPPED:
                continue
            for m in TOKEN.finditer(path.read_text(encoding="utf-8")):
                if m.group(1) is None:
                    continue
                text = unescape(m.group(1))
                if JAPANESE.search(text):
                    texts.setdefault(text, rel)
    return texts


def load(path, language):
    if path.exists():
        return ET.parse(path)
    ts = ET.Element("TS", version="2.1", language=language, sourcelanguage="ja_JP")
    ET.SubElement(ET.SubElement(ts, "context"), "name").text = CONTEXT
    return ET.ElementTree(ts)


def context_of(tree):
    for context in tree.getroot().iter("context"):
        if context.findtext("name") == CONTEXT:
            return context
    raise SystemExit(f"no context {CONTEXT}")


def messages(context):
    return {m.findtext("source"): m for m in context.iter("message")}


def update():
    texts = source_texts()
    for language, path in CATALOGS.items():
        tree = load(path, "en_US" if language == "en" else "ja_JP")
        context = context_of(tree)
        known = messages(context)
        added = 0
        for text, rel in texts.items():
            if text in known:
                continue
            message = ET.SubElement(context, "message")
            ET.SubElement(message, "location", filename="../" + rel)
            ET.SubElement(message, "source").text = text
            translation = ET.SubElement(message, "translation")
            if language == "ja":
                translation.text = text  # the source language itself
            else:
                translation.set("type", "unfinished")
            added += 1
        ET.indent(tree, space="    ")
        with open(path, "wb") as out:
            out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
            tree.write(out, encoding="utf-8", xml_declaration=False)
            out.write(b"\n")
        print(f"{path.relative_to(ROOT)}: {added} added")


def check():
    texts = source_texts()
    known = messages(context_of(load(CATALOGS["en"], "en_US")))
    missing = []
    for text, rel in texts.items():
        message = known.get(text)
        translation = None if message is None else message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished") or not (
            translation.text or ""
        ).strip():
            missing.append(f"{rel}: {text!r}")
    for line in missing:
        print("no English for", line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(check() if sys.argv[1:] == ["--check"] else update())
