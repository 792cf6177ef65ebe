#!/usr/bin/env python3
"""Generates the reflection code of one header: <Base>.generated.h and <Base>.gen.cpp.

A header that the tool does not understand is rejected with "<file>:<line>: error: <reason>" and exit code 1;
outputs are written only for a header that is understood, and a header without markers gets trivial ones.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from headertool.errors import HeaderError  # noqa: E402
from headertool.lexer import lex  # noqa: E402
from headertool.parser import parse  # noqa: E402
from headertool.writer import generated_header, generated_source  # noqa: E402


def main(argv):
    arguments = argparse.ArgumentParser(description=__doc__)
    for option in ("--module", "--api", "--header", "--out-header", "--out-source"):
        arguments.add_argument(option, required=True)
    options = arguments.parse_args(argv)

    header_path = os.path.abspath(options.header)
    base = os.path.splitext(os.path.basename(header_path))[0]
    try:
        with open(header_path, encoding="utf-8") as source:
            text = source.read()
    except (OSError, UnicodeDecodeError) as problem:
        print(f"{options.header}:1: error: cannot read the header: {problem}", file=sys.stderr)
        return 1
    try:
        parsed = parse(lex(text, options.header), options.header)
    except HeaderError as problem:
        print(problem, file=sys.stderr)
        return 1

    write(options.out_header, generated_header(parsed, options.module, options.api, base))
    write(options.out_source, generated_source(parsed, options.module, header_path.replace(os.sep, "/"), base))
    return 0


def write(path, text):
    """Rewrites a file only when its text changes, so an unchanged header recompiles nothing."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
