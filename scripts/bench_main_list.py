#!/usr/bin/env python3
"""Bytes and time that one Down in the main list costs on a real terminal.

Starts chanprog in an 80 x 25 pseudo-terminal, lets the first screen settle,
then presses Down again and again. For each press it counts the bytes the
program writes back and the time from the key to the last of them. A Down
that only moves the bar and one that scrolls the list are reported apart;
the medians of the first are held against their targets (meets or misses).

usage: bench_main_list.py [path/to/chanprog] [--rounds N]
"""
import argparse
import fcntl
import os
import pty
import select
import statistics
import struct
import shutil
import sys
import tempfile
import termios
import time

DOWN = b"\x1b[B"
HOME = b"\x1b[H"
ALT_X = b"\x1bx"
ROWS_IN_VIEW = 9
QUIET_S = 0.08  # no output for this long: the screen is up to date


def drain(fd, quiet_s):
    """Reads until the program has been silent for quiet_s; returns the
    bytes and the time the last of them arrived."""
    data = b""
    last = time.perf_counter()
    while True:
        ready, _, _ = select.select([fd], [], [], quiet_s)
        if not ready:
            return data, last
        try:
            chunk = os.read(fd, 65536)
        except OSError:  # the program has ended
            return data, last
        if not chunk:
            return data, last
        data += chunk
        last = time.perf_counter()


def settle(fd, timeout_s=60.0):
    """Waits for the first screen, drawn after the start-up's calibration."""
    end = time.perf_counter() + timeout_s
    while time.perf_counter() < end:
        data, _ = drain(fd, 0.5)
        if data:
            drain(fd, 0.5)
            return
    sys.exit("chanprog drew no screen")


def press(fd, key):
    sent = time.perf_counter()
    os.write(fd, key)
    data, last = drain(fd, QUIET_S)
    return len(data), (last - sent) * 1000.0


def verdict(median, under, unit):
    """The target a median is held against, and whether it meets it."""
    if under is None:
        return ""
    return f"  (target under {under} {unit}: {'meets' if median < under else 'misses'})"


def report(name, samples, bytes_under=None, ms_under=None):
    sizes = [s for s, _ in samples]
    times = [t for _, t in samples]
    size_median, time_median = statistics.median(sizes), statistics.median(times)
    print(f"{name}: {len(samples)} presses")
    print(f"  bytes   min {min(sizes)}  median {size_median:.0f}  max {max(sizes)}"
          + verdict(size_median, bytes_under, "bytes"))
    print(f"  ms      min {min(times):.3f}  median {time_median:.3f}  max {max(times):.3f}"
          + verdict(time_median, ms_under, "ms"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default=os.path.join(here, "..", "build", "bin", "chanprog"))
    parser.add_argument("--rounds", type=int, default=20)
    args = parser.parse_args()

    # The start-up's clock.dat goes to a folder of its own; pacetest is
    # found beside the program.
    program = os.path.abspath(args.program)
    work = tempfile.mkdtemp(prefix="bench_main_list.")
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        path = os.path.dirname(program) + os.pathsep + os.environ.get("PATH", "")
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", PATH=path)
        env.pop("LC_ALL", None)
        os.execve(program, [program], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    settle(fd)

    in_view, scrolling = [], []
    for _ in range(args.rounds):
        press(fd, HOME)
        for _ in range(ROWS_IN_VIEW - 1):
            in_view.append(press(fd, DOWN))
        for _ in range(ROWS_IN_VIEW):
            scrolling.append(press(fd, DOWN))

    os.write(fd, ALT_X)
    drain(fd, 0.5)
    _, status = os.waitpid(pid, 0)
    shutil.rmtree(work, ignore_errors=True)
    report("Down within the view", in_view, bytes_under=300, ms_under=2)
    report("Down that scrolls the list", scrolling)
    return 0 if os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
