"""An alarm runs its course in the real program."""

import re

import accessibility as a11y
from vecernice import IDLE_TEXT, LEAD, MODE_LIST
from waiting import wait_until

WARNING_LINE = "Upozornění: za" + " " * 19 + "vyprší čas alarmu"
_COUNTDOWN = re.compile(r"^0:00:0\d$")


def kitchen_timer_message(session):
    program = session.start()
    program.choose(MODE_LIST, "Za určitou dobu (minutka)")
    for name, value in {"hodiny": "0", "minuty": "00", "vteřiny": "08",
                        "Zpráva": "Čas na čaj, \"Earl Grey\"!", LEAD: "5"}.items():
        program.set_field(name, value)
    program.press("Aktivovat")
    program.wait_hidden()
    session.step("armed")

    warning = program.app.window("Upozornění", 20)
    session.step("warning")
    texts = [a11y.text(label) for label in a11y.find_all(warning, "label")]
    assert WARNING_LINE in texts, texts
    countdown = next(label for label in a11y.find_all(warning, "label")
                     if _COUNTDOWN.match(a11y.text(label)))
    first = a11y.text(countdown)
    wait_until(lambda: a11y.text(countdown) < first, 10,
               "the countdown goes down from %s" % first, a11y.pump)
    session.step("warning-counting")

    message = program.app.window("Zpráva", 20)
    session.step("message")
    program.app.window_gone("Upozornění", 5)
    shown = [a11y.text(edit) for edit in a11y.find_all(message, "text")]
    assert shown == ["Čas na čaj, \"Earl Grey\"!"], shown

    program.click_tray_icon()
    info = program.app.window("Alarm")
    session.step("alarm-info")
    fields = [a11y.text(edit) for edit in a11y.find_all(info, "text")]
    assert fields == [IDLE_TEXT, IDLE_TEXT], fields

    program.press("OK", message)
    program.app.window_gone("Zpráva")
    program.tray_command("Konec")
    assert program.wait_exit() == 0
