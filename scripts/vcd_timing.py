#!/usr/bin/env python3
"""The two-wire bus timing of a VCD trace of the simulated writer, measured
from the trace alone: for each scope, the SCL high and low phases between a
START and its STOP (a repeated START begins the next transfer) against the
24C16's standard-mode limits (tHIGH 4.0 us, tLOW 4.7 us), and the simulator's
own summary at the end of the trace. Prints figures; asserts nothing.

usage: vcd_timing.py TRACE.vcd [...]
"""
import re
import sys

T_HIGH_NS = 4000
T_LOW_NS = 4700


class Phases:
    """One scope's bus: the phases measured and the violations."""

    def __init__(self):
        self.scl = self.sda = None
        self.transfer = False
        self.high_from = self.low_from = None
        self.high = []
        self.low = []

    def change(self, line, level, t):
        if line == "scl":
            if level and not self.scl:
                if self.transfer and self.low_from is not None:
                    self.low.append(t - self.low_from)
                self.low_from = None
                self.high_from = t if self.transfer else None
            elif not level and self.scl:
                if self.transfer and self.high_from is not None:
                    self.high.append(t - self.high_from)
                self.high_from = None
                self.low_from = t if self.transfer else None
            self.scl = level
            return
        if self.scl and self.sda is not None and level != self.sda:
            # SDA falling while SCL is high is a START, rising a STOP; the
            # high phase around either is set-up and hold, not tHIGH.
            self.transfer = not level
            self.high_from = self.low_from = None
        self.sda = level


def measure(path):
    lines = {}  # identifier -> (scope, "scl" or "sda")
    buses = {}
    summary = []
    scope = None
    t = 0
    with open(path) as f:
        text = f.read()
    head, _, body = text.partition("$enddefinitions $end")
    for m in re.finditer(r"\$scope module (\S+) \$end|\$var wire 1 (\S+) (\S+) \$end", head):
        if m.group(1):
            scope = m.group(1)
        elif m.group(3) in ("scl", "sda"):
            lines[m.group(2)] = (scope, m.group(3))
            buses.setdefault(scope, Phases())
    in_comment = False
    for token in body.split("\n"):
        if in_comment or token.startswith("$comment"):
            in_comment = not token.rstrip().endswith("$end")
            summary.append(token)
            continue
        if token.startswith("#"):
            t = int(token[1:])
        elif token[:1] in ("0", "1") and token[1:] in lines:
            where, line = lines[token[1:]]
            buses[where].change(line, token[0] == "1", t)
    return buses, summary


def simulator_says(summary, scope):
    """The last summary of scope: its violations and shortest tHIGH and tLOW."""
    last = None
    for i, line in enumerate(summary):
        if line.startswith("$comment " + scope + " bus timing"):
            last = i
    if last is None:
        return None
    violations, shortest = 0, {}
    for line in summary[last + 1:]:
        m = re.match(r"(.+?)\s+limit\s+\S+ us\s+violations (\d+)\s+(?:shortest (\S+) us)?", line)
        if not m:
            break
        violations += int(m.group(2))
        shortest[m.group(1)] = m.group(3) or "-"
    return violations, shortest.get("SCL high", "-"), shortest.get("SCL low", "-")


def main():
    print(f"  {'trace':<22} {'phases':>9} {'violations':>10} {'tHIGH min':>10} {'tLOW min':>10}"
          f"   simulator: violations  tHIGH min  tLOW min")
    for path in sys.argv[1:]:
        buses, summary = measure(path)
        name = path.rsplit("/", 1)[-1]
        for scope, b in sorted(buses.items()):
            if not b.high:
                continue
            bad = sum(1 for h in b.high if h < T_HIGH_NS) + sum(1 for l in b.low if l < T_LOW_NS)
            sim = simulator_says(summary, scope) or ("-", "-", "-")
            print(f"  {name + ' ' + scope:<22} {len(b.high) + len(b.low):>9} {bad:>10} "
                  f"{min(b.high) / 1000:>7.3f} us {min(b.low) / 1000:>7.3f} us"
                  f"   {sim[0]:>20}  {sim[1]:>6} us  {sim[2]:>6} us")
    print(f"  limits: tHIGH {T_HIGH_NS / 1000} us, tLOW {T_LOW_NS / 1000} us")
    return 0


if __name__ == "__main__":
    sys.exit(main())
