#!/usr/bin/env python3
"""Prints C++ string literals holding the Shift-JIS bytes of the given texts.

The engine keeps its own texts as Shift-JIS byte strings; this writes them for source files.
Usage: tools/sjis_literal.py NAME=TEXT ...
"""
import sys


def literal(text: str) -> str:
    parts, cur, prev_hex = [], "", False
    for c in text.encode("cp932"):
        ch = chr(c)
        if 32 <= c < 127 and ch not in '"\\':
            if prev_hex and ch in "0123456789abcdefABCDEF":
                parts.append(cur)
                cur = ""
            cur += ch
            prev_hex = False
        else:
            cur += "\\x%02X" % c
            prev_hex = True
    parts.append(cur)
    return " ".join('"%s"' % p for p in parts)


for arg in sys.argv[1:]:
    name, _, text = arg.partition("=")
    print(f"// {text}\ninline constexpr char {name}[] = {literal(text)};")
