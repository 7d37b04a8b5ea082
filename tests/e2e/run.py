#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one end-to-end scenario of the real program on a desktop of its own.

    run.py <scenario> --program build/program/vecernice --artefacts DIR
           [--logind-stub tests/system/logind_stub.py --bus-config ...]
    run.py --list      prints the scenarios' names, one a line
"""

import argparse
import ast
import glob
import importlib
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from session import Session  # noqa: E402

def _declared():
    """Scenario -> (module, desktop settings), from the SCENARIOS table that
    each scenarios_*.py declares. Read, not imported: pyatspi connects to the
    desktop's buses on import."""
    found = {}
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "scenarios_*.py"))):
        module = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as source:
            tree = ast.parse(source.read(), path)
        for node in tree.body:
            if isinstance(node, ast.Assign) and any(
                    isinstance(t, ast.Name) and t.id == "SCENARIOS" for t in node.targets):
                for name, settings in ast.literal_eval(node.value).items():
                    if name in found:
                        raise SystemExit("scenario %s declared twice" % name)
                    found[name] = (module, settings)
    return found


SCENARIOS = _declared()


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(SCENARIOS))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--logind-stub")
    parser.add_argument("--bus-config")
    parser.add_argument("--source-dir", help="the source tree, for scenarios that install")
    parser.add_argument("--build-dir", help="the build tree, for scenarios that install")
    options = parser.parse_args()
    options.artefacts = os.path.join(options.artefacts, options.scenario)

    module, settings = SCENARIOS[options.scenario]
    session = Session(options, **settings)
    try:
        # Imported only now: pyatspi connects to the desktop's buses on import.
        scenario = getattr(importlib.import_module(module), options.scenario)
        scenario(session)
        session.check_runs()
    except Exception:
        traceback.print_exc()
        session.report_failure()
        print("artefacts:", options.artefacts)
        return 1
    finally:
        session.close()
    print("artefacts:", options.artefacts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
