#!/usr/bin/env python3
"""Placeholder: writes empty outputs until the real header tool lands."""
import argparse, pathlib
p = argparse.ArgumentParser()
for a in ("--module", "--api", "--header", "--out-header", "--out-source"):
    p.add_argument(a, required=True)
a = p.parse_args()
for out in (a.out_header, a.out_source):
    path = pathlib.Path(out)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("#pragma once\n" if out.endswith(".h") else "\n")
