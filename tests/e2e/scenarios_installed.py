# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as installed: started through the bin link, it finds its data."""

import os
import subprocess

import accessibility as a11y

# Scenario -> the desktop it runs on (the settings of session.Session).
SCENARIOS = {
    "installed_program": {"tray": True, "logind": False},
}


def installed_program(session):
    prefix = os.path.join(session.desktop.home, "root", "usr")
    result = subprocess.run(["cmake", "--install", session.options.build_dir, "--prefix", prefix],
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stdout + result.stderr
    link = os.path.join(prefix, "bin", "vecernice")
    assert os.path.islink(link), "no bin link"

    program = session.start(link)
    session.step("installed-started")
    banner = a11y.find(program.control("panel", description="kdo má svátek"), "label").name
    assert banner and banner != "Soubor names.dat nebyl nalezen!", banner

    # The tray menu's first item takes its pictures from bmp/ of the program folder.
    program.tray_command("Minimalizovat")
    program.wait_hidden()
    session.step("minimised")
    program.tray_command("Obnovit")
    program.wait_shown()
    assert [w.name for w in program.app.windows()] == [program.main.name], \
        "an error box is shown: %r" % [w.name for w in program.app.windows()]
    program.press("Konec")
    assert program.wait_exit() == 0
