# SPDX-License-Identifier: GPL-3.0-or-later
"""A throw-away desktop for end-to-end tests of the real program.

Starts Xvfb, a window manager (openbox, or xfwm4 as XFCE users have it), an
XEmbed tray host (trayer), a StatusNotifierItem panel of our own
(sni_host.py) or a real panel (xfce4-panel), a session D-Bus with the
accessibility bus, optionally a private system bus with the stub logind on
it, and programs with their own HOME and XDG_CONFIG_HOME. Every process is a child that dies with the test process;
everything is stopped again when the Desktop closes.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile

from waiting import wait_until

# A test killed by its time limit must not leave its desktop behind.
_DIE_WITH_PARENT = ["setpriv", "--pdeathsig", "KILL", "--"]
_SESSION_BUS_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                   "session_bus.conf")
_SYSTEM_BUS_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                  "system", "private_bus.conf")
_XFCONFD = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"
# xfce4-panel as XFCE sets it up, less what the tests do not use: one panel at
# the bottom with a task list and the notification area ("systray", which
# takes XEmbed icons and StatusNotifierItems alike).
_XFCE_PANEL_CONFIG = """\
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
"""


# tint2 with nothing but its notification area, which takes XEmbed icons only.
_TINT2_CONFIG = """\
panel_items = S
panel_position = bottom center horizontal
panel_size = 100% 32
panel_dock = 0
strut_policy = follow_size
systray_padding = 4 0 4
systray_icon_size = 24
"""


class _Xlib:
    """The few Xlib calls that tell when the window manager and the tray are up."""

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XGetSelectionOwner.restype = ctypes.c_ulong
        self.lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display)

    def selection_owned(self, name):
        atom = self.lib.XInternAtom(self.display, name.encode(), 0)
        return self.lib.XGetSelectionOwner(self.display, atom) != 0

    def close(self):
        self.lib.XCloseDisplay(self.display)


class Desktop:
    def __init__(self, artefacts, tray=True, window_manager="openbox"):
        self.artefacts = artefacts
        self.tray = tray
        self.window_manager = window_manager
        self.processes = []
        self.panels = []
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
        shutil.rmtree(self.artefacts, ignore_errors=True)
        os.makedirs(self.artefacts)
        self.home = tempfile.mkdtemp(prefix="vecernice-e2e-")
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            # Nothing may reach the real logind unless a test gives a bus.
            "DBUS_SYSTEM_BUS_ADDRESS": "unix:path=" + os.path.join(self.home, "no-system-bus"),
        }
        if "TZ" in os.environ:  # the test reckons local times as the program does
            self.env["TZ"] = os.environ["TZ"]
        self._start_display()
        bus = self._child(["dbus-daemon", "--config-file=" + _SESSION_BUS_CONFIG, "--nofork",
                           "--print-address=1"], "session-bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._first_line(bus, "the session bus")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        if self.window_manager == "xfwm4":
            self._start_xfconf()
            self.spawn(["xfwm4", "--compositor=off", "--sm-client-disable"])
            self._wait_selection("WM_S0", "xfwm4 manages the screen")
        elif self.window_manager == "metacity":
            self.spawn(["metacity", "--sm-disable", "--no-composite"])
            self._wait_selection("WM_S0", "metacity manages the screen")
        elif self.window_manager == "gnome-shell":
            self._start_gnome_shell()
        elif self.window_manager:
            self.spawn(["openbox", "--sm-disable"])
            self._wait_selection("WM_S0", "openbox manages the screen")
        if self.tray:
            self.start_tray_host()
        wait_until(self._accessibility_bus_up, 20, "the accessibility bus is registered")
        # pyatspi reads these when it is first imported.
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            if key in self.env:
                os.environ[key] = self.env[key]

    def _start_display(self):
        xvfb = self._child(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp"], "Xvfb")
        self.env["DISPLAY"] = ":" + self._first_line(xvfb, "Xvfb")

    def _start_gnome_shell(self):
        """gnome-shell as the X11 session's window manager and panel, with the
        AppIndicator extension as its StatusNotifierItem tray. It wants a
        system bus; a private one with nothing on it will do."""
        bus = self._child(["dbus-daemon", "--config-file=" + _SYSTEM_BUS_CONFIG, "--nofork",
                           "--print-address=1"], "shell-system-bus")
        address = self._first_line(bus, "the shell's system bus")
        settings = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "keyfile"), "w", encoding="utf-8") as out:
            out.write("[org/gnome/shell]\n"
                      "enabled-extensions=['ubuntu-appindicators@ubuntu.com']\n")
        self.spawn(["gnome-shell", "--x11", "--replace"],
                   {"DBUS_SYSTEM_BUS_ADDRESS": address, "GSETTINGS_BACKEND": "keyfile",
                    "XDG_SESSION_TYPE": "x11", "XDG_CURRENT_DESKTOP": "GNOME"},
                   log_name="gnome-shell")
        self._wait_selection("WM_S0", "gnome-shell manages the screen")
        wait_until(lambda: self.bus_name_owned("org.kde.StatusNotifierWatcher"), 60,
                   "the AppIndicator extension's watcher is on the bus")

    def start_tray_host(self):
        """Starts trayer and waits until it owns the notification area; a test
        of a desktop that had none calls it late."""
        self.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                    "request", "--height", "32", "--SetDockType", "true",
                    "--transparent", "false", "--tint", "0x404040"])
        self._wait_selection("_NET_SYSTEM_TRAY_S0", "trayer owns the notification area")

    def _start_xfconf(self):
        """XFCE's settings service, which XFCE's programs read at start."""
        if self.bus_name_owned("org.xfce.Xfconf"):
            return
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "xfce4", "xfconf",
                              "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "xfce4-panel.xml"), "w", encoding="utf-8") as out:
            out.write(_XFCE_PANEL_CONFIG)
        self.spawn([_XFCONFD])
        wait_until(lambda: self.bus_name_owned("org.xfce.Xfconf"), 20, "xfconfd is on the bus")

    def start_xfce_panel(self):
        """Starts xfce4-panel; returns its process once its notification area
        is up for XEmbed icons and StatusNotifierItems alike."""
        self._start_xfconf()
        process = self.spawn(["xfce4-panel", "--disable-wm-check"], log_name="xfce4-panel")
        self._wait_selection("_NET_SYSTEM_TRAY_S0", "xfce4-panel owns the notification area")
        wait_until(lambda: self.bus_name_owned("org.kde.StatusNotifierWatcher"), 20,
                   "xfce4-panel's StatusNotifierItem watcher is on the bus")
        return process

    def stop_xfce_panel(self, process):
        """Ends xfce4-panel as a crash or a logout does; waits until its
        notification area is gone."""
        self.stop(process)
        self.processes.remove(process)
        x = _Xlib(self.env["DISPLAY"])
        try:
            wait_until(lambda: not x.selection_owned("_NET_SYSTEM_TRAY_S0")
                       and not self.bus_name_owned("org.kde.StatusNotifierWatcher"), 20,
                       "xfce4-panel's notification area is gone")
        finally:
            x.close()

    def start_tint2(self):
        """Starts tint2, a panel whose notification area is XEmbed's alone;
        returns its process once it owns the area."""
        config = os.path.join(self.home, "tint2rc")
        with open(config, "w", encoding="utf-8") as out:
            out.write(_TINT2_CONFIG)
        process = self.spawn(["tint2", "-c", config], log_name="tint2")
        self._wait_selection("_NET_SYSTEM_TRAY_S0", "tint2 owns the notification area")
        return process

    def start_sni_host(self, no_menu=False, late_host=False):
        """Starts a StatusNotifierItem panel on the session bus; returns it
        (a SniHost) once it owns the watcher's name."""
        from sni_host import SniHost
        with open(os.path.join(self.artefacts, "sni-host.log"), "ab") as log:
            panel = SniHost(self.env, no_menu=no_menu, log=log, prefix=_DIE_WITH_PARENT,
                            late_host=late_host)
        self.panels.append(panel)
        return panel

    def stop_sni_host(self, panel):
        panel.close()
        self.panels.remove(panel)

    def dbus_property(self, service, path, interface, name):
        """dbus-send's print of a property on the desktop's session bus."""
        return subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=" + service, path,
             "org.freedesktop.DBus.Properties.Get", "string:" + interface, "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=10).stdout

    def bus_name_pid(self, name):
        """The process id behind a name on the desktop's session bus, or None."""
        out = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=10).stdout
        match = re.search(r"uint32 (\d+)", out)
        return int(match.group(1)) if match else None

    def _wait_selection(self, name, what):
        x = _Xlib(self.env["DISPLAY"])
        try:
            wait_until(lambda: x.selection_owned(name), 20, what)
        finally:
            x.close()

    def _accessibility_bus_up(self):
        return self.bus_name_owned("org.a11y.Bus")

    def bus_name_owned(self, name):
        """Whether a name has an owner on the desktop's session bus."""
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in result.stdout

    def _child(self, argv, log_name):
        """Starts a child whose first line of output the desktop reads."""
        with open(os.path.join(self.artefacts, log_name + ".log"), "ab") as log:
            process = subprocess.Popen(_DIE_WITH_PARENT + argv, env=self.env,
                                       stdout=subprocess.PIPE, stderr=log)
        self.processes.append(process)
        return process

    @staticmethod
    def _first_line(process, what):
        line = process.stdout.readline().decode().strip()
        if not line:
            raise RuntimeError(what + " did not start")
        return line

    def spawn(self, argv, extra_env=None, log_name=None):
        """Starts a child on this desktop; its output goes to <log_name>.log."""
        env = dict(self.env)
        env.update(extra_env or {})
        name = log_name or os.path.basename(argv[0])
        with open(os.path.join(self.artefacts, name + ".log"), "ab") as log:
            process = subprocess.Popen(_DIE_WITH_PARENT + argv, env=env, stdout=log,
                                       stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def start_system_bus(self, config, stub, stub_options=()):
        """Starts a private system bus and the stub logind on it; returns the record file."""
        bus = self._child(["dbus-daemon", "--config-file=" + config, "--nofork",
                           "--print-address=1"], "system-bus")
        address = self._first_line(bus, "the private system bus")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = address
        record = os.path.join(self.artefacts, "logind-calls.txt")
        login = self._child(["/usr/bin/python3", stub, "--address", address, "--record", record]
                            + list(stub_options), "logind-stub")
        if self._first_line(login, "the logind stub") != "ready":
            raise RuntimeError("the logind stub did not start")
        return record

    def stop(self, process, sig=signal.SIGTERM, timeout=10):
        """Ends one child with a signal and waits for it; returns its exit status."""
        if process.poll() is None:
            process.send_signal(sig)
            try:
                process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        return process.returncode

    def close(self):
        for panel in self.panels:
            panel.close()
        self.panels.clear()
        for process in reversed(self.processes):
            self.stop(process, timeout=5)
            if process.stdout:
                process.stdout.close()
        self.processes.clear()
        if self.home:
            self._end_stragglers()
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def _end_stragglers(self):
        """Ends what the desktop's children started in turn and left running (the
        accessibility bus, its registry): every process of ours whose HOME is
        this desktop's throw-away home."""
        marker = ("HOME=" + self.home).encode() + b"\0"
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                if os.stat("/proc/" + entry).st_uid != os.getuid():
                    continue
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    if marker not in b"\0" + environ.read():
                        continue
                os.kill(int(entry), signal.SIGKILL)
            except (OSError, ProcessLookupError):
                pass  # gone meanwhile, or not ours

    # -- looking and pointing --------------------------------------------------

    def screenshot(self, name):
        """Saves a picture of the whole screen as an artefact; returns its path."""
        self.shot_count += 1
        path = os.path.join(self.artefacts, "%02d-%s.png" % (self.shot_count, name))
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return path

    def brightness(self, path, area):
        """The mean and the standard deviation of a screenshot's grey levels
        (0 black .. 1 white) inside area = (x, y, width, height)."""
        x, y, width, height = area
        out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                              "+repage", "-colorspace", "gray", "-format",
                              "%[fx:mean] %[fx:standard_deviation]", "info:"],
                             capture_output=True, text=True, timeout=30).stdout
        mean, deviation = (float(v) for v in out.split())
        return mean, deviation

    def pixel(self, path, x, y):
        """The colour of one pixel of a screenshot as (red, green, blue)."""
        out = subprocess.run(["convert", path, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8",
                              "txt:-"], capture_output=True, text=True, timeout=30).stdout
        match = re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[-1])
        return tuple(int(v) for v in match.groups())

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                              capture_output=True, text=True, timeout=20).stdout.strip()

    def key(self, *keys):
        """Types keys (X keysym names) into the window that has the focus."""
        self.xdotool("key", *keys)

    def xprop(self, window, *properties):
        """xprop's output for a window id, or for "-root"."""
        target = [window] if window == "-root" else ["-id", window]
        return subprocess.run(["xprop"] + target + list(properties), env=self.env,
                              capture_output=True, text=True, timeout=20).stdout

    def task_bar_windows(self):
        """The windows a task bar lists: the window manager's client list less
        those that ask to stay out of task bars."""
        out = self.xprop("-root", "_NET_CLIENT_LIST")
        listed = [str(int(w, 16)) for w in re.findall(r"0x[0-9a-f]+", out.partition("#")[2])]
        return [w for w in listed if "SKIP_TASKBAR" not in self.xprop(w, "_NET_WM_STATE")]

    def window_tree(self):
        return subprocess.run(["xwininfo", "-root", "-tree"], env=self.env,
                              capture_output=True, text=True, timeout=20).stdout

    def docked_icon(self, wm_class, panel='("panel" "trayer")'):
        """The window id of a program's icon docked in a panel (trayer's unless
        the panel's WM_CLASS is given), or None."""
        inside_panel = None
        for line in self.window_tree().splitlines():
            indent = len(line) - len(line.lstrip())
            if panel in line:
                inside_panel = indent
                continue
            if inside_panel is not None and indent <= inside_panel:
                inside_panel = None
            if inside_panel is not None and '("%s" ' % wm_class in line:
                return line.split()[0]
        return None

    def viewable(self, window):
        """Whether a window is mapped with all its ancestors."""
        out = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True,
                             text=True, timeout=20).stdout
        return "Map State: IsViewable" in out

    def window_title(self, window):
        return self.xdotool("getwindowname", window)

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", window)
        match = re.search(r"Position: (-?\d+),(-?\d+).*Geometry: (\d+)x(\d+)", out, re.S)
        return tuple(int(v) for v in match.groups()) if match else None

    def frame_geometry(self, window):
        """x, y, width, height of a window with the frame the window manager
        drew around it, or None while it has not framed it."""
        extents = re.findall(r"\d+", self.xprop(window, "_NET_FRAME_EXTENTS").partition("=")[2])
        # xwininfo, not xdotool: xdotool counts the frame's offset twice for a
        # framed window.
        out = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True,
                             text=True, timeout=20).stdout
        client = [re.search(r"%s:\s+(-?\d+)" % name, out)
                  for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        if len(extents) != 4 or not all(client):
            return None
        left, right, top, bottom = (int(v) for v in extents)
        x, y, width, height = (int(match.group(1)) for match in client)
        return x - left, y - top, width + left + right, height + top + bottom

    def work_area(self):
        """x, y, width, height of the desktop less the panels."""
        values = re.findall(r"\d+", self.xprop("-root", "_NET_WORKAREA").partition("=")[2])
        return tuple(int(v) for v in values[:4])

    def click_window(self, window, button):
        """Clicks the middle of a window with a mouse button (1 left, 3 right)."""
        x, y, width, height = self.geometry(window)
        self.xdotool("mousemove", x + width // 2, y + height // 2)
        self.xdotool("click", button)
