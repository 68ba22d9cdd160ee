#!/usr/bin/env python3
"""Reflection generator of the engine stand-in.

Usage: HeaderTool.py --module Engine --module-dir <dir> --output-dir <dir>
                     --headers-file <list> [--reconfigure-stamp <file>]

The list names one header per line, prefixed with "R " when it declares
reflected types (its .generated.h and .gen.cpp are written into the output
folder) or "P " when it does not (it is only checked).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from headertool.driver import run  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--module", required=True)
    parser.add_argument("--module-dir", default="")
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--headers-file", required=True)
    parser.add_argument("--reconfigure-stamp")
    args = parser.parse_args(argv)
    reflected, plain = [], []
    with open(args.headers_file, encoding="utf-8") as listing:
        for line in listing:
            line = line.rstrip("\n")
            if line.startswith("R "):
                reflected.append(line[2:])
            elif line.startswith("P "):
                plain.append(line[2:])
    errors = run(args.module, args.module_dir, args.output_dir, reflected, plain, args.reconfigure_stamp)
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
