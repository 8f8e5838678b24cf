#!/usr/bin/env python3
"""chanprog's start-up, again and again: the time to a complete first screen
and the bus delay that each start's calibration gives.

Starts chanprog in an 80 x 25 pseudo-terminal in one folder, times it from
the start to the last byte of its first screen (pacetest and the calibration
included), reads the ratio and the delay_time that clock.dat gives, and leaves
with Alt-X.
Prints every start and the spread; asserts nothing.

usage: bench_startup.py [path/to/chanprog] [--starts N]
"""
import argparse
import fcntl
import math
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

ALT_X = b"\x1bx"
QUIET_S = 0.08  # no output for this long after the screen's texts: it is complete
FIRST_SCREEN = (b"STATUS", b"EEPROM Programmer Software", b"UNTITLED", b"Menu")


def first_screen(fd, timeout_s=30.0):
    """The time the last byte of the first screen arrived."""
    data = b""
    last = None
    end = time.perf_counter() + timeout_s
    while time.perf_counter() < end:
        complete = all(text in data for text in FIRST_SCREEN)
        ready, _, _ = select.select([fd], [], [], QUIET_S if complete else 0.5)
        if not ready:
            if complete:
                return last
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the program has ended
            break
        if not chunk:
            break
        data += chunk
        last = time.perf_counter()
    sys.exit("chanprog drew no first screen")


def drain(fd):
    while True:
        ready, _, _ = select.select([fd], [], [], 1.0)
        if not ready:
            return
        try:
            if not os.read(fd, 65536):
                return
        except OSError:
            return


def delay_time(folder):
    """clock_call's delay: the ratio behind the third colon, times 20 / 23.99, rounded up."""
    with open(os.path.join(folder, "clock.dat"), "rb") as f:
        report = f.read(256).replace(b"\r\n", b"\n")
    after = report.split(b":", 3)[3]
    ratio = float(after.split(b"\n", 1)[0])
    return ratio, math.ceil(ratio * 20 / 23.99)


def start(program, folder):
    started = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        os.execve(program, [program], env)
    shown = first_screen(fd)
    os.write(fd, ALT_X)
    drain(fd)
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    if not (os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0):
        sys.exit("chanprog did not end well")
    return (shown - started) * 1000.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=os.path.join(here, "..", "build", "bin", "chanprog"))
    parser.add_argument("--starts", type=int, default=20)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    folder = tempfile.mkdtemp(prefix="bench_startup.")
    print(f"chanprog, {args.starts} start-ups:")
    print(f"  {'start':<6} {'first screen (ms)':>18} {'ratio':>12} {'delay_time':>11}")
    times, ratios, delays = [], [], []
    for n in range(1, args.starts + 1):
        ms = start(program, folder)
        ratio, delay = delay_time(folder)
        times.append(ms)
        ratios.append(ratio)
        delays.append(delay)
        print(f"  {n:<6} {ms:>18.1f} {ratio:>12.2f} {delay:>11}")
    shutil.rmtree(folder, ignore_errors=True)

    middle = statistics.median(ratios)
    print()
    print(f"  ratio         min {min(ratios):.2f}  median {middle:.2f}  max {max(ratios):.2f}")
    print(f"                lowest {min(ratios) / middle:.3f} x the median, highest {max(ratios) / middle:.3f} x")
    median = statistics.median(delays)
    outside = sum(1 for d in delays if abs(d - median) > 0.1 * median)
    print(f"  delay_time    min {min(delays)}  median {median:.0f}  max {max(delays)}")
    print(f"                lowest {min(delays) / median:.3f} x the median, highest {max(delays) / median:.3f} x")
    print(f"                {outside} of {len(delays)} outside +-10 % of the median")
    print(f"  first screen  min {min(times):.1f} ms  median {statistics.median(times):.1f} ms  max {max(times):.1f} ms")
    print("targets: delay_time within +-10 % of its median and none below 0.8 x; first screen under 500 ms at the median")
    return 0


if __name__ == "__main__":
    sys.exit(main())
