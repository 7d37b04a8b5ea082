#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program costs in the tray over a while: its wake-ups, the bus
messages the panel receives from it and the panel's CPU, on an XEmbed panel
(the desktop's trayer) or on the StatusNotifierItem panel of the end-to-end
tests, which it starts itself on the session bus of the environment.

usage: tray_costs.py --panel xembed|sni --state idle|armed --seconds N
                     [--trayer-pid PID] [--cpu-time TOOL] [--reread all|changed]
                     [--label NAME] [--round N] -- program [args...]
Prints one line:
    tray NAME state=STATE round=N wakeups=N main_wakeups=N bus_wakeups=N messages=N
        panel_cpu_ns=N cpu_ns=N rss_kib=N pss_kib=N anon_kib=N reread=all|changed|-
        seconds=N
NAME is the label, or the panel without one. main_wakeups are the main
thread's, bus_wakeups those of Qt's D-Bus thread.

The program is started, its main window minimised (which puts it into the
tray), and the counting starts 3 s after the window has gone. Wake-ups are
the voluntary context switches of all the program's threads
(/proc/PID/task/*/status): a thread that sleeps and is woken switches once.
Threads that end during the count are not counted; those that start are.
"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from sni_host import SniHost  # noqa: E402


def switches(pid):
    """Voluntary context switches by thread id."""
    counts = {}
    names = {}
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as status:
                for line in status:
                    if line.startswith("Name:"):
                        names[task] = line.split(None, 1)[1].strip()
                    if line.startswith("voluntary_ctxt_switches:"):
                        counts[task] = int(line.split()[1])
        except OSError:
            pass  # ended meanwhile
    return counts, names


def woken(before, after, which=lambda task, name: True):
    """Wake-ups between two readings of the threads there at the end: a thread
    that ended meanwhile takes its count with it, and must not be subtracted."""
    counts, names = after
    return sum(count - before[0].get(task, 0) for task, count in counts.items()
               if which(task, names.get(task, "")))


def kib(path, key):
    """The value in KiB of the line of a /proc file that begins with key."""
    with open(path) as lines:
        for line in lines:
            if line.startswith(key):
                return int(line.split()[1])
    return -1


def cpu_ns(tool, pid):
    out = subprocess.run([tool, str(pid)], capture_output=True, text=True).stdout
    return int(out.strip().split("=", 1)[1]) if out.startswith("cpu_ns=") else -1


def big_windows(pid):
    """The program's viewable windows of 100 pixels or more."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    found = []
    for wid in out:
        info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
        if "IsViewable" in info and any(line.strip().startswith("Width:") and
                                        int(line.split()[1]) >= 100
                                        for line in info.splitlines()):
            found.append(wid)
    return found


def wait_for(what, predicate, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError("timed out waiting for " + what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--panel", choices=("xembed", "sni"), required=True)
    parser.add_argument("--state", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--trayer-pid", type=int)
    parser.add_argument("--cpu-time", required=True)
    # all: every property read again on every signal, as the heavier panels do.
    parser.add_argument("--reread", choices=("all", "changed"), default="all")
    parser.add_argument("--label")
    # The round of a series of fresh starts this count belongs to.
    parser.add_argument("--round", type=int, default=0)
    parser.add_argument("program", nargs="+")
    args = parser.parse_args()

    host = None
    if args.panel == "sni":
        host = SniHost(dict(os.environ), reread=args.reread, log=subprocess.DEVNULL)
    program = subprocess.Popen(args.program, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = wait_for("the main window", lambda: big_windows(program.pid))[0]
        if host:
            wait_for("the item", host.item)
        subprocess.run(["xdotool", "windowminimize", wid], check=False)
        wait_for("the window to go", lambda: not big_windows(program.pid))
        time.sleep(3)
        panel_pid = host.process.pid if host else args.trayer_pid
        if host:
            host.checked("reset")
        before = (switches(program.pid), cpu_ns(args.cpu_time, program.pid),
                  cpu_ns(args.cpu_time, panel_pid) if panel_pid else -1)
        time.sleep(args.seconds)
        after = (switches(program.pid), cpu_ns(args.cpu_time, program.pid),
                 cpu_ns(args.cpu_time, panel_pid) if panel_pid else -1)
        messages = host.state()["messages"] if host else 0
        main_thread = str(program.pid)
        print("tray %s state=%s round=%d wakeups=%d main_wakeups=%d bus_wakeups=%d messages=%d "
              "panel_cpu_ns=%d cpu_ns=%d rss_kib=%d pss_kib=%d anon_kib=%d reread=%s seconds=%g" % (
                  args.label or args.panel, args.state, args.round, woken(before[0], after[0]),
                  woken(before[0], after[0], lambda task, name: task == main_thread),
                  woken(before[0], after[0], lambda task, name: name == "QDBusConnection"),
                  messages, after[2] - before[2] if panel_pid else -1,
                  after[1] - before[1], kib("/proc/%d/status" % program.pid, "VmRSS:"),
                  kib("/proc/%d/smaps_rollup" % program.pid, "Pss:"),
                  kib("/proc/%d/smaps_rollup" % program.pid, "Anonymous:"),
                  args.reread if host else "-", args.seconds))
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        if host:
            host.close()


if __name__ == "__main__":
    main()
