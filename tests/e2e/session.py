# SPDX-License-Identifier: GPL-3.0-or-later
"""What a scenario works with: its desktop, the program runs it started, and
its artefacts. Failures leave the accessibility tree and a screenshot."""

import os

from desktop import Desktop


class Session:
    """tray: trayer's XEmbed tray; sni: a StatusNotifierItem panel, "menu" or
    "no-menu" (one that shows no menu of its own), as self.panel; wayland:
    headless sway in place of the X11 desktop, with swaybar's settings if
    bar; window_manager: the X11 desktop's, "openbox", "xfwm4", "metacity" or
    "gnome-shell"."""

    def __init__(self, options, tray, logind, sni=None, wayland=False,
                 window_manager="openbox", bar=False):
        self.options = options
        self.program = options.program
        if wayland:
            from wayland import WaylandDesktop
            self.desktop = WaylandDesktop(options.artefacts, bar=bar)
        else:
            self.desktop = Desktop(options.artefacts, tray=tray, window_manager=window_manager)
        self.desktop.__enter__()
        self.runs = []
        self.logind_record = None
        self.panel = None
        try:
            if logind:
                self.logind_record = self.desktop.start_system_bus(options.bus_config,
                                                                   options.logind_stub)
            if sni:
                self.panel = self.desktop.start_sni_host(no_menu=sni == "no-menu")
        except BaseException:
            self.desktop.close()
            raise

    @property
    def config_dir(self):
        """The program's per-user folder."""
        return os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "vecernice")

    def start(self, program=None):
        """Starts the program (the build's unless given) and waits for its main window."""
        from vecernice import Vecernice  # needs the desktop's buses
        name = "vecernice-%d" % (len(self.runs) + 1)
        run = Vecernice(self.desktop, program or self.program, name)
        self.runs.append(run)
        return run

    def step(self, name):
        """Keeps a picture of the screen at this step."""
        return self.desktop.screenshot(name)

    def logind_calls(self):
        if not os.path.exists(self.logind_record):
            return []
        with open(self.logind_record, encoding="utf-8") as record:
            return [line.rstrip("\n").split("\t") for line in record]

    def report_failure(self):
        import accessibility as a11y
        for panel in self.desktop.panels:
            if panel.process.poll() is None:
                print("--- what the tray panel knows ---")
                print(panel.state())
        for run in self.runs:
            name = os.path.basename(run.log)
            if run.process.poll() is None:
                print("--- accessibility tree of %s (pid %d) ---" % (name, run.process.pid))
                print(a11y.dump(run.app.root))
            else:
                print("--- %s ended with status %d; its last output ---" % (
                    name, run.process.returncode))
                print("\n".join(run.output().splitlines()[-40:]))
        print("--- screenshot:", self.desktop.screenshot("failure"))

    def check_runs(self):
        """Fails on a sanitizer report in any run's output."""
        for run in self.runs:
            report = run.sanitizer_report()
            if report:
                raise AssertionError("sanitizer report in %s:\n%s" % (run.log, report))

    def close(self):
        self.desktop.close()
