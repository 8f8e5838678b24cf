#!/usr/bin/env python3
"""Reads one JSON document on standard input with Python's own parser and
prints each leaf as PATH=VALUE, the value in JSON (strings as UTF-8), in the
document's order: objects as .name, arrays as [i]. An empty object or array
is printed as a leaf of its own; a number with a point keeps its digits as
written (145.0125, 0.6000). A document that does not parse ends with
status 1 and the parser's message."""
import decimal
import json
import sys


def leaves(value, path):
    if isinstance(value, dict) and value:
        for name, member in value.items():
            yield from leaves(member, f"{path}.{name}" if path else name)
    elif isinstance(value, list) and value:
        for i, member in enumerate(value):
            yield from leaves(member, f"{path}[{i}]")
    elif isinstance(value, decimal.Decimal):
        yield f"{path}={value}"
    else:
        yield f"{path}={json.dumps(value, ensure_ascii=False)}"


def main():
    raw = sys.stdin.buffer.read()
    try:
        document = json.loads(raw.decode("utf-8"), object_pairs_hook=unique_members,
                              parse_float=decimal.Decimal)
    except (ValueError, UnicodeDecodeError) as error:
        print(f"not JSON: {error}", file=sys.stderr)
        return 1
    for line in leaves(document, ""):
        sys.stdout.write(line + "\n")
    return 0


def unique_members(pairs):
    names = [name for name, _ in pairs]
    if len(names) != len(set(names)):
        raise ValueError(f"a member twice in {names}")
    return dict(pairs)


if __name__ == "__main__":
    sys.exit(main())
