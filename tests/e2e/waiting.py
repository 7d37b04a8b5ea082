# SPDX-License-Identifier: GPL-3.0-or-later
"""Polling with a generous time limit: no test step waits a fixed time."""

import time

POLL_SECONDS = 0.05


class Timeout(AssertionError):
    pass


def wait_until(condition, timeout, what, pump=None):
    """Polls condition until it gives a true value and returns that value.

    Raises Timeout naming what was awaited (and the last error raised by the
    condition, if any) when timeout seconds pass first. pump, if given, runs
    before each poll, for instance to deliver pending events.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        if pump:
            pump()
        try:
            value = condition()
            if value:
                return value
            last_error = None
        except Exception as error:  # the thing may not exist yet
            last_error = error
        if time.monotonic() > deadline:
            detail = " (last error: %r)" % last_error if last_error else ""
            raise Timeout("timed out after %g s waiting until %s%s" % (timeout, what, detail))
        time.sleep(POLL_SECONDS)
