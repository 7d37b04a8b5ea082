// SPDX-License-Identifier: GPL-3.0-or-later
// What follows the alarm at each change, not only at the close: the saved
// alarm and the login entry, the tray's cancel item, the desktop's sleep
// inhibition; and a "no" from the system, which never ends the program.
#include "app_fixture.h"

#include "alarm/arming.h"
#include "alarm/vocabulary.h"
#include "platform/linux/autostart_entry.h"
#include "platform/linux/user_places.h"
#include "storage/key_store_file.h"
#include "storage/saved_alarm.h"
#include "support/open_boxes.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

using vecernice::testing::Answer;
using vecernice::testing::DismissBoxes;
using vecernice::testing::OpenBox;
using vecernice::testing::TrayItem;

/// An alarm at a clock time `seconds` ahead of the fixture's clock, or after
/// a delay of that many seconds, as the command line arms it.
vecernice::ArmingFields Fields(bool atClockTime, int seconds, int kind, double now) {
    vecernice::ArmingFields fields;
    fields.ComboBox1 = atClockTime ? vecernice::amAtTime : vecernice::amAfterDelay;
    fields.ComboBox2 = kind;
    fields.Edit7Enabled = kind == vecernice::aeMessage;
    fields.Edit7 = "Čaj";
    const double moment = atClockTime ? now + seconds * Second : seconds * Second;
    const vecernice::CivilTime time = vecernice::DecodeTime(moment);
    fields.Edit1 = std::to_string(time.hour);
    fields.Edit2 = std::to_string(time.minute);
    fields.Edit3 = std::to_string(time.second);
    const vecernice::CivilDate date = vecernice::DecodeDate(moment);
    fields.Edit4 = std::to_string(date.day);
    fields.Edit5 = std::to_string(date.month);
    fields.Edit6 = std::to_string(date.year);
    return fields;
}

} // namespace

class AlarmFollowsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    void Arm(bool atClockTime, int seconds, int kind = vecernice::aeMessage) {
        const auto refusal = f->shell().Commands().ArmFromCommandLine(
            Fields(atClockTime, seconds, kind, f->clock.Now()));
        QVERIFY2(!refusal, refusal ? refusal->Text.data() : "");
    }

    /// The alarm that a start would find in the store now.
    [[nodiscard]] vecernice::AlarmState Stored() const {
        vecernice::AlarmState stored;
        (void)vecernice::RestoreAlarm(stored, f->ConfigFolder().toStdString(),
                                      vecernice::UserName(), f->clock);
        return stored;
    }
    [[nodiscard]] bool LoginEntry() const {
        return QFile::exists(QString::fromStdString(f->places.autostartFolder) + '/' +
                             vecernice::AutostartFileName);
    }

private Q_SLOTS:
    void init() { f = AppFixture::Running(); }
    void cleanup() { f.reset(); }

    // Each change is in the store at once, as the close would save it, so
    // that a crash loses no armed alarm and brings back no cancelled one.
    void theStoreFollowsEveryChange() {
        Arm(true, 3600);
        QVERIFY(Stored().AlarmActive);
        QCOMPARE(Stored().AlarmTime, f->alarm.AlarmTime);
        QVERIFY(LoginEntry());

        // Cancelled from the tray: gone from the store and the login.
        TrayItem("Zruitalarm1")->trigger();
        QCOMPARE(Answer(QMessageBox::Yes),
                 QStringLiteral("Zrušení alarmu: Opravdu chcete zrušit alarm?"));
        QCOMPARE(DismissBoxes(), QStringLiteral("Zrušení alarmu: Alarm byl zrušen."));
        QVERIFY(!Stored().AlarmActive);
        QVERIFY(!LoginEntry());

        // A delay alarm is never kept, and it replaces a kept one for good.
        Arm(true, 3600);
        QVERIFY(Stored().AlarmActive);
        Arm(false, 600);
        QVERIFY(f->alarm.AlarmActive);
        QVERIFY(!Stored().AlarmActive);
        QVERIFY(!LoginEntry());

        // The shown warning is kept; the fired alarm is gone.
        auto warned = Fields(true, 60, vecernice::aeMessage, f->clock.Now());
        warned.CheckBox2 = true;
        warned.Edit8 = "30";
        QVERIFY(!f->shell().Commands().ArmFromCommandLine(warned));
        QVERIFY(Stored().WarningPending);
        f->clock.AdvanceSeconds(30);
        f->shell().Timer1Timer();
        QVERIFY(!f->alarm.WarningPending);
        QVERIFY(Stored().AlarmActive);
        QVERIFY(!Stored().WarningPending);
        f->clock.AdvanceSeconds(30);
        f->shell().Timer1Timer();
        QVERIFY(!f->alarm.AlarmActive);
        QVERIFY(!Stored().AlarmActive);
        QVERIFY(!LoginEntry());
        QCOMPARE(f->terminated->count(), 0);
    }

    // A store that cannot be written at a change shows nothing then; the
    // close tells it, as it always did.
    void aFailedWriteIsToldOnlyByTheClose() {
        // More text than a store holds.
        auto fields = Fields(true, 3600, vecernice::aeMessage, f->clock.Now());
        fields.Edit7.assign(vecernice::MaxKeyStoreTextUnits + 1, 'x');
        QVERIFY(!f->shell().Commands().ArmFromCommandLine(fields));
        QVERIFY(f->alarm.AlarmActive);
        QVERIFY(!Stored().AlarmActive);
        QCOMPARE(OpenBox(), nullptr);
        TrayItem("Konec1")->trigger();
        QVERIFY2(DismissBoxes().contains("Failed to set data for 'Alarm'"),
                 "the close reports the store");
    }

    void theCancelItemFollowsTheAlarm() {
        QVERIFY(!TrayItem("Zruitalarm1")->isVisible());
        Arm(false, 2);
        QVERIFY(TrayItem("Zruitalarm1")->isVisible());
        f->clock.AdvanceSeconds(2);
        f->shell().Timer1Timer();
        QVERIFY(!TrayItem("Zruitalarm1")->isVisible());
        (void)DismissBoxes();
    }

    // "Ano" cancels only the alarm it asked about: fired or replaced while
    // the question was open, nothing is cancelled and nothing is said.
    void yesCancelsOnlyTheAlarmItAskedAbout_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("fired meanwhile") << false;
        QTest::newRow("replaced meanwhile") << true;
    }
    void yesCancelsOnlyTheAlarmItAskedAbout() {
        QFETCH(bool, replaced);
        Arm(false, 60);
        TrayItem("Zruitalarm1")->trigger();
        QVERIFY(OpenBox());
        if (replaced) {
            Arm(true, 3600);
        } else {
            f->clock.AdvanceSeconds(60);
            f->shell().Timer1Timer();
        }
        const bool armedBefore = f->alarm.AlarmActive;
        QCOMPARE(Answer(QMessageBox::Yes),
                 QStringLiteral("Zrušení alarmu: Opravdu chcete zrušit alarm?"));
        QCOMPARE(f->alarm.AlarmActive, armedBefore);
        QVERIFY(!DismissBoxes().contains("Alarm byl zrušen."));
    }

    // A new alarm closes the old one's warning dialog and the cancel question
    // over it; the new alarm's own warning then comes as any warning does.
    void aNewAlarmClosesTheOldAlarmsWarning() {
        auto warned = Fields(false, 60, vecernice::aePowerOff, f->clock.Now());
        warned.CheckBox2 = true;
        warned.Edit8 = "30";
        QVERIFY(!f->shell().Commands().ArmFromCommandLine(warned));
        f->clock.AdvanceSeconds(30);
        f->shell().Timer1Timer();
        QVERIFY(f->form2().isVisible());
        QSignalSpy showings(&f->form2(), &vecernice::TForm2::showing);
        f->form2().findChild<QPushButton*>("BitBtn2")->click();
        QVERIFY(OpenBox());

        auto next = Fields(false, 120, vecernice::aeMessage, f->clock.Now());
        next.CheckBox2 = true;
        next.Edit8 = "50";
        QVERIFY(!f->shell().Commands().ArmFromCommandLine(next));
        QCOMPARE(OpenBox(), nullptr);
        QVERIFY(!f->form2().isVisible());
        QVERIFY(f->alarm.AlarmActive);
        QCOMPARE(f->alarm.EventKind, vecernice::aeMessage);

        f->clock.AdvanceSeconds(70);
        f->shell().Timer1Timer();
        QVERIFY(f->form2().isVisible());
        QCOMPARE(showings.count(), 1);
        QVERIFY(f->form2().findChild<QLabel*>("Label1")->text().endsWith("vyprší čas alarmu"));
    }

    // The desktop's own manager gets the inhibition it honours while a power
    // action is armed, and has it back at cancel and at firing.
    void aPowerActionHoldsTheDesktopsInhibition() {
        f->desktopPower.running.gnomeSession = true;
        Arm(false, 60, vecernice::aePowerOff);
        QCOMPARE(f->desktopPower.calls.size(), size_t(1));
        QVERIFY(f->desktopPower.calls[0].rfind("gnome cz.vecernice.Vecernice Naplánováno vypnutí",
                                               0) == 0);
        // A message needs no one awake.
        Arm(false, 60, vecernice::aeMessage);
        QCOMPARE(f->desktopPower.calls.size(), size_t(2));
        QVERIFY(f->desktopPower.calls[1].rfind("release gnome", 0) == 0);
        Arm(false, 1, vecernice::aeStandby);
        QCOMPARE(f->desktopPower.calls.size(), size_t(3));
        f->clock.AdvanceSeconds(1);
        f->shell().Timer1Timer();
        // Let go at firing, before the program's own standby is asked for.
        QCOMPARE(f->desktopPower.calls.size(), size_t(4));
        QVERIFY(f->desktopPower.calls[3].rfind("release gnome", 0) == 0);
        QVERIFY(f->power.requests.isEmpty());
    }

    // A "no" from the system is told, then the program goes on as it was: a
    // tray command leaves the armed alarm armed and the window where it was.
    void aRefusedTrayCommandLeavesTheProgramAsItWas_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("tray");
        QTest::newRow("shown") << "shown" << true;
        QTest::newRow("in the tray") << "hidden" << true;
        QTest::newRow("shown, no tray") << "shown" << false;
        QTest::newRow("minimised, no tray") << "minimised" << false;
    }
    void aRefusedTrayCommandLeavesTheProgramAsItWas() {
        QFETCH(QString, window);
        QFETCH(bool, tray);
        f->areas.SetXEmbedTray(tray);
        Arm(false, 3600);
        if (window == QLatin1String("shown"))
            TrayItem("Obnovit1")->trigger();
        QTRY_COMPARE(f->MainFormShown(), window == QLatin1String("shown"));
        QCOMPARE(f->form1().isMinimized(), window == QLatin1String("minimised"));
        const QString caption = TrayItem("Obnovit1")->text();

        TrayItem("Vypnoutpota1")->trigger();
        QVERIFY(f->power.AnswerNext()); // not found
        QVERIFY(f->power.AnswerNext()); // the request, unanswered
        QCOMPARE(f->power.requests, QStringList{"PowerOff"});
        QCOMPARE(DismissBoxes(),
                 QStringLiteral("Vypnutí počítače: Vypnutí počítače se nezdařilo. Systémová "
                                "služba pro správu napájení není dostupná."));
        QCOMPARE(f->terminated->count(), 0);
        QVERIFY(f->alarm.AlarmActive);
        QVERIFY(Stored().AlarmActive == false); // a delay alarm is never kept
        QTRY_COMPARE(f->MainFormShown(), window == QLatin1String("shown"));
        QCOMPARE(f->form1().isMinimized(), window != QLatin1String("shown") && !tray);
        QCOMPARE(TrayItem("Obnovit1")->text(), caption);
    }

    // An alarm whose own action was refused stays disarmed, in the store too.
    void anAlarmsRefusedActionLeavesItDisarmed() {
        Arm(true, 1, vecernice::aeRestart);
        QVERIFY(Stored().AlarmActive);
        f->clock.AdvanceSeconds(1);
        f->shell().Timer1Timer();
        QVERIFY(f->power.AnswerNext());
        QVERIFY(f->power.AnswerNext());
        QCOMPARE(f->power.requests, QStringList{"Reboot"});
        QVERIFY(DismissBoxes().contains("se nezdařilo"));
        QCOMPARE(f->terminated->count(), 0);
        QVERIFY(!f->alarm.AlarmActive);
        QVERIFY(!Stored().AlarmActive);
        QVERIFY(!LoginEntry());
    }

    // Hibernation with no power service is told as the refusal it amounts to.
    void hibernationWithoutAServiceIsTold() {
        TrayItem("Hybernace1")->trigger();
        QVERIFY(f->power.AnswerNext());
        QVERIFY(f->power.requests.isEmpty());
        QCOMPARE(DismissBoxes(),
                 QStringLiteral("Přepnutí do hybernace: Přepnutí do hybernace se nezdařilo. "
                                "Systémová služba pro správu napájení není dostupná."));
        QCOMPARE(f->terminated->count(), 0);
    }
};

QTEST_MAIN(AlarmFollowsTest)
#include "alarm_follows_test.moc"
