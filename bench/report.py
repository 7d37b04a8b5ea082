#!/usr/bin/env python3
"""Turns the records of bench/run into the results table: prints it, writes it
to a Markdown file and replaces the table between the markers of the README's
"Benchmarks" section.

usage: report.py RESULTS.txt RESULTS.md [README.md]
"""
import statistics
import sys

BEGIN = "<!-- bench:begin -->"
END = "<!-- bench:end -->"
NAMES = ("vecernice", "baseline", "kshutdown", "baseline_text")
MIB = 1024.0


def parse(path):
    records = []
    with open(path) as lines:
        for line in lines:
            words = line.split()
            if not words:
                continue
            kind, rest = words[0], words[1:]
            subject = rest[0] if rest and "=" not in rest[0] else ""
            fields = dict(w.split("=", 1) for w in rest if "=" in w)
            records.append((kind, subject, fields))
    return records


def numbers(records, kind, subject, key):
    out = []
    for k, s, f in records:
        if k == kind and s == subject and key in f:
            try:
                value = float(f[key])
            except ValueError:
                continue
            if value >= 0:
                out.append(value)
    return out


def median(values):
    return statistics.median(values) if values else None


def fmt(value, digits=1):
    return "n/a" if value is None else f"{value:,.{digits}f}"


def ratio(a, b):
    return None if a is None or not b else a / b


def verdict(ok):
    return "n/a" if ok is None else ("met" if ok else "**missed**")


def both(*conditions):
    return None if any(c is None for c in conditions) else all(conditions)


def build(records):
    machine = {}
    for k, _, f in records:
        if k == "machine":
            machine.update(f)

    start = {n: numbers(records, "startup", n, "ms") for n in NAMES}
    rss = {n: median(numbers(records, "startup", n, "rss_kib")) for n in NAMES}
    hidden = {n: median(numbers(records, "hidden", n, "rss_kib")) for n in NAMES}
    idle = {}  # from /proc/PID/stat, in clock ticks
    idle_ns = {}  # from the threads' schedstat, in nanoseconds
    for n in NAMES:
        for k, s, f in records:
            if k == "idle" and s == n:
                idle[n] = 100.0 * int(f["cpu_ticks"]) / int(f["hz"]) / float(f["seconds"])
                if "run_ns" in f:
                    idle_ns[n] = 100.0 * int(f["run_ns"]) / 1e9 / float(f["seconds"])
    med = {n: median(start[n]) for n in NAMES}
    runs = min((len(v) for v in start.values() if v), default=0)

    def mib(v):
        return None if v is None else v / MIB

    a, b, c, t = "vecernice", "baseline", "kshutdown", "baseline_text"

    def lt(x, y):
        return None if x is None or y is None else x < y

    def le(x, y):
        return None if x is None or y is None else x <= y

    rows = [
        "| Measure | Vecernice (a) | bare Qt window (b) | b with one label (b′) | KShutdown (c) "
        "| a/b | a/c | Goal | |",
        "|---|---:|---:|---:|---:|---:|---:|---|---|",
    ]
    rows.append(
        f"| Start-up to the window mapped, median of {runs} (ms) | {fmt(med[a])} | {fmt(med[b])} "
        f"| {fmt(med[t])} | {fmt(med[c])} | {fmt(ratio(med[a], med[b]), 2)} | {fmt(ratio(med[a], med[c]), 2)} "
        f"| ≤ 1.3 × b, < c | {verdict(both(le(ratio(med[a], med[b]), 1.3), lt(med[a], med[c])))} |"
    )
    for label, values in (("RSS 3 s after start, window shown (MiB)", rss),
                          ("RSS armed, window hidden (MiB)", hidden)):
        va, vb, vc, vt = (mib(values[n]) for n in NAMES)
        ok = both(le(va, None if vb is None else vb + 10), lt(va, None if vc is None else vc / 2))
        rows.append(
            f"| {label} | {fmt(va)} | {fmt(vb)} | {fmt(vt)} | {fmt(vc)} | {fmt(ratio(va, vb), 2)} "
            f"| {fmt(ratio(va, vc), 2)} | ≤ b + 10, < c / 2 | {verdict(ok)} |"
        )
    ia, ib, ic, it = (idle.get(n) for n in NAMES)
    seconds = next((f["seconds"] for k, _, f in records if k == "idle"), "?")
    rows.append(
        f"| Idle CPU over {seconds} s, hidden, /proc/PID/stat (% of one core) | {fmt(ia, 3)} "
        f"| {fmt(ib, 3)} | {fmt(it, 3)} | {fmt(ic, 3)} | | | ≤ 0.1 % | {verdict(le(ia, 0.1))} |"
    )
    na, nb, nc, nt = (idle_ns.get(n) for n in NAMES)
    if na is not None:
        rows.append(
            f"| Idle CPU over {seconds} s, hidden, schedstat (% of one core) | {fmt(na, 3)} "
            f"| {fmt(nb, 3)} | {fmt(nt, 3)} | {fmt(nc, 3)} | | | ≤ 0.1 % | {verdict(le(na, 0.1))} |"
        )

    own = ["| Vecernice alone | Value | Goal | |", "|---|---:|---|---|"]
    floor = [(k, f) for k, s, f in records if k == "idle" and s == "baseline_tick"]
    for _, f in floor[:1]:
        own.append(f"| Idle CPU over {f['seconds']} s of the bare window waking every 500 ms "
                   f"like the tick, doing nothing, schedstat (% of one core) "
                   f"| {fmt(100.0 * int(f['run_ns']) / 1e9 / float(f['seconds']), 3)} | | |")
    for k, s, f in records:
        if k == "tickbench":
            own.append(f"| Core tick, no-op interface, Google Benchmark `{s}` (ns CPU) "
                       f"| {fmt(float(f['cpu_ns']))} | | |")
    for k, _, f in records:
        if k == "coretick":
            own.append(f"| Core tick armed, no-op interface, callgrind (instructions per tick) "
                       f"| {fmt(int(f['ir']) / int(f['ticks']), 0)} | | |")
    for k, s, f in records:
        if k == "apptick" and int(f.get("ticks", 0)) > 0:
            ticks = int(f["ticks"])
            own.append(f"| Running program, window {s}: tick handler (instructions per tick, "
                       f"{ticks} ticks) | {fmt(int(f['handler_ir']) / ticks, 0)} | | |")
            own.append(f"| Running program, window {s}: whole process (instructions per tick) "
                       f"| {fmt(int(f['total_ir']) / ticks, 0)} | | |")
    for k, _, f in records:
        if k == "repaint" and "unchanged_paints" in f:
            unchanged = int(f["unchanged_paints"])
            own.append(f"| Paint events of 20 ticks with unchanged texts (changed: "
                       f"{f['changed_paints']} in 10, hidden: {f['hidden_paints']} in 10) "
                       f"| {unchanged} | 0 | {verdict(unchanged == 0)} |")
    delays = [f["delay_ms"] for k, _, f in records if k == "fire"]
    measured = [float(d) for d in delays if d != "missed"]
    missed = len(delays) - len(measured)
    if delays:
        worst = max(measured) if measured else None
        ok = None if worst is None else (missed == 0 and worst <= 500)
        own.append(f"| Firing: AlarmTime to the message window mapped, median of "
                   f"{len(delays)} (ms) | {fmt(median(measured), 0)} | | |")
        own.append(f"| Firing: worst of {len(delays)} (ms){', %d missed' % missed if missed else ''} "
                   f"| {fmt(worst, 0)} | ≤ 500 | {verdict(ok)} |")

    cpu = machine.get("cpu", "?").replace("_", " ")
    memory = int(machine.get("mem_kib", 0)) / MIB / MIB
    header = (f"Measured {machine.get('date', '?')} on {cpu}, {machine.get('cores', '?')} cores, "
              f"{memory:.1f} GiB, Qt {machine.get('qt', '?')}, KShutdown "
              f"{machine.get('kshutdown', 'none')}; Xvfb with openbox and trayer.")
    return header + "\n\n" + "\n".join(rows) + "\n\n" + "\n".join(own) + "\n"


def main(args):
    if len(args) not in (2, 3):
        sys.exit(__doc__)
    table = build(parse(args[0]))
    print(table)
    with open(args[1], "w") as out:
        out.write("# Benchmark results\n\nWritten by `bench/run`.\n\n" + table)
    if len(args) == 3:
        with open(args[2]) as f:
            readme = f.read()
        if BEGIN in readme and END in readme:
            head, rest = readme.split(BEGIN, 1)
            _, tail = rest.split(END, 1)
            with open(args[2], "w") as f:
                f.write(head + BEGIN + "\n" + table + END + tail)


if __name__ == "__main__":
    main(sys.argv[1:])
