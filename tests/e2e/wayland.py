# SPDX-License-Identifier: GPL-3.0-or-later
"""A throw-away Wayland desktop: headless sway with XWayland, a session D-Bus
with the accessibility bus, and no panel (a test starts the StatusNotifierItem
host it wants).

sway refuses to run as root, so when the tests run as root it runs as the
ordinary user in a folder of its own; root reaches its sockets all the same.
The program and the test stay on the desktop's own user, as on the X11
desktop.
"""

import json
import os
import pwd
import shutil
import subprocess
import tempfile

from desktop import Desktop
from waiting import wait_until

ORDINARY_USER = 65534  # as tests/support/ordinary_user.h
WIDTH, HEIGHT = 1280, 1024

# Nothing but what the tests need: one output, XWayland, no bar (the test's
# own panel takes the tray), and no key bindings that could eat the test's keys.
_SWAY_CONFIG = """\
output HEADLESS-1 resolution {width}x{height} position 0 0
xwayland enable
focus_on_window_activation focus
""".format(width=WIDTH, height=HEIGHT)


# swaybar's settings; the test starts swaybar itself, on its own session bus.
_SWAYBAR_CONFIG = """\
bar {{
    id {id}
    position top
    swaybar_command true
    tray_output *
}}
"""

# waybar with its tray alone.
_WAYBAR_CONFIG = """\
{"layer": "top", "position": "top", "height": 30, "modules-right": ["tray"],
 "tray": {"icon-size": 22, "spacing": 4}}
"""
_WAYBAR_STYLE = "* { font-family: sans-serif; font-size: 13px; }\n"
SWAYBAR_ID = "bar-0"


class WaylandDesktop(Desktop):
    def __init__(self, artefacts, bar=False):
        super().__init__(artefacts, tray=False, window_manager=False)
        self.compositor_home = None
        self.bar = bar
        self.mouse = None

    def _start_display(self):
        # A folder the compositor's user owns: its runtime folder and config.
        self.compositor_home = tempfile.mkdtemp(prefix="vecernice-sway-")
        runtime = os.path.join(self.compositor_home, "runtime")
        os.makedirs(runtime, mode=0o700)
        config = os.path.join(self.compositor_home, "config")
        with open(config, "w", encoding="utf-8") as out:
            out.write(_SWAY_CONFIG)
            if self.bar:
                out.write(_SWAYBAR_CONFIG.format(id=SWAYBAR_ID))
        as_user = []
        if os.geteuid() == 0:
            for root, folders, files in os.walk(self.compositor_home):
                for name in [root] + [os.path.join(root, n) for n in folders + files]:
                    os.chown(name, ORDINARY_USER, ORDINARY_USER)
            as_user = ["setpriv", "--reuid", str(ORDINARY_USER), "--regid",
                       str(ORDINARY_USER), "--clear-groups"]
        env = {
            "PATH": self.env["PATH"],
            "HOME": self.compositor_home,
            "XDG_RUNTIME_DIR": runtime,
            "WLR_BACKENDS": "headless",
            "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman",
        }
        log = open(os.path.join(self.artefacts, "sway.log"), "ab")
        with log:
            # The death signal is set after the change of user, which would clear it.
            self.processes.append(subprocess.Popen(
                as_user + ["setpriv", "--pdeathsig", "KILL", "--", "sway", "-c", config],
                env=env, stdout=log, stderr=subprocess.STDOUT))
        wayland = os.path.join(runtime, "wayland-1")
        socket = wait_until(lambda: self._sway_socket(runtime), 20, "sway listens")
        self.env["SWAYSOCK"] = socket
        wait_until(lambda: os.path.exists(wayland), 20, "sway takes clients")
        # An absolute WAYLAND_DISPLAY reaches the socket from any runtime folder.
        self.env["WAYLAND_DISPLAY"] = wayland
        self.env["XDG_SESSION_TYPE"] = "wayland"
        # sway gives its XWayland's display only to what it starts itself, and
        # XWayland lets in only the compositor's user until told otherwise.
        display_file = os.path.join(self.compositor_home, "display")
        self.swaymsg("exec", "xhost +si:localuser:%s >/dev/null && printenv DISPLAY > %s.part"
                     " && mv %s.part %s" % (pwd.getpwuid(os.geteuid()).pw_name, display_file,
                                            display_file, display_file))
        self.env["DISPLAY"] = wait_until(lambda: _read(display_file), 20,
                                         "sway names its X display")

    def start_swaybar(self):
        """Starts swaybar with the compositor's bar settings, on the desktop's
        session bus; returns it once its tray's watcher is there."""
        process = self.spawn(["swaybar", "-s", self.env["SWAYSOCK"], "-b", SWAYBAR_ID],
                             log_name="swaybar")
        wait_until(lambda: self.bus_name_owned("org.kde.StatusNotifierWatcher"), 20,
                   "swaybar's tray watches for items")
        return process

    def pointer(self):
        """The seat's mouse (see wayland_pointer), plugged in at the first call
        and kept to the end: sway 1.7 may fall over when a virtual pointer
        goes away while it runs."""
        if self.mouse is None:
            from wayland_pointer import VirtualPointer
            self.mouse = VirtualPointer(self.env["WAYLAND_DISPLAY"], WIDTH, HEIGHT)
        return self.mouse

    def plug_keyboard(self):
        """A keyboard that stays on the seat until the desktop closes (wtype's
        virtual keyboard, waiting for an hour before its one key)."""
        self.spawn(["wtype", "-s", "3600000", "-k", "F24"], log_name="keyboard")
        wait_until(lambda: any(device["type"] == "keyboard"
                               for seat in self.swaymsg("-t", "get_seats")
                               for device in seat["devices"]), 20,
                   "the seat has a keyboard")

    def start_waybar(self):
        """Starts waybar with a tray alone; returns it once its tray's watcher
        is there."""
        config = os.path.join(self.home, "waybar.json")
        style = os.path.join(self.home, "waybar.css")
        with open(config, "w", encoding="utf-8") as out:
            out.write(_WAYBAR_CONFIG)
        with open(style, "w", encoding="utf-8") as out:
            out.write(_WAYBAR_STYLE)
        process = self.spawn(["waybar", "-c", config, "-s", style], log_name="waybar")
        wait_until(lambda: self.bus_name_owned("org.kde.StatusNotifierWatcher"), 20,
                   "waybar's tray watches for items")
        return process

    @staticmethod
    def _sway_socket(runtime):
        found = [n for n in os.listdir(runtime) if n.startswith("sway-ipc.")]
        return os.path.join(runtime, found[0]) if found else None

    def close(self):
        if self.mouse is not None:
            self.mouse.close()
            self.mouse = None
        super().close()
        if self.compositor_home:
            shutil.rmtree(self.compositor_home, ignore_errors=True)
            self.compositor_home = None

    # -- the compositor's view ---------------------------------------------------

    def swaymsg(self, *args):
        result = subprocess.run(["swaymsg"] + list(args), env=self.env, capture_output=True,
                                text=True, timeout=20)
        if result.returncode != 0:
            raise RuntimeError("swaymsg %s: %s%s" % (" ".join(args), result.stdout,
                                                     result.stderr))
        return json.loads(result.stdout) if result.stdout.strip() else None

    def windows(self, pid=None):
        """The windows sway manages (of one process if given), each as a dict:
        name, shell ("xwayland" or "xdg_shell"), floating, focused, rect
        (x, y, width, height, the outer frame) and size (the content's)."""
        found = []

        def visit(node, floating):
            if node.get("pid") and (pid is None or node["pid"] == pid):
                rect, content = node["rect"], node["window_rect"]
                found.append({
                    "name": node.get("name"), "shell": node.get("shell"),
                    "floating": floating, "focused": node.get("focused", False),
                    "visible": node.get("visible", False),
                    "rect": (rect["x"], rect["y"], rect["width"], rect["height"]),
                    "size": (content["width"], content["height"]),
                })
            for child in node.get("nodes", []):
                visit(child, floating)
            for child in node.get("floating_nodes", []):
                visit(child, True)

        visit(self.swaymsg("-t", "get_tree"), False)
        return found

    def window(self, pid, name):
        """The one window of a process with this name, or None."""
        found = [w for w in self.windows(pid) if w["name"] == name]
        assert len(found) <= 1, "more than one window %r: %r" % (name, found)
        return found[0] if found else None

    def key(self, *keys):
        argv = ["wtype"]
        for key in keys:
            argv += ["-k", key]
        subprocess.run(argv, env=self.env, check=True, timeout=20)

    def screenshot(self, name):
        self.shot_count += 1
        path = os.path.join(self.artefacts, "%02d-%s.png" % (self.shot_count, name))
        subprocess.run(["grim", path], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        return path


def _read(path):
    try:
        with open(path, encoding="utf-8") as text:
            return text.read().strip()
    except FileNotFoundError:
        return None
