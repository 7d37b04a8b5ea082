#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a callgrind dump and prints, for the part it covers, the instructions
of the whole process (totals), the number of alarm ticks (calls of the core's
tick) and the inclusive instructions of the main window's tick handler:

    total_ir=<int> ticks=<int> handler_ir=<int>

usage: callgrind_ticks.py DUMP
"""
import re
import sys

CORE_TICK = "vecernice::Timer1Timer("
HANDLER = "vecernice::Controller::Timer1Timer("


def main(path):
    names = {}  # compressed function ids -> names (fn= and cfn= share them)
    total = 0
    ticks = 0
    handler = 0
    callee = ""  # the function named by the last cfn= line
    pending = None  # (callee, count) of the last calls= line; its cost line follows
    with open(path, errors="replace") as dump:
        for line in dump:
            line = line.rstrip("\n")
            if pending is not None:
                cost = line.split()
                called, count = pending
                pending = None
                if len(cost) >= 2:
                    if called.startswith(HANDLER):
                        handler += int(cost[-1])
                    if called.startswith(CORE_TICK):
                        ticks += count
                continue
            match = re.match(r"^c?fn=\((\d+)\)(?: (.*))?$", line)
            if match:
                ident, name = match.groups()
                if name is not None:
                    names[ident] = name
                if line.startswith("cfn="):
                    callee = names.get(ident, "")
                continue
            if line.startswith("calls="):
                pending = (callee, int(line[6:].split()[0]))
                continue
            if line.startswith("totals:") or line.startswith("summary:"):
                total = max(total, int(line.split()[1]))
    print(f"total_ir={total} ticks={ticks} handler_ir={handler}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
