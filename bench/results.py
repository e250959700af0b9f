#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Copies a table from standard input to standard output and into one section of
bench/results.md, under a line with the machine, the date and the command that measured it.

Usage: <producer> | python3 bench/results.py SECTION "COMMAND" [RESULTS]

A section is the text between "<!-- begin SECTION -->" and "<!-- end SECTION -->"; the
reading written by hand after the end marker is left alone.
"""
import datetime
import os
import platform
import sys


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or platform.machine()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    section, command = sys.argv[1], sys.argv[2]
    path = sys.argv[3] if len(sys.argv) == 4 else os.path.join(os.path.dirname(__file__),
                                                               "results.md")
    table = sys.stdin.read()
    sys.stdout.write(table)
    begin, end = "<!-- begin %s -->" % section, "<!-- end %s -->" % section
    with open(path) as f:
        text = f.read()
    if begin not in text or end not in text:
        sys.exit("%s: no section %s" % (path, section))
    head = ("Measured %s on %s (%d cores), %s, by:\n\n```sh\n%s\n```\n"
            % (datetime.date.today().isoformat(), cpu_model(), os.cpu_count(),
               platform.platform(), command))
    start = text.index(begin) + len(begin)
    with open(path, "w") as f:
        f.write(text[:start] + "\n" + head + "\n" + table.strip() + "\n" + text[text.index(end):])


if __name__ == "__main__":
    main()
