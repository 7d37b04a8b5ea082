#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the records of bench/run into the results table: prints it, writes it
to a Markdown file and replaces the table between the markers of the README's
"Benchmarks" section. With the records alone it only prints the table.

usage: report.py RESULTS.txt [RESULTS.md [README.md]]

Every measure is a series: rounds of fresh starts (start-up, memory shown
and hidden, idle CPU, the restore, the costs in the tray) or repeated starts
under callgrind (the instructions before the window maps), shown as the
median and, in brackets, the interquartile range. A goal is "met" when the
whole spread of the measure is inside it: the interquartile range of the
rounds and the median of every repeated run (for the instructions: every
start). It is "at the edge" when only the median is inside.
"""
import statistics
import sys

BEGIN = "<!-- bench:begin -->"
END = "<!-- bench:end -->"
A, B, T, C = "vecernice", "baseline", "baseline_text", "kshutdown"
COLUMNS = (A, B, T, C)  # the table's order
MIB = 1024.0
MET, EDGE, MISSED = "met", "at the edge", "**missed**"
MEMORY_KINDS = (("rss_kib", "RSS"), ("pss_kib", "PSS"), ("anon_kib", "Anonymous memory"))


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


def number(fields, key):
    """The field as a number, or None when it is missing, not a number or
    negative (the probe's mark for a window that never came)."""
    try:
        value = float(fields[key])
    except (KeyError, ValueError):
        return None
    return value if value >= 0 else None


def rounds(records, wanted="startup"):
    """Records of one kind grouped by run and round: [(run, {name: fields})].
    Records without a round number are grouped as written: a round ends
    where a program comes again."""
    out = []
    for kind, name, f in records:
        if kind != wanted:
            continue
        run = f.get("run", "1")
        key = (run, f.get("round"))
        if not out or out[-1][0] != key or (key[1] is None and name in out[-1][1]):
            out.append((key, {}))
        out[-1][1][name] = f
    return [(key[0], by_name) for key, by_name in out]


def median(values):
    return statistics.median(values) if values else None


def spread(values):
    """(median, first quartile, third quartile), or None without values."""
    if not values:
        return None
    if len(values) == 1:
        return (values[0],) * 3
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q2, q1, q3


def fmt(value, digits=1):
    return "n/a" if value is None else f"{value:,.{digits}f}"


def fmt_spread(s, digits=1, scale=1.0):
    if s is None:
        return "n/a"
    m, q1, q3 = (v / scale for v in s)
    return f"{fmt(m, digits)} ({fmt(q1, digits)}–{fmt(q3, digits)})"


def rounds_of(count, unit="round"):
    """"one round", "5 rounds"."""
    return f"one {unit}" if count == 1 else f"{count} {unit}s"


def fmt_range(values, digits):
    if not values:
        return "n/a"
    return f"{fmt(min(values), digits)}–{fmt(max(values), digits)}"


def judge(s, run_medians, inside):
    """The verdict of a measure with spread s (median, q1, q3) and the medians
    of the repeated runs against a goal given as inside(value) -> bool."""
    if s is None:
        return None
    m, q1, q3 = s
    if all(inside(v) for v in (q1, q3, *run_medians)):
        return MET
    return EDGE if inside(m) else MISSED


def together(*verdicts):
    if any(v is None for v in verdicts):
        return None
    for v in (MISSED, EDGE):
        if v in verdicts:
            return v
    return MET


def show(verdict):
    return "n/a" if verdict is None else verdict


class Startup:
    """Start-up times or memory of the interleaved rounds, pooled over the
    runs, with the per-round comparisons the goals are about."""

    def __init__(self, records, kind="startup"):
        self.rounds = rounds(records, kind)
        self.runs = sorted({run for run, _ in self.rounds}, key=int)

    def values(self, name, key, run=None):
        return [v for r, by in self.rounds if run in (None, r)
                for v in [number(by.get(name, {}), key)] if v is not None]

    def per_round(self, key, combine, x, y, run=None):
        out = []
        for r, by in self.rounds:
            if run not in (None, r):
                continue
            vx, vy = number(by.get(x, {}), key), number(by.get(y, {}), key)
            if vx is not None and vy:
                out.append(combine(vx, vy))
        return out

    def run_medians(self, values_of_run):
        return [m for run in self.runs for m in [median(values_of_run(run))] if m is not None]


def instruction_rows(records, verdicts):
    """Instructions before the window maps under callgrind, each program
    started once in every run, and what the program runs over b′."""
    starts = {}
    for k, name, f in records:
        value = number(f, "ir")
        if k == "startinstr" and value is not None:
            starts.setdefault(f.get("run", "1"), {})[name] = value
    if not starts:
        return []
    per = {n: [by[n] for by in starts.values() if n in by] for n in COLUMNS}
    paired = lambda x, y, combine: [combine(by[x], by[y]) for by in starts.values()  # noqa: E731
                                    if x in by and y in by and by[y]]
    over = paired(A, T, lambda x, y: (x - y) / 1e6)
    count = max(len(v) for v in per.values())
    what = f"median (interquartile range) of {rounds_of(count, 'start')}"
    cells = " | ".join(fmt_spread(spread(per[n]), 1, 1e6) if per[n] else "" for n in COLUMNS)
    rows = [f"| Start-up: instructions to the first window mapped, all threads, callgrind, {what} "
            f"(millions) | {cells} | {fmt_spread(spread(paired(A, B, lambda x, y: x / y)), 2)} "
            f"| {fmt_spread(spread(paired(A, T, lambda x, y: x / y)), 2)} | | | |"]
    if over:
        # Every start inside: the counts move little, and a start outside is a fact.
        verdict = judge(spread(over), over, lambda v: v <= 10)
        verdicts.append(("instructions", verdict))
        rows.append(f"| Start-up: instructions over b′ to the window mapped, {what} (millions) "
                    f"| {fmt_spread(spread(over), 1)} | | | | | | | ≤ b′ + 10 | {show(verdict)} |")
    return rows


def hidden_rounds(records):
    """The armed and hidden records with the rounds in which a program's
    window failed to hide taken out of its series: (records, {name: rounds
    not hidden}). Idle CPU of such a round goes with its memory."""
    not_hidden = {}
    for k, name, f in records:
        if k == "hidden" and f.get("still_shown", "0") != "0":
            not_hidden.setdefault(name, set()).add(f.get("round"))
    kept = [(k, name, f) for k, name, f in records
            if k not in ("hidden", "idle") or f.get("round") not in not_hidden.get(name, ())]
    return kept, {name: len(r) for name, r in not_hidden.items()}


def build(records):
    machine = {}
    for k, _, f in records:
        if k == "machine":
            machine.update(f)
    s = Startup(records)
    ratio = lambda x, y: x / y  # noqa: E731
    minus = lambda x, y: x - y  # noqa: E731
    verdicts = []

    rows = [
        "| Measure | Vecernice (a) | bare Qt window (b) | b with one label (b′) | KShutdown (c) "
        "| a/b | a/b′ | a/c | Goal | |",
        "|---|---:|---:|---:|---:|---:|---:|---:|---|---|",
    ]
    count = len(s.rounds)
    runs = len(s.runs)
    pooled = f"{count} rounds" + (f" of {runs} runs" if runs > 1 else "")

    # Start-up: a/b, a/b′ and a/c are taken round by round, so that the noise
    # common to the programs of one round cancels. The goal is against the
    # window with a label: text alone costs a window most of its start.
    ab = s.per_round("ms", ratio, A, B)
    at = s.per_round("ms", ratio, A, T)
    ac = s.per_round("ms", ratio, A, C)
    ab_runs = s.run_medians(lambda run: s.per_round("ms", ratio, A, B, run))
    at_runs = s.run_medians(lambda run: s.per_round("ms", ratio, A, T, run))
    ac_runs = s.run_medians(lambda run: s.per_round("ms", ratio, A, C, run))
    if count:
        start_verdict = together(judge(spread(at), at_runs, lambda v: v <= 1.15),
                                 judge(spread(ac), ac_runs, lambda v: v < 1))
        verdicts.append(("start-up", start_verdict))
        cells = " | ".join(fmt_spread(spread(s.values(n, "ms"))) for n in COLUMNS)
        rows.append(
            f"| Start-up to the window mapped, median (interquartile range) of {pooled} (ms) "
            f"| {cells} | {fmt_spread(spread(ab), 2)} | {fmt_spread(spread(at), 2)} "
            f"| {fmt_spread(spread(ac), 2)} | ≤ 1.15 × b′, < c | {show(start_verdict)} |")
    # What of the start was the program's own work: its CPU time (user and
    # system, all threads) and its minor page faults when the window was found.
    for key, label, digits in (("cpu_ms", "CPU time of the program to the window mapped (ms)", 1),
                               ("minflt", "Minor page faults to the window mapped", 0)):
        if any(s.values(n, key) for n in COLUMNS):
            cells = " | ".join(fmt_spread(spread(s.values(n, key)), digits) for n in COLUMNS)
            rows.append(f"| {label}, median (interquartile range) of {pooled} | {cells} "
                        f"| {fmt_spread(spread(s.per_round(key, ratio, A, B)), 2)} "
                        f"| {fmt_spread(spread(s.per_round(key, ratio, A, T)), 2)} "
                        f"| {fmt_spread(spread(s.per_round(key, ratio, A, C)), 2)} | | |")
    rows.extend(instruction_rows(records, verdicts))
    if runs > 1:
        cells = " | ".join(fmt_range(s.run_medians(lambda run: s.values(n, "ms", run)), 1)
                           for n in COLUMNS)
        rows.append(
            f"| Start-up, lowest–highest median of the {runs} runs (ms) | {cells} "
            f"| {fmt_range(ab_runs, 2)} | {fmt_range(at_runs, 2)} | {fmt_range(ac_runs, 2)} | | |")

    # Memory with the window shown, read by the probe 3 s after the window maps,
    # and armed with the window hidden, read 3 s after it went: resident,
    # proportional (shared pages split between the processes that map them)
    # and anonymous (what the program wrote itself). The goals are on what
    # the user pays: the proportional and the anonymous memory.
    kept, not_hidden = hidden_rounds(records)
    for kind, state, where, goal_name in (
            ("memory", "shown", "3 s after the window maps, shown", "shown"),
            ("hidden", "hidden", "armed, 3 s after the window was hidden", "hidden")):
        m = Startup(kept if kind == "hidden" else records, kind)
        if not any(m.values(n, "rss_kib") for n in COLUMNS):
            continue
        mem_pooled = rounds_of(len(m.rounds)) + (f" of {len(m.runs)} runs"
                                                 if len(m.runs) > 1 else "")
        missing = "" if kind != "hidden" or not not_hidden else " (" + ", ".join(
            f"{n}: not hidden in {c}" for n, c in sorted(not_hidden.items())) + ")"
        for key, label in MEMORY_KINDS:
            values = [spread(m.values(n, key)) for n in COLUMNS]
            cells = " | ".join(fmt_spread(v, 1, MIB) if v or n not in not_hidden
                               or kind != "hidden" else "not hidden"
                               for n, v in zip(COLUMNS, values))
            head = (f"| {label} {where}, median (interquartile range) of {mem_pooled}{missing} "
                    f"(MiB) | {cells} "
                    f"| {fmt_spread(spread(m.per_round(key, ratio, A, B)), 2)} "
                    f"| {fmt_spread(spread(m.per_round(key, ratio, A, T)), 2)} "
                    f"| {fmt_spread(spread(m.per_round(key, ratio, A, C)), 2)}")
            if key == "rss_kib":
                rows.append(head + " | | |")
            elif key == "pss_kib":
                verdict = together(
                    judge(spread(m.per_round(key, minus, A, B)),
                          m.run_medians(lambda run: m.per_round(key, minus, A, B, run)),
                          lambda v: v <= 10 * MIB),
                    judge(spread(m.per_round(key, ratio, A, C)),
                          m.run_medians(lambda run: m.per_round(key, ratio, A, C, run)),
                          lambda v: v < 0.5))
                verdicts.append((f"PSS {goal_name}", verdict))
                rows.append(head + f" | ≤ b + 10, < c / 2 | {show(verdict)} |")
            else:
                rows.append(head + " | | |")
                over = m.per_round(key, minus, A, T)
                verdict = judge(spread(over),
                                m.run_medians(lambda run: m.per_round(key, minus, A, T, run)),
                                lambda v: v <= 1 * MIB)
                verdicts.append((f"memory {goal_name}", verdict))
                rows.append(f"| Anonymous memory {where}, over b′, median (interquartile range) "
                            f"of {mem_pooled} (MiB) | {fmt_spread(spread(over), 1, MIB)} "
                            f"| | | | | | | ≤ b′ + 1 | {show(verdict)} |")

    # The restore from the tray, beside the window with a label brought back
    # from the task bar, round by round.
    restores = {}
    for k, name, f in records:
        if k == "restore":
            restores.setdefault(f.get("round"), {})[name] = f
    if restores:
        count = len(restores)
        steps = []
        for key, label in (("menu_ms", "right click on the icon to its menu mapped"),
                           ("ms", "click on \"Obnovit\" to the window mapped")):
            times = {n: [v for by in restores.values() for v in [number(by.get(n, {}), key)]
                         if v is not None] for n in COLUMNS}
            if not times[A] and not times[T]:
                continue  # records of a bench that did not measure it
            ratios = [number(by[A], key) / number(by[T], key) for by in restores.values()
                      if A in by and T in by and number(by[A], key) is not None
                      and number(by[T], key)]
            missed = sum(1 for by in restores.values() if A in by and number(by[A], key) is None)
            verdict = MISSED if missed else judge(spread(ratios), [], lambda v: v <= 1)
            steps.append(verdict)
            cells = " | ".join("" if n in (B, C) else fmt_spread(spread(times[n]))
                               for n in COLUMNS)
            rows.append(f"| Restore from the tray (b′ with a tray icon), {label}, median "
                        f"(interquartile range) of "
                        f"{count}{', %d missed' % missed if missed else ''} (ms) | {cells} "
                        f"| | {fmt_spread(spread(ratios), 2)} | | ≤ b′ | {show(verdict)} |")
        verdicts.append(("restore", together(*steps) if steps else None))
        faults = {n: [v for by in restores.values() for v in [number(by.get(n, {}), "faults")]
                      if v is not None] for n in COLUMNS}
        cells = " | ".join("" if n in (B, C) else fmt_spread(spread(faults[n]), 0)
                           for n in COLUMNS)
        rows.append(f"| Minor page faults of the program over the restore from the tray, median "
                    f"(interquartile range) of {count} | {cells} | | | | | |")

    # Idle CPU, armed and hidden, in the same rounds as the memory hidden.
    idle = Startup(kept, "idle")
    floor = []
    if idle.rounds:
        first = next(f for _, by in idle.rounds for f in by.values())
        seconds = first["seconds"]
        idle_pooled = f"{rounds_of(len(idle.rounds))} of {seconds} s"

        def percent(key, unit):
            return lambda run=None, name=A: [
                100.0 * v / unit(by[name]) / float(by[name]["seconds"])
                for r, by in idle.rounds if run in (None, r) and name in by
                for v in [number(by[name], key)] if v is not None]

        ticks = percent("cpu_ticks", lambda f: float(f["hz"]))
        hz = first.get("hz")
        resolution = "" if hz is None else f"resolution {100.0 / float(hz) / float(seconds):.3f} %"
        rows.append(
            f"| Idle CPU, hidden, /proc/PID/stat, median (interquartile range) of {idle_pooled} "
            f"(% of one core) | "
            + " | ".join(fmt_spread(spread(ticks(name=n)), 3) for n in COLUMNS)
            + f" | | | | {resolution} | |")
        ns = percent("cpu_ns", lambda f: 1e9)
        verdict = judge(spread(ns()), idle.run_medians(lambda run: ns(run)), lambda v: v <= 0.1)
        verdicts.append(("idle CPU", verdict))
        rows.append(
            f"| Idle CPU, hidden, process CPU clock, ended threads included, median "
            f"(interquartile range) of {idle_pooled} (% of one core) | "
            + " | ".join(fmt_spread(spread(ns(name=n)), 3) for n in COLUMNS)
            + f" | | | | ≤ 0.1 % | {show(verdict)} |")
        floor = [(spread(ns(name="baseline_tick")), idle_pooled)]

    own = ["| Vecernice alone | Value | Goal | |", "|---|---:|---|---|"]
    second = {which: [number(f, "ms") for k, w, f in records
                      if k == "secondstart" and w == which and number(f, "ms") is not None]
              for which in ("first", "second")}
    if second["second"]:
        worst = max(second["second"])
        verdict = MET if worst < 1000 else MISSED
        verdicts.append(("second start", verdict))
        own.append(f"| First start to the window mapped, beside the second start, median "
                   f"(interquartile range) of {len(second['first'])} (ms) "
                   f"| {fmt_spread(spread(second['first']))} | | |")
        own.append(f"| Second start, exec to exit (hands over to the running program), median "
                   f"(interquartile range) of {len(second['second'])}, worst {fmt(worst)} (ms) "
                   f"| {fmt_spread(spread(second['second']))} | < 1000 | {verdict} |")
    for tick_spread, idle_pooled in floor:
        if tick_spread:
            shown = not_hidden.get("baseline_tick")
            own.append(f"| Idle CPU of the bare window waking every 500 ms like the tick, doing "
                       f"nothing, process CPU clock, median (interquartile range) of "
                       f"{idle_pooled}{', not hidden in %d' % shown if shown else ''} "
                       f"(% of one core) | {fmt_spread(tick_spread, 3)} | | |")
    for k, name, f in records:
        if k == "tickbench":
            own.append(f"| Core tick, no-op interface, Google Benchmark `{name}` (ns CPU) "
                       f"| {fmt(float(f['cpu_ns']))} | | |")
    for k, _, f in records:
        if k == "coretick":
            own.append(f"| Core tick armed, no-op interface, callgrind (instructions per tick) "
                       f"| {fmt(int(f['ir']) / int(f['ticks']), 0)} | | |")
    for k, state, f in records:
        if k == "apptick" and int(f.get("ticks", 0)) > 0:
            ticks = int(f["ticks"])
            own.append(f"| Running program, window {state}: tick handler (instructions per tick, "
                       f"{ticks} ticks) | {fmt(int(f['handler_ir']) / ticks, 0)} | | |")
            own.append(f"| Running program, window {state}: whole process (instructions per tick) "
                       f"| {fmt(int(f['total_ir']) / ticks, 0)} | | |")
    for k, _, f in records:
        if k == "repaint" and "unchanged_paints" in f:
            unchanged = int(f["unchanged_paints"])
            verdict = MET if unchanged == 0 else MISSED
            verdicts.append(("repaints", verdict))
            own.append(f"| Paint events of 20 ticks with unchanged texts (changed: "
                       f"{f['changed_paints']} in 10, hidden: {f['hidden_paints']} in 10) "
                       f"| {unchanged} | 0 | {verdict} |")
    for kind, where in (("fire", ""), ("trayfire", " from the tray")):
        delays = [f["delay_ms"] for k, _, f in records if k == kind]
        measured = [float(d) for d in delays if d != "missed"]
        missed = len(delays) - len(measured)
        if not delays:
            continue
        # The worst of the series is its whole spread.
        worst = max(measured) if measured else None
        verdict = None if worst is None else (MET if missed == 0 and worst <= 500 else MISSED)
        verdicts.append(("firing" + where.split(",")[0], verdict))
        own.append(f"| Firing{where}: AlarmTime to the message window mapped, median of "
                   f"{len(delays)} (ms) | {fmt(median(measured), 0)} | | |")
        own.append(f"| Firing{where}: worst of {len(delays)} (ms)"
                   f"{', %d missed' % missed if missed else ''} "
                   f"| {fmt(worst, 0)} | ≤ 500 | {show(verdict)} |")

    formats = sorted({f.get("format", "wav") for k, _, f in records if k == "sound"},
                     key=lambda name: ("wav", "mp3", "mid").index(name)
                     if name in ("wav", "mp3", "mid") else 3)
    for fmt_name, kind in ((n, k) for n in formats for k in ("cold", "warm")):
        series = [f for k, s, f in records
                  if k == "sound" and s == kind and f.get("format", "wav") == fmt_name]
        if not series:
            continue
        for key, what in (("delay_ms", "the first sample of the sound"),
                          ("window_ms", "the message window mapped")):
            values = [f.get(key, "missed") for f in series]
            measured = [float(v) for v in values if v != "missed"]
            missed = len(values) - len(measured)
            span = (f", {fmt(min(measured), 0)} to {fmt(max(measured), 0)}"
                      if measured else "")
            own.append(f"| Alarm with a {fmt_name.upper()} sound, {kind} GStreamer registry: "
                       f"AlarmTime to {what}, "
                       f"median of {len(values)}{span} (ms)"
                       f"{', %d missed' % missed if missed else ''} "
                       f"| {fmt(median(measured), 0)} | | |")

    tray = {}
    for k, n, f in records:
        if k == "tray":
            tray.setdefault((n, f.get("state", "")), []).append(f)
    tray_table = tray_rows(tray, verdicts)

    cpu = machine.get("cpu", "?").replace("_", " ")
    again = machine.get("memory_date", "")
    if again:
        again = f" (memory, the restore from the tray and the costs in the tray: {again})"
    memory = int(machine.get("mem_kib", 0)) / MIB / MIB
    header = (f"Measured {machine.get('date', '?')}{again} on {cpu}, {machine.get('cores', '?')} cores, "
              f"{memory:.1f} GiB, Qt {machine.get('qt', '?')}, KShutdown "
              f"{machine.get('kshutdown', 'none')}; Xvfb with openbox and trayer.")
    summary = []
    for label, verdict in ((MET, MET), ("at the edge", EDGE), ("missed", MISSED),
                           ("not measured", None)):
        names = [name for name, v in verdicts if v == verdict]
        if names:
            summary.append(f"{label}: {', '.join(names)}")
    table = header + "\n\n" + "Goals " + "; ".join(summary) + ".\n\n" + "\n".join(rows) + "\n"
    if len(own) > 2:
        table += "\n" + "\n".join(own) + "\n"
    if tray_table:
        table += "\n" + "\n".join(tray_table) + "\n"
    return table


# Goals in the tray, a minute: no wake-up while idle beyond the toolkit's
# own, and the countdown's one a second while armed; the panel hears nothing
# while idle and the countdown once a second while armed.
TRAY_GOALS = {
    ("wakeups", "idle"): (6, "≤ 6"),
    ("wakeups", "armed"): (66, "≤ 60 + 6"),
    ("messages", "idle"): (0, "0"),
}


TRAY_PANELS = (
    ("xembed", "XEmbed (trayer)"),
    ("sni", "StatusNotifierItem, the panel reading every property on every signal"),
    ("sni_changed", "StatusNotifierItem, the panel reading what each signal names"),
)


def tray_rows(tray, verdicts):
    """The costs in the tray, XEmbed and StatusNotifierItem side by side: the
    records of each panel and state are a series of rounds."""
    if not tray:
        return []
    panels = [(name, title) for name, title in TRAY_PANELS
              if any(panel == name for panel, _ in tray)]
    counts = {len(series) for series in tray.values()}
    seconds = "/".join(sorted({f.get("seconds", "?") for series in tray.values() for f in series}))
    most = ("" if len(counts) == 1 else "up to ") + rounds_of(max(counts))
    rows = [f"| In the tray, window hidden: median (interquartile range) of {most} of "
            f"{seconds} s | "
            + " | ".join(title for _, title in panels) + " | Goal | |",
            "|---|" + "---:|" * len(panels) + "---|---|"]

    def series(panel, state, key, scale):
        return [v * scale(f) for f in tray.get((panel, state), [])
                for v in [number(f, key)] if v is not None]

    per_minute = lambda f: 60.0 / float(f["seconds"])  # noqa: E731
    cpu = lambda f: 100.0 / 1e9 / float(f["seconds"])  # noqa: E731
    mib = lambda f: 1.0 / MIB  # noqa: E731
    measures = (
        ("wakeups", "Wake-ups of all the program's threads (voluntary context switches), "
         "a minute", per_minute, 0),
        ("main_wakeups", "of which the main thread's", per_minute, 0),
        ("bus_wakeups", "of which Qt's D-Bus thread's", per_minute, 0),
        ("messages", "Bus messages from the program to the panel, a minute", per_minute, 0),
        ("cpu_ns", "Program CPU (% of one core)", cpu, 3),
        ("panel_cpu_ns", "Panel CPU (% of one core)", cpu, 3),
        ("rss_kib", "Program RSS at the end (MiB)", mib, 1),
        ("pss_kib", "Program PSS at the end (MiB)", mib, 1),
        ("anon_kib", "Program anonymous memory at the end (MiB)", mib, 1),
    )
    for key, label, scale, digits in measures:
        for state in ("idle", "armed"):
            spreads = [spread(series(panel, state, key, scale)) for panel, _ in panels]
            if all(v is None for v in spreads):
                continue  # records of a bench that did not measure it
            if key == "messages":
                # XEmbed speaks X, not D-Bus
                spreads = [None if panel == "xembed" else v
                           for (panel, _), v in zip(panels, spreads)]
            goal, goal_text = TRAY_GOALS.get((key, state), (None, ""))
            verdict = ""
            if goal is not None:
                measured = [v for v in spreads if v is not None]
                verdict = None if not measured else together(
                    *(judge(v, [], lambda value: value <= goal) for v in measured))
                verdicts.append((f"tray {key} {state}", verdict))
                verdict = show(verdict)
            cells = " | ".join(fmt_spread(v, digits) for v in spreads)
            rows.append(f"| {label}, {state} | {cells} | {goal_text} | {verdict} |")
    return rows


def main(args):
    if len(args) not in (1, 2, 3):
        sys.exit(__doc__)
    table = build(parse(args[0]))
    print(table)
    if len(args) >= 2:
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
