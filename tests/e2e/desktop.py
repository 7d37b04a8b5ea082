"""A throw-away desktop for end-to-end tests of the real program.

Starts Xvfb, a window manager (openbox), an XEmbed tray host (trayer), a
session D-Bus with the accessibility bus, optionally a private system bus
with a service on it, and the program with its own HOME and XDG_CONFIG_HOME.
Everything is stopped again when the Desktop closes.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class Desktop:
    def __init__(self, artefacts, tray=True, window_manager=True):
        self.artefacts = artefacts
        self.tray = tray
        self.window_manager = window_manager
        self.processes = []
        self.daemon_pids = []
        self.env = {}
        self.home = None
        self.shot_count = 0

    # -- life cycle ---------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self):
        os.makedirs(self.artefacts, exist_ok=True)
        self.home = tempfile.mkdtemp(prefix="vecernice-e2e-")
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "TZ": os.environ.get("TZ", "Europe/Prague"),
        }
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        self.processes.append(xvfb)
        env["DISPLAY"] = ":" + xvfb.stdout.readline().decode().strip()
        out = subprocess.check_output(
            ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
            env=env, stderr=subprocess.DEVNULL).decode().split()
        env["DBUS_SESSION_BUS_ADDRESS"] = out[0]
        self.daemon_pids.append(int(out[1]))
        # No system bus unless a test gives one: nothing may reach the real logind.
        env["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.home, "no-system-bus")
        self.env = env
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        if self.window_manager:
            self.spawn(["openbox", "--sm-disable"])
        if self.tray:
            self.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                        "--height", "32", "--SetDockType", "true", "--transparent", "false",
                        "--tint", "0x404040"])
        time.sleep(0.5)
        # pyatspi reads these when it is first imported.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = env[key]

    def spawn(self, argv, extra_env=None, **kwargs):
        env = dict(self.env)
        env.update(extra_env or {})
        log = open(os.path.join(self.artefacts, os.path.basename(argv[0]) + ".log"), "ab")
        process = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append(process)
        return process

    def start_system_bus(self, config):
        """Starts a private system bus from a dbus-daemon config; returns its address."""
        out = subprocess.check_output(
            ["dbus-daemon", "--config-file=" + config, "--fork", "--print-address=1",
             "--print-pid=1"], env=self.env, stderr=subprocess.DEVNULL).decode().split()
        self.daemon_pids.append(int(out[1]))
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = out[0]
        return out[0]

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        for pid in self.daemon_pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.processes.clear()
        self.daemon_pids.clear()
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    # -- looking and pointing --------------------------------------------------

    def screenshot(self, name):
        """Saves a picture of the whole screen as an artefact; returns its path."""
        self.shot_count += 1
        path = os.path.join(self.artefacts, "%02d-%s.png" % (self.shot_count, name))
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
        return path

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True, timeout=20).stdout.strip()
