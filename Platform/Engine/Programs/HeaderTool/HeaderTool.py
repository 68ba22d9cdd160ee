#!/usr/bin/env python3
"""Reflection generator of the engine stand-in.

Usage: HeaderTool.py --module Engine --module-dir <dir> --output-dir <dir>
                     --headers-file <list>

The list names every header of the module, one per line. Each gets a
<Stem>.generated.h and a <Stem>.gen.cpp in the output folder; those of a header
without reflected types declare and define nothing.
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
    args = parser.parse_args(argv)
    with open(args.headers_file, encoding="utf-8") as listing:
        headers = [line.rstrip("\n") for line in listing if line.strip()]
    errors = run(args.module, args.module_dir, args.output_dir, headers)
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
