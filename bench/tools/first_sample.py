#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records a PulseAudio sink's monitor and prints when the first sound came.

usage: first_sample.py SERVER SOURCE TIMEOUT_SECONDS

Prints "ready" once the recorder hears the monitor (it streams silence while
nothing plays), then "sample_epoch_ms=<int>": the wall-clock moment of the
first sample above the noise floor, or -1 when none came in time. The moment
is when the block holding it arrived, less the samples after it in the block;
the monitor's own latency (a few milliseconds) is left in.
"""
import os
import subprocess
import sys
import time

RATE = 44100
FRAME = 4  # 16-bit stereo
FLOOR = 100


def main(server, source, timeout):
    recorder = subprocess.Popen(
        ["parec", f"--server={server}", f"--device={source}", "--raw", "--format=s16le",
         "--channels=2", f"--rate={RATE}", "--latency-msec=5"],
        stdout=subprocess.PIPE)
    out = recorder.stdout.fileno()
    deadline = time.monotonic() + timeout
    ready = False
    found = -1
    pending = b""
    try:
        while time.monotonic() < deadline:
            block = os.read(out, 4096)
            now = time.time()
            if not block:
                break
            if not ready:
                print("ready", flush=True)
                ready = True
            data = pending + block
            usable = len(data) - len(data) % FRAME
            pending = data[usable:]
            samples = memoryview(data[:usable]).cast("h")
            for i, sample in enumerate(samples):
                if abs(sample) > FLOOR:
                    after = (len(samples) - i) / 2 / RATE
                    found = int((now - after) * 1000)
                    break
            if found >= 0:
                break
    finally:
        recorder.kill()
        recorder.wait()
    print(f"sample_epoch_ms={found}", flush=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]))
