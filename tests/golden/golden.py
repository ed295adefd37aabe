#!/usr/bin/env python3
"""Golden transcripts of the headless driver: each tests/golden/NAME.script runs on a fresh data directory
with a fixed --seed and --now, offline, and everything it prints (its `state` lines) must equal NAME.expected. A
reviewed change to the game that changes what the driver reports updates the stored files with one command:

    tools/update_golden.sh [BUILD_DIR]

Usage: golden.py PATH_TO_PENDORI SCRIPT [--update]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SEED = "1"
NOW = "2026-03-20 10:00:00"
# No web answer may arrive at a time of its own: the game starts offline, and its service address is one on
# the loopback where nothing listens.
OFFLINE = ["--offline", "--set", "WebServiceBaseUrl=http://127.0.0.1:9/"]
# Values each install makes for itself on purpose (a new player's id and the name made from it are random, not
# from the seeded source, so two players never share them): stored and compared as a placeholder.
PER_INSTALL = [("online", "userId"), ("online", "userName")]
# Numbers may differ in their last bits between builds (optimised or not); nothing a player sees does.
TOLERANCE = 1e-6


def run(pendori, script):
    data = tempfile.mkdtemp(prefix="pendori-golden-")
    try:
        with open(script, "rb") as commands:
            p = subprocess.run([pendori, "--headless", "--data-dir", data, "--seed", SEED, "--now", NOW] + OFFLINE +
                               ["--script", "-"], stdin=commands, capture_output=True, timeout=300)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def normalised(line):
    state = json.loads(line)
    for outer, inner in PER_INSTALL:
        if isinstance(state.get(outer), dict) and inner in state[outer]:
            state[outer][inner] = "<per install>"
    return state


def differences(expected, actual, path="", out=None):
    """Where two states differ, as key paths, numbers compared within TOLERANCE."""
    out = [] if out is None else out
    if isinstance(expected, dict) and isinstance(actual, dict):
        for key in sorted(set(expected) | set(actual)):
            if key not in actual:
                out.append("%s.%s: missing" % (path, key))
            elif key not in expected:
                out.append("%s.%s: new, %s" % (path, key, json.dumps(actual[key], ensure_ascii=False)[:100]))
            else:
                differences(expected[key], actual[key], "%s.%s" % (path, key), out)
    elif isinstance(expected, list) and isinstance(actual, list):
        if len(expected) != len(actual):
            out.append("%s: %d entries, not %d" % (path, len(actual), len(expected)))
        for i, (e, a) in enumerate(zip(expected, actual)):
            differences(e, a, "%s[%d]" % (path, i), out)
    elif (isinstance(expected, (int, float)) and isinstance(actual, (int, float)) and
          not isinstance(expected, bool) and not isinstance(actual, bool)):
        if abs(expected - actual) > TOLERANCE * max(1.0, abs(expected)):
            out.append("%s: %r, not %r" % (path, actual, expected))
    elif expected != actual:
        out.append("%s: %s, not %s" % (path, json.dumps(actual, ensure_ascii=False),
                                       json.dumps(expected, ensure_ascii=False)))
    return out


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pendori, script = sys.argv[1], sys.argv[2]
    update = "--update" in sys.argv[3:]
    name = os.path.splitext(os.path.basename(script))[0]
    expected_file = os.path.splitext(script)[0] + ".expected"
    code, out, err = run(pendori, script)
    if code != 0 or err:
        print("golden %s: the script did not run cleanly (status %d):\n%s" % (name, code, err), file=sys.stderr)
        return 1
    if update:
        with open(expected_file, "w", encoding="utf-8") as f:
            for line in out.splitlines():
                f.write(json.dumps(normalised(line), ensure_ascii=False, separators=(",", ":")) + "\n")
        print("golden %s: %s updated (%d states)" % (name, expected_file, len(out.splitlines())))
        return 0
    if not os.path.exists(expected_file):
        print("golden %s: no %s; make it with tools/update_golden.sh" % (name, expected_file), file=sys.stderr)
        return 1
    with open(expected_file, encoding="utf-8") as f:
        expected = f.read().splitlines()
    actual = out.splitlines()
    problems = []
    if len(expected) != len(actual):
        problems.append("%d states printed, %d expected" % (len(actual), len(expected)))
    for i, (e, a) in enumerate(zip(expected, actual)):
        found = differences(normalised(e), normalised(a))
        if found:
            problems.append("state %d:\n  %s" % (i + 1, "\n  ".join(found[:20])))
    if problems:
        print("golden %s differs from %s:\n%s\nIf the change is intended, review it and run tools/update_golden.sh"
              % (name, expected_file, "\n".join(problems)), file=sys.stderr)
        return 1
    print("golden %s: %d states as expected" % (name, len(actual)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
