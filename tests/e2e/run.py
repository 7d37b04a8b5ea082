#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one end-to-end scenario of the real program on a desktop of its own.

    run.py <scenario> --program build/program/vecernice --artefacts DIR
           [--logind-stub tests/system/logind_stub.py --bus-config ...]
    run.py --list      prints the scenarios' names, one a line
"""

import argparse
import importlib
import os
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from session import Session  # noqa: E402

# Scenario -> (module that holds its function of the same name, desktop settings).
SCENARIOS = {
    "start_and_accessible_names": ("scenarios_window", dict(tray=True, logind=False)),
    "refusals": ("scenarios_window", dict(tray=True, logind=False)),
    "every_window_announced": ("scenarios_window", dict(tray=True, logind=False)),
    "kitchen_timer_warning": ("scenarios_alarm", dict(tray=True, logind=False)),
    "kitchen_timer_message": ("scenarios_alarm", dict(tray=True, logind=False)),
    "clock_alarm_restored": ("scenarios_saving", dict(tray=True, logind=False)),
    "clock_alarm_saved_on_sigterm": ("scenarios_saving", dict(tray=True, logind=False)),
    "unicode_texts_restored": ("scenarios_saving", dict(tray=True, logind=False)),
    "past_alarm_not_restored": ("scenarios_saving", dict(tray=True, logind=True)),
    "colour_kept": ("scenarios_saving", dict(tray=True, logind=False)),
    "saved_alarm_starts_at_login": ("scenarios_saving", dict(tray=True, logind=False)),
    "tray_menu_at_every_right_click": ("scenarios_tray", dict(tray=True, logind=False)),
    "power_off_from_tray": ("scenarios_tray", dict(tray=True, logind=True)),
    "no_tray_host": ("scenarios_tray", dict(tray=False, logind=False)),
    "tray_answers_over_modal_windows": ("scenarios_modal", dict(tray=True, logind=False)),
    "tray_ends_program_over_warning": ("scenarios_modal", dict(tray=True, logind=False)),
    "tray_after_missing_warning_sound": ("scenarios_modal", dict(tray=True, logind=False)),
    "installed_program": ("scenarios_installed", dict(tray=True, logind=False)),
    "sni_tray_menu": ("scenarios_sni", dict(tray=False, logind=False, sni="menu")),
    "sni_power_off": ("scenarios_sni", dict(tray=False, logind=True, sni="menu")),
    "sni_panel_starts_late": ("scenarios_sni", dict(tray=False, logind=False)),
    "sni_panel_restarts": ("scenarios_sni", dict(tray=False, logind=False, sni="menu")),
    "sni_panel_without_menu": ("scenarios_sni", dict(tray=False, logind=False, sni="no-menu")),
    "sni_host_registers_late": ("scenarios_sni", dict(tray=False, logind=False)),
    "xfce_panel_tray": ("scenarios_xfce", dict(tray=False, logind=False,
                                               window_manager="xfwm4")),
    "xfce_panel_starts_late": ("scenarios_xfce", dict(tray=False, logind=False,
                                                      window_manager="xfwm4")),
    "xfce_panel_goes_away": ("scenarios_xfce", dict(tray=False, logind=False,
                                                    window_manager="xfwm4")),
    "wayland_smoke": ("scenarios_wayland", dict(tray=False, logind=False, sni="no-menu",
                                                wayland=True)),
    "wayland_no_tray": ("scenarios_wayland", dict(tray=False, logind=False, wayland=True)),
    "power_off_missed_while_stopped": ("scenarios_power", dict(tray=True, logind=True)),
    "message_late_after_stop": ("scenarios_power", dict(tray=True, logind=True)),
    "refused_power_off": ("scenarios_power", dict(tray=True, logind=False)),
    "second_start_hands_over": ("scenarios_command_line", dict(tray=False, logind=False,
                                                                sni="menu")),
    "command_line_kitchen_timer": ("scenarios_command_line", dict(tray=False, logind=False,
                                                                  sni="menu")),
    "command_line_refusal_starts_nothing": ("scenarios_command_line",
                                            dict(tray=False, logind=False, sni="menu")),
    "command_line_cancel_and_status": ("scenarios_command_line", dict(tray=False, logind=False,
                                                                      sni="menu")),
    "login_start": ("scenarios_command_line", dict(tray=False, logind=False, sni="menu")),
    "wayland_second_start": ("scenarios_command_line", dict(tray=False, logind=False,
                                                            sni="no-menu", wayland=True)),
}


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(SCENARIOS))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--logind-stub")
    parser.add_argument("--bus-config")
    parser.add_argument("--source-dir", help="the source tree, for scenarios that install")
    parser.add_argument("--build-dir", help="the build tree, for scenarios that install")
    options = parser.parse_args()
    options.artefacts = os.path.join(options.artefacts, options.scenario)

    module, settings = SCENARIOS[options.scenario]
    session = Session(options, **settings)
    try:
        # Imported only now: pyatspi connects to the desktop's buses on import.
        scenario = getattr(importlib.import_module(module), options.scenario)
        scenario(session)
        session.check_runs()
    except Exception:
        traceback.print_exc()
        session.report_failure()
        print("artefacts:", options.artefacts)
        return 1
    finally:
        session.close()
    print("artefacts:", options.artefacts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
