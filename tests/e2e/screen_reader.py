# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca, the screen reader blind users run, on a test desktop: a throw-away
home, speech-dispatcher with its dummy output module, and what Orca says read
back from its debug log (the "SPEECH OUTPUT" lines)."""

import os
import re
import threading
import tty

from waiting import wait_until

TIMEOUT = 30

# speech-dispatcher with the dummy module alone, into ALSA's null device:
# nothing is synthesised, and no sound card is needed.
_SPEECHD_CONF = """\
LogLevel 3
LogDir "{log_dir}"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
"""

_SPEECH = "SPEECH OUTPUT: '"
_GOES_ON = " " * 18
# The closing quote, then the voice: its name unless the default one, and
# its settings.
_VOICE = re.compile(r"(.*)' ?(?: ?voice=[\w-]+)?(\{.*\})?$", re.S)


class ScreenReader:
    """Orca started on a desktop (desktop.Desktop); ends with it."""

    def __init__(self, desktop):
        self.desktop = desktop
        folder = os.path.join(desktop.home, "screen-reader")
        config = os.path.join(folder, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write(_SPEECHD_CONF.format(log_dir=desktop.artefacts))
        socket = os.path.join(folder, "speechd.sock")
        desktop.spawn(["speech-dispatcher", "--run-single", "--config-dir", config,
                       "--communication-method", "unix_socket", "--socket-path", socket,
                       "--timeout", "0"], log_name="speech-dispatcher")
        wait_until(lambda: os.path.exists(socket), TIMEOUT, "speech-dispatcher listens")

        # Orca writes its debug log through Python's buffered files; to a
        # terminal they write every line at once, so the log is a terminal.
        self._master, self._slave = os.openpty()
        tty.setraw(self._slave)
        self._record = open(os.path.join(desktop.artefacts, "orca-debug.log"), "wb")
        self._text = bytearray()
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._drain, daemon=True)
        self._reader.start()
        # Orca refuses to start while another Orca of the same user runs
        # (pgrep), as in a parallel test: each one runs in a process
        # namespace of its own.
        self.process = desktop.spawn(
            ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child",
             "orca", "--user-prefs", os.path.join(folder, "orca"),
             "--debug-file", os.ttyname(self._slave)],
            {"SPEECHD_ADDRESS": "unix_socket:" + socket}, log_name="orca")
        self.wait_heard("Screen reader on.")
        wait_until(lambda: "ORCA: Startup complete" in self.log(), TIMEOUT, "Orca has started")

    def _drain(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self._record.write(chunk)
            self._record.flush()
            with self._lock:
                self._text.extend(chunk)

    def log(self):
        with self._lock:
            return self._text.decode("utf-8", errors="replace")

    def mark(self):
        """A place in the log: what is heard after it."""
        with self._lock:
            return len(self._text)

    def heard(self, since=0):
        """What Orca said since the mark, one utterance an item."""
        with self._lock:
            lines = self._text[since:].decode("utf-8", errors="replace").split("\n")
        utterances = []
        index = 0
        while index < len(lines):
            start = lines[index].find(_SPEECH)
            index += 1
            if start < 0:
                continue
            parts = [lines[index - 1][start + len(_SPEECH):]]
            # A text of more lines goes on under the time stamp.
            while index < len(lines) and lines[index].startswith(_GOES_ON):
                parts.append(lines[index][len(_GOES_ON):])
                index += 1
            entry = "\n".join(parts)
            match = _VOICE.match(entry)
            utterances.append(match.group(1) if match else entry)
        return utterances

    def wait_heard_match(self, pattern, since=0, what=None, timeout=TIMEOUT):
        """Waits until Orca's utterances since the mark, joined by " | ", match
        the regular expression; returns the utterances."""
        expression = re.compile(pattern)

        def said():
            spoken = self.heard(since)
            return spoken if expression.search(" | ".join(spoken)) else None
        return wait_until(said, timeout, "Orca says %s (it said %r)" % (
            what or pattern, self.heard(since)))

    def wait_heard(self, text, since=0, timeout=TIMEOUT):
        """Waits until an utterance since the mark holds text; returns them all."""
        def said():
            spoken = self.heard(since)
            return spoken if any(text in utterance for utterance in spoken) else None
        return wait_until(said, timeout, "Orca says %r (it said %r)" % (text, self.heard(since)))

    def close(self):
        self.desktop.stop(self.process)
        os.close(self._slave)
        os.close(self._master)
        self._reader.join(5)
        self._record.close()
