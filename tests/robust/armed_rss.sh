#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Leaves the real program armed under Xvfb for a while and records its
# resident size at fixed intervals; prints a table and the growth. Not a
# ctest entry: it takes as long as it is asked to.
# Usage: tests/robust/armed_rss.sh [program] [minutes] [seconds between samples]
# The program gets a private HOME and XDG_CONFIG_HOME; the alarm is armed by a
# saved clock-time alarm (due an hour after the run) that it restores at start.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$(realpath "${1:-$root/build/program/vecernice}")"
minutes="${2:-10}"
every="${3:-30}"

work="$(mktemp -d /tmp/vecernice-rss-XXXXXX)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 -p "$XDG_CONFIG_HOME/vecernice"
registry="$XDG_CONFIG_HOME/vecernice/registry.reg"
python3 - "$registry" "$(id -un)" "$minutes" <<'PY'
import datetime, struct, sys
path, user, minutes = sys.argv[1], sys.argv[2], int(sys.argv[3])
def moment(t):
    d = t - datetime.datetime(1899, 12, 30)
    return "hex:" + ",".join("%02x" % b for b in struct.pack("<d", d.days + d.seconds / 86400))
now = datetime.datetime.now().replace(microsecond=0)
lines = ["REGEDIT4", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice\\%s]" % user,
         '"Alarm"=dword:00000001', '"BUpozorneni"=dword:00000000', '"Vcas"=dword:00000001',
         '"Zprava"="Měření paměti"', '"Zvuk upozorneni"=""', '"Zvuk alarmu"=""',
         '"Kdy"=' + moment(now + datetime.timedelta(minutes=minutes + 60)),
         '"Start"=' + moment(now), '"Upozorneni"=' + moment(datetime.datetime(1899, 12, 30)),
         '"Typ"=dword:00000000', "", ""]
open(path, "wb").write("\r\n".join(lines).encode("cp1250"))
PY

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app_pid=$!

# The first sample once start-up is over: Qt and its plug-ins loaded, the
# window shown and the alarm restored.
sleep 10
samples=$((minutes * 60 / every))
printf '%8s %10s\n' seconds rss_kib
first=""
last=""
for i in $(seq 0 "$samples"); do
    [ "$i" -gt 0 ] && sleep "$every"
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "the program ended early:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")"
    printf '%8d %10d\n' $((i * every)) "$rss"
    [ -z "$first" ] && first="$rss"
    last="$rss"
done
# Closing saves the alarm again only while it is still armed.
kill -TERM "$app_pid"
wait "$app_pid" || true
app_pid=""
armed="no"
grep -qa '"Alarm"=dword:00000001' "$registry" && armed="yes"
echo "first ${first} KiB, last ${last} KiB, growth $((last - first)) KiB; still armed at exit: ${armed}"
[ "$armed" = yes ]
