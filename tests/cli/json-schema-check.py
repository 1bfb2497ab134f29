#!/usr/bin/env python3
"""Validates quorvane-cli --json streams against the JSON Schema.

Usage: json-schema-check.py SCHEMA STREAM...
Each STREAM is a file of JSON Lines as a command wrote it: valid UTF-8, one
object a line, every line ended by a line feed, no key twice in an object.
The lines, as one array, must be valid against SCHEMA (draft 2020-12)."""
import json
import sys

import jsonschema


def no_twice(pairs):
    keys = [key for key, _ in pairs]
    twice = sorted({key for key in keys if keys.count(key) > 1})
    if twice:
        raise ValueError("key given twice: " + ", ".join(twice))
    return dict(pairs)


def read_stream(path):
    data = open(path, "rb").read()
    text = data.decode("utf-8")  # raises on bytes that are not UTF-8
    if text and not text.endswith("\n"):
        raise ValueError("the last line has no line feed")
    lines = []
    for number, line in enumerate(text.split("\n")[:-1], 1):
        try:
            value = json.loads(line, object_pairs_hook=no_twice)
        except ValueError as error:
            raise ValueError("line %d: %s" % (number, error))
        if not isinstance(value, dict):
            raise ValueError("line %d is not an object" % number)
        lines.append(value)
    return lines


def main():
    schema = json.load(open(sys.argv[1], encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failed = 0
    for path in sys.argv[2:]:
        try:
            stream = read_stream(path)
        except ValueError as error:
            print("%s: %s" % (path, error))
            failed += 1
            continue
        errors = sorted(validator.iter_errors(stream), key=lambda e: list(e.absolute_path))
        for error in errors:
            where = "/".join(str(part) for part in error.absolute_path)
            print("%s: at /%s: %s" % (path, where, error.message[:400]))
            best = jsonschema.exceptions.best_match([error])
            if best is not error:
                print("    best match: %s" % best.message[:400])
        failed += 1 if errors else 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
