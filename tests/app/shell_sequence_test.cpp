// SPDX-License-Identifier: GPL-3.0-or-later
// Random interleavings of what a user and the clock do to the whole program:
// arming through the editor, ticks up to and past the warning and the alarm,
// boxes left open or answered in any order, the warning dialog's ways out,
// every tray command over every modal window, "Konec" and the end of the
// session. After each step the shell's promises are checked: the tray menu
// can open, no modal window is lost or left waiting, an alarm acts at most
// once and never after its cancel, and the program ends with its saves.
//
// The normal run plays a fixed list of seeds. A long run by hand:
//   VECERNICE_SEQUENCES=2000 VECERNICE_SEQUENCE_SEED=1000 VECERNICE_SEQUENCE_STEPS=60
//   ./shell_sequence_test seededSequences
// (the seed and the steps are optional; VECERNICE_SEQUENCE_LOG=1 prints every
// sequence's steps)
// plays that many sequences from consecutive seeds. A failure names its seed
// and its steps; VECERNICE_SEQUENCES=1 VECERNICE_SEQUENCE_SEED=<seed> replays it.
#include "app_fixture.h"

#include "alarm/late_power_action.h"
#include "alarm/vocabulary.h"
#include "common/datetime.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"
#include "support/modal_window.h"
#include "support/open_boxes.h"
#include "windows/oaplikaci.h"
#include "windows/upozorneni.h"
#include "windows/zprava.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

using vecernice::TForm3;
using vecernice::TForm4;
using vecernice::testing::Describe;
using vecernice::testing::InputReaches;
using vecernice::testing::ModalWindow;
using vecernice::testing::OpenBox;

namespace {

// Long enough for any state the event loop owes; reached only by a failure.
constexpr int SettleTimeoutMs = 5000;

// Played in this order, with the same list on each normal run. A seed fixes the numbers
// std::mt19937 yields, but the standard leaves open how std::uniform_int_distribution maps them,
// so another standard library may play other steps for the same seed.
constexpr std::array<unsigned, 20> NormalSeeds = {
    1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584, 4181, 6765, 10946};
// An upper bound: a sequence stops earlier when a step ends the program.
constexpr int NormalSteps = 60;

// A new step needs an entry in StepWeights, or Pick never draws it, and a case in PlayStep, which
// otherwise does nothing and logs nothing. It needs a case in Applies as well if it depends on
// something being open.
enum class Step {
    Arm,           // fill the editor, click "Aktivovat"
    Advance,       // move the clock and tick
    ClickBox,      // click a button of any open box, the top one or one under it
    WarningOk,     // the warning dialog's OK
    WarningZrusit, // its "Zrušit"
    WarningClose,  // its close box
    AboutOk,       // About's OK
    MessageOk,     // the message window's OK
    TrayObnovit,
    TrayCancel,
    TrayPower, // one of the five power commands
    TrayAbout,
    AnswerPower, // the power service answers its oldest question
    TrayKonec,
    EndSession,
};

struct WeightedStep {
    Step step;
    int weight;
};

// Weights count relative to the steps that apply at the moment, not to a fixed total. All fifteen
// add up to 161; with no box, dialog or alarm about, 95 remain, so Arm comes up about one time in
// four. The two steps that end the program weigh 1 each, which lets many sequences run long enough
// to pile up windows.
constexpr std::array<WeightedStep, 15> StepWeights = {{
    {Step::Arm, 24},
    {Step::Advance, 40},
    {Step::ClickBox, 30},
    {Step::WarningOk, 6},
    {Step::WarningZrusit, 6},
    {Step::WarningClose, 6},
    {Step::AboutOk, 4},
    {Step::MessageOk, 4},
    {Step::TrayObnovit, 8},
    {Step::TrayCancel, 10},
    {Step::TrayPower, 5},
    {Step::TrayAbout, 6},
    {Step::AnswerPower, 10},
    {Step::TrayKonec, 1},
    {Step::EndSession, 1},
}};

/// The power request each event kind and tray command makes.
QString RequestOf(int kind) {
    // A message makes no power request and yields a null string. CheckInvariants still counts it
    // under that key, which does no harm, because it looks up only the names of requests that were
    // made.
    switch (kind) {
    case vecernice::aeLogOff:
        return QStringLiteral("TerminateOwnSession");
    case vecernice::aeStandby:
        return QStringLiteral("Suspend");
    case vecernice::aeRestart:
        return QStringLiteral("Reboot");
    case vecernice::aePowerOff:
        return QStringLiteral("PowerOff");
    case vecernice::aeHibernate:
        return QStringLiteral("Hibernate");
    default:
        return {};
    }
}

// Indexed by event kind, so the order must follow the numeric values of the constants that
// RequestOf switches on: index 4 is the power-off item and must be aePowerOff. Index 0 has no tray
// command, and TrayPower draws from 1 to 5.
constexpr std::array<const char*, 6> PowerItems = {
    nullptr,        "Odhlsituivatele1", "Aktivovatspornreim1", "Restartovatpota1",
    "Vypnoutpota1", "Hybernace1"};

/// One accepted "Aktivovat" and what became of it.
struct Arming {
    // Counts accepted armings from 1. A refused or blocked attempt is not recorded, so the next
    // attempt uses the same number again.
    int id = 0;
    int kind = 0;
    // Left empty for the other kinds, although the editor's message field is filled for them too.
    // MessageShown skips empty text, so those armings never count as shown.
    QString text;       // unique per arming, so that the message window tells armings apart
    QString alarmSound; // empty, or a file that does not exist
    QString warningSound;
    // The warning's distance before the alarm in TDateTime units, not in seconds; divide by Second
    // to get seconds. Zero means that no warning is expected.
    double lead = 0;
    // Inferred by Settle: the alarm is no longer active and nobody cancelled it.
    bool fired = false;
    bool released = false; // its action may run: no sound, or its failure box closed
    bool cancelled = false;
    bool warned = false;
    int messagesShown = 0;
};

/// One seeded sequence over a fresh program.
/// Runs `shown` once, when the first window of type Window shows: the
/// program makes its windows when it first needs them.
template <typename Window>
class FirstShow final : public QObject {
public:
    explicit FirstShow(std::function<void(Window&)> shown)
        : shown_(std::move(shown)) {
        // A filter on the application object sees the events of the objects in its thread, so the
        // window need not exist yet. Qt drops the filter when this object is destroyed.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The callback is moved out before it is called. A further Show event, even one raised
        // while the callback runs, finds shown_ empty and is ignored.
        if (event->type() == QEvent::Show && shown_)
            if (auto* window = qobject_cast<Window*>(watched))
                std::exchange(shown_, nullptr)(*window);
        // The base class returns false, so the event still reaches the window; this filter only
        // watches.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Window&)> shown_;
};

// Plays random steps against the program while keeping a small model of its own (armings_,
// shownTexts_, trayRequests_), and reports the first point where the two disagree. Steps update
// the model from what was clicked, Settle from what the program did by itself, and CheckInvariants
// compares. An object is meant for one Run, since the model is not reset.
class Sequence {
public:
    Sequence(unsigned seed, int steps)
        : seed_(seed)
        , steps_(steps)
        , rng_(seed) {}

    /// Plays the sequence; returns what broke, or an empty string.
    QString Run() {
        // The random draws of a sequence all come from rng_, in the order the code makes them.
        // Adding, removing or reordering a draw anywhere changes what each seed plays from that
        // point on, so a seed noted earlier no longer replays the same failure.
        f_ = std::make_unique<AppFixture>();
        f_->power.reachable = Chance(50);
        f_->Create();
        f_->Show();
        if (!f_->form1().isVisible())
            return Fail("the main window did not show");
        // The baseline for CheckInvariants, taken before the first step, when no window of the
        // program can have started a loop of its own.
        loopLevel_ = QThread::currentThread()->loopLevel();
        // Every message the window shows is counted, from its first.
        messageWindow_ = std::make_unique<FirstShow<TForm3>>([this](TForm3& window) {
            // Text set before the window shows is counted by the direct call, later text by
            // textChanged. Without the first, the message that made the window appear would be
            // missed. Using the memo as the connection's context ends the connection with it.
            auto* const memo = window.findChild<QPlainTextEdit*>("Memo1");
            MessageShown(memo->toPlainText());
            QObject::connect(memo, &QPlainTextEdit::textChanged, memo,
                             [this, memo] { MessageShown(memo->toPlainText()); });
        });

        // The order matters: PlayStep checks what must hold at once, Settle lets pending events
        // run and brings the model up to date, and only then can CheckInvariants compare. The step
        // that ends the program still goes through all three before the loop stops.
        for (int i = 0; i < steps_ && f_->terminated->isEmpty(); ++i) {
            if (QString failure = PlayStep(Pick()); !failure.isEmpty())
                return failure;
            if (QString failure = Settle(); !failure.isEmpty())
                return failure;
            if (QString failure = CheckInvariants(); !failure.isEmpty())
                return failure;
        }
        // Running out of steps is a pass without looking for saved files, because nothing has
        // asked the program to save.
        return f_->terminated->isEmpty() ? QString() : CheckEnded();
    }

    [[nodiscard]] const QStringList& Steps() const { return log_; }
    // Counts log lines. ExpectEnd adds a line for each failure box it dismisses, so the number can
    // exceed the steps drawn.
    [[nodiscard]] int StepsPlayed() const { return static_cast<int>(log_.size()); }
    [[nodiscard]] bool Ended() const { return f_ && !f_->terminated->isEmpty(); }

private:
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng_) < percent; }
    // Both ends are included, as Pick relies on when it passes total - 1.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    /// Whether a step can do anything now; the others are not picked.
    bool Applies(Step step) {
        // Pick leaves these steps out while they have nothing to act on, so that draws are not
        // wasted on them. The step methods test for their window again and log "not shown" rather
        // than fail.
        switch (step) {
        case Step::ClickBox:
            return OpenBox() != nullptr;
        case Step::WarningOk:
        case Step::WarningZrusit:
        case Step::WarningClose:
            return Form2Visible();
        case Step::AboutOk:
            return AppFixture::Shown<TForm4>();
        case Step::MessageOk:
            return AppFixture::Shown<TForm3>();
        case Step::TrayCancel:
            return vecernice::testing::TrayItem("Zruitalarm1")->isVisible();
        default:
            return true;
        }
    }

    Step Pick() {
        // A weighted draw over the steps that apply. With nothing open the total is 95; a roll of
        // 30 is not below Arm's 24, becomes 6, and is below Advance's 40, so Advance is picked.
        // Both passes must get the same answers from Applies, so nothing may change the program
        // between them.
        int total = 0;
        for (const auto& w : StepWeights)
            total += Applies(w.step) ? w.weight : 0;
        int roll = Between(0, total - 1);
        for (const auto& w : StepWeights) {
            if (!Applies(w.step))
                continue;
            if (roll < w.weight)
                return w.step;
            roll -= w.weight;
        }
        // Not reached while the total is positive, since the roll is below the sum of the weights
        // walked through.
        return Step::Advance;
    }

    void Log(const QString& what) { log_ << what; }

    QString Fail(const QString& what) const {
        // The message and the joined steps go in through one arg call, so a percent sign in a
        // logged box text is not taken for a placeholder.
        return QStringLiteral("seed %1, step %2: %3\nsteps:\n  %4")
            .arg(seed_)
            .arg(log_.size())
            .arg(what, log_.join(QStringLiteral("\n  ")));
    }

    vecernice::AlarmState& Alarm() { return f_->alarm; }
    // Null until Settle has seen the first warning fall due, so callers go through Form2Visible
    // before they use it.
    vecernice::TForm2* Form2() { return warningMade_ ? &f_->form2() : nullptr; }
    bool Form2Visible() { return Form2() && Form2()->isVisible(); }
    // The last accepted arming, which is the one the program can hold: a new arming replaces the
    // old. The pointer goes stale when Arm appends to the vector, so it must not be kept from one
    // step to the next.
    Arming* Current() { return armings_.empty() ? nullptr : &armings_.back(); }

    void MessageShown(const QString& text) {
        // An emptied memo is no message. Without this return, empty text would match each arming
        // of another kind and count as a message for it.
        if (text.isEmpty())
            return;
        for (Arming& arming : armings_)
            if (arming.text == text)
                ++arming.messagesShown;
        // Texts that match no arming are kept too, so that CheckInvariants can report them.
        shownTexts_ << text;
    }

    QString PlayStep(Step step) {
        switch (step) {
        case Step::Arm:
            return Arm();
        case Step::Advance:
            return Advance();
        case Step::ClickBox:
            return ClickBox();
        case Step::WarningOk:
        case Step::WarningZrusit:
            return ClickWarningButton(step == Step::WarningOk ? "BitBtn1" : "BitBtn2");
        case Step::WarningClose:
            return CloseWarningBox();
        case Step::AboutOk:
            return ClickIfShown(AppFixture::Made<TForm4>(), "About OK");
        case Step::MessageOk:
            return ClickIfShown(AppFixture::Made<TForm3>(), "message window OK");
        case Step::TrayObnovit:
            Log(QStringLiteral("tray Obnovit1 (%1)")
                    .arg(vecernice::testing::TrayItem("Obnovit1")->text()));
            vecernice::testing::TrayItem("Obnovit1")->trigger();
            return {};
        case Step::TrayCancel:
            return TrayCancel();
        case Step::TrayPower:
            return TrayPower();
        case Step::TrayAbout:
            Log(QStringLiteral("tray Oaplikaci1"));
            vecernice::testing::TrayItem("Oaplikaci1")->trigger();
            // Must hold even when a box or another dialog was already open: the window asked for
            // last goes on top.
            if (ModalWindow() != AppFixture::Made<TForm4>())
                return Fail(QStringLiteral("About is not the modal window on top"));
            return {};
        case Step::AnswerPower: {
            // Having nothing to answer is an ordinary outcome. Whether the requests made so far
            // were justified is left to CheckInvariants.
            const bool answered = f_->power.AnswerNext();
            Log(QStringLiteral("power service answers%1").arg(answered ? "" : " (nothing waits)"));
            return {};
        }
        case Step::TrayKonec:
            Log(QStringLiteral("tray Konec1"));
            vecernice::testing::TrayItem("Konec1")->trigger();
            return ExpectEnd(QStringLiteral("Konec"));
        case Step::EndSession:
            Log(QStringLiteral("end of session"));
            // Calls the shell's handler directly, without a signal; the signal's own path is
            // tested by sigtermSavesAndEnds.
            f_->shell().Konec1Click();
            return ExpectEnd(QStringLiteral("the end of the session"));
        }
        return {};
    }

    QString Arm() {
        // The model gets this arming only at the end of the method, after the program has accepted
        // it. Until then everything is drawn, written to the editor and logged, whatever the
        // outcome is expected to be.
        const int id = static_cast<int>(armings_.size()) + 1;
        QString what = QStringLiteral("arm #%1:").arg(id);
        // A user could not click a button of a hidden window. Obnovit1 toggles between hiding and
        // restoring, so it is triggered only when the window is not shown.
        if (!f_->MainFormShown()) {
            vecernice::testing::TrayItem("Obnovit1")->trigger();
            what += QStringLiteral(" (restored)");
        }
        auto* const form = &f_->form1();
        const auto edit = [form](const char* name) {
            return form->findChild<QLineEdit*>(QLatin1String(name));
        };
        const bool atTime = Chance(50);
        // Half of them messages: most other kinds end the program when they act.
        const int kind = Chance(50) ? int(vecernice::aeMessage) : Between(1, 5);
        // In seconds. The shortest, 3, still leaves room for a warning before the alarm.
        const int delay = Between(3, 400);
        // What makes the editor refuse, if anything.
        const int flaw = Chance(85) ? 0 : Between(1, 3);
        Arming arming;
        arming.id = id;
        arming.kind = kind;
        arming.text =
            kind == vecernice::aeMessage ? QStringLiteral("Zpráva %1").arg(id) : QString();

        form->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(atTime ? 0 : 1);
        form->findChild<QComboBox*>("ComboBox2")->setCurrentIndex(kind);
        edit("Edit7")->setText(QStringLiteral("Zpráva %1").arg(id));
        int leadSeconds = 0;
        const bool warn = Chance(60);
        form->findChild<QCheckBox*>("CheckBox2")->setChecked(warn);
        if (warn) {
            // The lead must stay below the delay, or a valid arming would be refused by chance.
            // With a delay of 100 s, a lead of 2 minutes (120 s) becomes 59 s; with a delay of 10
            // s, a lead of 30 s becomes 9 s.
            bool minutes = Chance(30);
            int count = minutes ? Between(1, 3) : Between(1, 59);
            // A lead beyond the alarm is a flaw of its own, below.
            if ((minutes ? count * 60 : count) >= delay) {
                minutes = false;
                count = std::min(59, delay - 1);
            }
            leadSeconds = minutes ? count * 60 : count;
            auto* const units = form->findChild<QComboBox*>("ComboBox3");
            units->setCurrentIndex(minutes ? 1 : 0);
            // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made
            // by the user, so it is emitted here as if the user had picked the unit.
            Q_EMIT units->activated(units->currentIndex());
            edit("Edit8")->setText(QString::number(count));
        }
        arming.lead = leadSeconds * Second;
        const bool alarmSound = Chance(25);
        form->findChild<QCheckBox*>("CheckBox3")->setChecked(alarmSound);
        if (alarmSound)
            arming.alarmSound = QStringLiteral("/nonexistent/alarm-%1.wav").arg(id);
        edit("Edit9")->setText(arming.alarmSound);
        // Drawn and written to the editor even without a warning, but remembered in the arming
        // only with one: a warning that never comes cannot fail to play its sound, and Settle
        // would wait in vain for the box.
        const bool warningSound = Chance(30);
        form->findChild<QCheckBox*>("CheckBox4")->setChecked(warningSound);
        if (warningSound && warn)
            arming.warningSound = QStringLiteral("/nonexistent/warning-%1.wav").arg(id);
        edit("Edit10")->setText(warningSound ? QStringLiteral("/nonexistent/warning-%1.wav").arg(id)
                                             : QString());

        // Read once, so that the fields and the expected alarm time start from the same moment.
        const vecernice::TDateTime now = f_->clock.Now();
        const vecernice::TDateTime expected = now + delay * Second;
        // Flaw 3: a clock time a minute ago, or a timer of 0:00:00 under a lead.
        const vecernice::TDateTime fieldsMoment = flaw == 3 ? now - 60 * Second : expected;
        if (atTime) {
            const auto date = vecernice::DecodeDate(fieldsMoment);
            const auto time = vecernice::DecodeTime(fieldsMoment);
            edit("Edit1")->setText(QString::number(time.hour));
            edit("Edit2")->setText(QString::number(time.minute));
            edit("Edit3")->setText(QString::number(time.second));
            edit("Edit4")->setText(QString::number(date.day));
            edit("Edit5")->setText(QString::number(date.month));
            edit("Edit6")->setText(QString::number(date.year));
        } else {
            // Splits the delay into hours, minutes and seconds: 400 s gives 0, 6 and 40.
            const int fieldsDelay = flaw == 3 ? 0 : delay;
            edit("Edit1")->setText(QString::number(fieldsDelay / 3600));
            edit("Edit2")->setText(QString::number(fieldsDelay / 60 % 60));
            edit("Edit3")->setText(QString::number(fieldsDelay % 60));
            // Overrides whatever warning was drawn above: a lead of 5 s does not fit into a delay
            // of zero.
            if (flaw == 3) {
                form->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
                auto* const units = form->findChild<QComboBox*>("ComboBox3");
                units->setCurrentIndex(0);
                Q_EMIT units->activated(0);
                edit("Edit8")->setText(QStringLiteral("5"));
            }
        }
        if (flaw == 1)
            edit("Edit1")->setText(QStringLiteral("25"));
        // Like the other flaws, this is written over valid values, so that a single thing is wrong
        // with the input. Here the warning is switched on with its count left blank.
        if (flaw == 2) {
            form->findChild<QCheckBox*>("CheckBox2")->setChecked(true);
            edit("Edit8")->setText(QString());
        }
        // Delay and lead are the values drawn, not always those in the fields; the flaw number at
        // the end tells when something was written over them.
        what += QStringLiteral(" %1 in %2 s, kind %3, lead %4 s%5%6%7")
                    .arg(atTime ? "clock" : "timer")
                    .arg(delay)
                    .arg(kind)
                    .arg(leadSeconds)
                    .arg(arming.alarmSound.isEmpty() ? "" : ", missing alarm sound")
                    .arg(arming.warningSound.isEmpty() ? "" : ", missing warning sound")
                    .arg(flaw ? QStringLiteral(", flaw %1").arg(flaw) : QString());

        // Recorded before the click, because a modal window decides what to expect. If there is
        // one, the click must leave the alarm and that window as they were, whether or not the
        // input has a flaw.
        QWidget* const modalBefore = ModalWindow();
        const bool activeBefore = Alarm().AlarmActive;
        const vecernice::TDateTime timeBefore = Alarm().AlarmTime;
        if (modalBefore)
            what += QStringLiteral(" under ") + modalBefore->metaObject()->className();
        Log(what);
        // mouseClick sends mouse events, which a modal window can hold back. The button's click()
        // would bypass that and prove nothing about modality.
        QTest::mouseClick(form->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);

        if (modalBefore) {
            if (Alarm().AlarmActive != activeBefore || Alarm().AlarmTime != timeBefore ||
                ModalWindow() != modalBefore)
                return Fail(QStringLiteral("a click on \"Aktivovat\" went through a modal window"));
            return {};
        }
        // Comes after the modal case, since a click that is held back shows no warning box of its
        // own.
        if (flaw) {
            QMessageBox* const box = OpenBox();
            if (!box || box->icon() != QMessageBox::Warning)
                return Fail(QStringLiteral("a refused arming shows no warning box"));
            return {};
        }
        // The moment goes through the fields and back into a fraction of a day, so the comparison
        // allows a hundredth of a second for rounding.
        if (!Alarm().AlarmActive || std::abs(Alarm().AlarmTime - expected) > 0.01 * Second)
            return Fail(QStringLiteral("a valid arming did not arm the alarm (box: %1)")
                            .arg(OpenBox() ? Describe(*OpenBox()) : QStringLiteral("none")));
        // The one armed before is replaced and can no longer fire.
        armings_.push_back(arming);
        return {};
    }

    QString Advance() {
        QString what = QStringLiteral("advance");
        double seconds = Between(1, 20);
        // With an alarm armed, four draws in five aim at its edges. For an alarm in 100 s with a
        // lead of 30 s the warning is 70 s away: case 0 moves 69 s, just short of it, case 1
        // exactly 70 s, case 2 100 s, and case 3 from 101 to 190 s, which reaches both sides of
        // the minute after which a power action counts as missed. The fifth draw, and a case whose
        // moment has passed, keep the 1 to 20 s drawn first.
        if (const Arming* armed = Current(); armed && Alarm().AlarmActive) {
            const double toAlarm = (Alarm().AlarmTime - f_->clock.Now()) / Second;
            const double toWarning = toAlarm - armed->lead / Second;
            switch (Between(0, 4)) {
            case 0:
                if (toWarning > 1)
                    seconds = std::floor(toWarning - 0.5);
                break;
            case 1:
                if (toWarning > 0)
                    seconds = toWarning;
                break;
            case 2:
                seconds = std::max(0.0, toAlarm);
                break;
            case 3:
                seconds = std::max(0.0, toAlarm) + Between(1, 90);
                break;
            default:
                break;
            }
        }
        Log(what + QStringLiteral(" %1 s and tick").arg(seconds, 0, 'f', 3));
        f_->clock.AdvanceSeconds(seconds);
        f_->shell().Timer1Timer();
        // Firing must clear AlarmActive within the tick itself. If rounding leaves the clock a
        // hair before the alarm, nothing is demanded yet.
        if (Alarm().AlarmActive && f_->clock.Now() >= Alarm().AlarmTime)
            return Fail(QStringLiteral("a tick at the alarm moment did not fire it"));
        return {};
    }

    /// Clicks a button of a random open box. Only the box on top takes the click.
    QString ClickBox() {
        std::vector<QMessageBox*> boxes;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                boxes.push_back(box);
        if (boxes.empty()) {
            Log(QStringLiteral("click a box (none open)"));
            return {};
        }
        // The click may delete the box, so it is held through a QPointer; a null pointer
        // afterwards counts as closed.
        QPointer<QMessageBox> box =
            boxes[static_cast<std::size_t>(Between(0, int(boxes.size()) - 1))];
        std::vector<QAbstractButton*> buttons;
        for (auto button : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No})
            if (QAbstractButton* b = box->button(button))
                buttons.push_back(b);
        QAbstractButton* const button =
            buttons[static_cast<std::size_t>(Between(0, int(buttons.size()) - 1))];
        // The text, the position on top and the alarm's state are all read before the click, as
        // none of them can be relied on after it.
        const QString shown = Describe(*box);
        const bool onTop = box == OpenBox();
        Log(QStringLiteral("click \"%1\" on %2box \"%3\"")
                .arg(button->text(), onTop ? "" : "covered ", shown));
        const bool wasActive = Alarm().AlarmActive;
        // For a box without a Yes button the right side is null, which the clicked button never
        // is, so this is false there.
        const bool yes = button == box->button(QMessageBox::Yes);
        QTest::mouseClick(button, Qt::LeftButton);
        const bool closed = !box || !box->isVisible();
        // The two must agree: the box on top closes, and a covered one stays open.
        if (closed != onTop)
            return Fail(onTop ? QStringLiteral("the box on top did not close on a click")
                              : QStringLiteral("a box under another one took a click"));
        if (!closed)
            return {};
        const bool cancelQuestion = shown.endsWith(QStringLiteral("Opravdu chcete zrušit alarm?"));
        // An alarm that was already gone when the answer came is not marked as cancelled. The
        // question can stay open while the alarm fires, and marking it then would make its message
        // look out of turn.
        if (yes && wasActive && cancelQuestion) {
            if (Alarm().AlarmActive)
                return Fail(QStringLiteral("\"Ano\" to the cancel question left the alarm armed"));
            Current()->cancelled = true;
        }
        // The warning dialog whose "Zrušit" asked waits for the answer, then closes.
        if (cancelQuestion && std::exchange(warningAskedCancel_, false) && Form2Visible())
            return Fail(QStringLiteral("the warning dialog stayed open after the answer to its "
                                       "\"Zrušit\""));
        if (shown.startsWith(QStringLiteral("Nelze přehrát soubor: "))) {
            // Searches all armings and not just the current one, because a failure box can stay
            // open while a newer alarm is armed.
            for (Arming& arming : armings_)
                if (!arming.alarmSound.isEmpty() && shown.contains(arming.alarmSound + '!')) {
                    // Settle marks the alarm as fired right after the step that fired it, so the
                    // mark is already there when a later step clicks the box.
                    if (!arming.fired || arming.released)
                        return Fail(QStringLiteral("a sound failure box for an alarm that did not "
                                                   "fire, or came twice"));
                    // From here on CheckInvariants accepts this alarm's message or power request.
                    // One that came while the box was still open would have been reported.
                    arming.released = true;
                    if (arming.kind == vecernice::aeMessage && arming.messagesShown != 1)
                        return Fail(QStringLiteral("closing the sound failure box did not show "
                                                   "the message"));
                }
        }
        return {};
    }

    QString ClickWarningButton(const char* name) {
        if (!Form2Visible()) {
            Log(QStringLiteral("warning dialog %1 (not shown)").arg(name));
            return {};
        }
        // Taken before the click, since the click itself can close the dialog or put a question
        // over it.
        const bool covered = !InputReaches(Form2());
        Log(QStringLiteral("warning dialog %1%2").arg(name, covered ? " (covered)" : ""));
        const bool zrusit = QLatin1String(name) == QLatin1String("BitBtn2");
        QTest::mouseClick(Form2()->findChild<QPushButton*>(name), Qt::LeftButton);
        if (covered)
            return Form2()->isVisible() ? QString()
                                        : Fail(QStringLiteral("the covered warning dialog took a "
                                                              "click"));
        if (!zrusit)
            return Form2()->isVisible() ? Fail(QStringLiteral("the warning dialog stayed open "
                                                              "after a click"))
                                        : QString();
        if (!(OpenBox() && OpenBox()->text() == QStringLiteral("Opravdu chcete zrušit alarm?")))
            return Fail(QStringLiteral("\"Zrušit\" did not ask whether to cancel"));
        // "Zrušit" leaves the dialog under its question until it is answered.
        if (!Form2()->isVisible() || InputReaches(Form2()))
            return Fail(QStringLiteral("the warning dialog did not wait under the question of its "
                                       "\"Zrušit\""));
        // Read and cleared by ClickBox when a cancel question is answered. Either answer must then
        // close the dialog.
        warningAskedCancel_ = true;
        return {};
    }

    /// The close box: the window system's close, which a modal window over
    /// the dialog holds back.
    QString CloseWarningBox() {
        if (!Form2Visible()) {
            Log(QStringLiteral("warning dialog close box (not shown)"));
            return {};
        }
        const bool covered = !InputReaches(Form2());
        Log(QStringLiteral("warning dialog close box%1").arg(covered ? " (covered)" : ""));
        if (covered)
            return {};
        // close() acts on the dialog directly and is not held back by the program's modal windows,
        // which is why the covered case returns before it.
        Form2()->close();
        if (Form2()->isVisible())
            return Fail(QStringLiteral("the close box left the warning dialog open"));
        return {};
    }

    QString ClickIfShown(QWidget* made, const QString& what) {
        if (!made || !made->isVisible()) {
            Log(what + QStringLiteral(" (not shown)"));
            return {};
        }
        QWidget& window = *made;
        const bool covered = !InputReaches(&window);
        Log(what + (covered ? QStringLiteral(" (covered)") : QString()));
        QTest::mouseClick(window.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        // Being covered and still being visible must go together: a covered window stays, an
        // uncovered one closes.
        if (covered != window.isVisible())
            return Fail(covered ? what + QStringLiteral(" went through a modal window")
                                : what + QStringLiteral(" left its window open"));
        return {};
    }

    QString TrayCancel() {
        if (!vecernice::testing::TrayItem("Zruitalarm1")->isVisible()) {
            Log(QStringLiteral("tray Zruitalarm1 (hidden)"));
            return {};
        }
        Log(QStringLiteral("tray Zruitalarm1"));
        vecernice::testing::TrayItem("Zruitalarm1")->trigger();
        // The alarm is not cancelled yet. It is marked so when ClickBox answers this question with
        // Yes.
        if (!OpenBox() || OpenBox()->text() != QStringLiteral("Opravdu chcete zrušit alarm?"))
            return Fail(QStringLiteral("the cancel command did not ask"));
        return {};
    }

    QString TrayPower() {
        const int kind = Between(1, 5);
        Log(QStringLiteral("tray %1").arg(PowerItems[static_cast<std::size_t>(kind)]));
        // Counted when the command is given, not when the request reaches the service. The count
        // is therefore an upper limit, and a service that cannot be reached leaves it unused.
        ++trayRequests_[RequestOf(kind)];
        vecernice::testing::PopupMenu1()
            ->findChild<QAction*>(PowerItems[static_cast<std::size_t>(kind)])
            ->trigger();
        return {};
    }

    /// "Konec" and the session's end: the program ends once the close
    /// handling's failure boxes, if any, are dismissed.
    QString ExpectEnd(const QString& what) {
        // Dismisses at most four boxes, and only those with the Critical icon. Another kind of box
        // on top, or failures without end, leave the loop and are reported as a program that did
        // not end.
        for (int box = 0; box < 4 && f_->terminated->isEmpty(); ++box) {
            QMessageBox* const open = OpenBox();
            if (!open || open->icon() != QMessageBox::Critical)
                break;
            Log(QStringLiteral("dismiss \"%1\"").arg(Describe(*open)));
            open->button(QMessageBox::Ok)->click();
        }
        if (f_->terminated->isEmpty())
            return Fail(what + QStringLiteral(" did not end the program"));
        return {};
    }

    /// Waits for what the event loop owes the last step: a fired alarm's
    /// sound failure box, the warning sound's failure box.
    QString Settle() {
        QCoreApplication::processEvents();
        Arming* const armed = Current();
        if (!armed)
            return {};
        const bool active = Alarm().AlarmActive;
        // ClickBox has already set cancelled by now, so an alarm the user cancelled is not taken
        // for one that fired. The fired mark keeps this block to one run per arming.
        if (!armed->fired && !armed->cancelled && !active) {
            armed->fired = true;
            if (vecernice::IsMissedPowerAction(armed->kind, Alarm().AlarmTime, f_->clock.Now())) {
                // Found more than a minute late: told, never carried out, and
                // nothing sounds for it.
            } else if (armed->alarmSound.isEmpty()) {
                // Without a sound nothing holds the action up. With one, the arming stays
                // unreleased until ClickBox closes its failure box.
                armed->released = true;
            } else if (!WaitForBox(armed->alarmSound + '!')) {
                return Fail(
                    QStringLiteral("no \"Nelze přehrát soubor\" box after the alarm fired"));
            }
            // Covers message alarms without a sound; ClickBox makes the same check for those with
            // one.
            if (armed->kind == vecernice::aeMessage && armed->released && armed->messagesShown != 1)
                return Fail(QStringLiteral("the fired message alarm showed its message %1 times")
                                .arg(armed->messagesShown));
        }
        // Asks for an active alarm, because one tick can jump past both the warning and the alarm,
        // and then no warning dialog is due. WarningPending stays false after the warning, so
        // warned limits the check to once per arming.
        if (active && !armed->warned && armed->lead > 0 && !Alarm().WarningPending) {
            armed->warned = true;
            // Must come before Form2Visible, which answers false as long as this is not set.
            warningMade_ = true;
            if (!Form2Visible())
                return Fail(QStringLiteral("the warning was due but its dialog is not shown"));
            if (!armed->warningSound.isEmpty() &&
                !WaitForBox(QStringLiteral("Soubor ") + armed->warningSound))
                return Fail(QStringLiteral("no \"Soubor neexistuje\" box for the warning sound"));
        }
        return {};
    }

    bool WaitForBox(const QString& text) {
        // Keeps the event loop running while it polls, so the box can appear meanwhile. All
        // visible boxes are searched, since the awaited one may lie under another.
        return QTest::qWaitFor(
            [&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(window);
                        box && box->isVisible() && box->text().contains(text))
                        return true;
                return false;
            },
            SettleTimeoutMs);
    }

    QString CheckInvariants() {
        if (QApplication::activeModalWidget())
            return Fail(QStringLiteral("a Qt application-modal window blocks the tray: %1")
                            .arg(QApplication::activeModalWidget()->metaObject()->className()));
        for (QAction* action : vecernice::testing::PopupMenu1()->actions())
            // A hidden action counts as disabled.
            if (action->isVisible() && !action->isEnabled())
                return Fail(QStringLiteral("tray item %1 disabled").arg(action->objectName()));
        // Each nested loop raises the level, as a dialog run with exec() would. The program's
        // windows must be modal without one, or the step that opened them would not return.
        if (QThread::currentThread()->loopLevel() != loopLevel_)
            return Fail(QStringLiteral("an event loop is left running"));
        if (QWidget* modal = ModalWindow(); modal && !modal->isVisible())
            return Fail(QStringLiteral("the modal window is hidden"));
        // Every box and modal dialog on the screen is the modal window or under it.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The message window is not in this list, so it may be shown with nothing modal.
            const bool modalKind = qobject_cast<QMessageBox*>(window) || window == Form2() ||
                                   window == AppFixture::Made<TForm4>();
            if (modalKind && window->isVisible() && !ModalWindow())
                return Fail(QStringLiteral("%1 is shown but nothing is modal")
                                .arg(window->metaObject()->className()));
        }
        if (Form2Visible() && !Alarm().AlarmActive)
            return Fail(QStringLiteral("the warning dialog is shown with no alarm armed"));
        if (vecernice::testing::TrayItem("Zruitalarm1")->isVisible() != Alarm().AlarmActive)
            return Fail(QStringLiteral("the tray's cancel item disagrees with the alarm"));
        for (const QString& text : shownTexts_) {
            const auto it = std::find_if(armings_.begin(), armings_.end(),
                                         [&](const Arming& a) { return a.text == text; });
            // A message must belong to a known arming that has fired, is past its sound failure
            // box, was not cancelled and was shown no more than once.
            if (it == armings_.end() || !it->released || it->cancelled || it->messagesShown > 1)
                return Fail(QStringLiteral("message \"%1\" shown out of turn (%2 times)")
                                .arg(text)
                                .arg(it == armings_.end() ? 0 : it->messagesShown));
        }
        // Each power request comes from a tray command or a fired alarm whose
        // sound has been dealt with.
        std::map<QString, int> released;
        // Counts the alarms entitled to each request. With one tray power-off and one released
        // power-off alarm, two PowerOff requests are accepted and a third is a failure. Fewer are
        // fine, as the service may be unreachable or not have answered yet.
        for (const Arming& arming : armings_)
            if (arming.released && !arming.cancelled)
                ++released[RequestOf(arming.kind)];
        for (const QString& request : f_->power.requests)
            if (f_->power.requests.count(request) > trayRequests_[request] + released[request])
                return Fail(QStringLiteral("power request %1 made %2 times, for %3 tray commands "
                                           "and %4 alarms ready to act")
                                .arg(request)
                                .arg(f_->power.requests.count(request))
                                .arg(trayRequests_[request])
                                .arg(released[request]));
        return {};
    }

    QString CheckEnded() {
        if (f_->terminated->count() != 1)
            return Fail(QStringLiteral("the program was told to end %1 times")
                            .arg(f_->terminated->count()));
        // Checks only that the files exist; what they contain is compared in shell_commands_test.
        for (const char* file : {vecernice::RegistryFileName, vecernice::ColourFileName})
            if (!QFile::exists(f_->ConfigFolder() + '/' + QLatin1String(file)))
                return Fail(QStringLiteral("the program ended without saving %1").arg(file));
        return {};
    }

    const unsigned seed_;
    const int steps_;
    std::mt19937 rng_;
    std::unique_ptr<AppFixture> f_;
    // Declared after f_, so it is destroyed first and its event filter is gone before the program
    // is taken down.
    std::unique_ptr<FirstShow<TForm3>> messageWindow_;
    int loopLevel_ = 0;
    QStringList log_;
    // Accepted armings, oldest first. Entries are not removed, because a replaced alarm may still
    // have a failure box open.
    std::vector<Arming> armings_;
    QStringList shownTexts_;
    std::map<QString, int> trayRequests_;
    // The warning dialog is only asked for once the program has made it.
    bool warningMade_ = false;
    /// The warning dialog's "Zrušit" asked the cancel question now open.
    bool warningAskedCancel_ = false;
};

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    // A value that is not a number is treated like an unset variable.
    return ok ? value : fallback;
}

} // namespace

class ShellSequenceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seededSequences() {
        std::vector<unsigned> seeds(NormalSeeds.begin(), NormalSeeds.end());
        // A count of zero or less, or none, keeps the fixed seeds, and the seed variable is then
        // ignored. A count of 3 with the seed 1000 plays 1000, 1001 and 1002.
        if (const int count = EnvInt("VECERNICE_SEQUENCES", 0); count > 0) {
            const auto first = static_cast<unsigned>(EnvInt("VECERNICE_SEQUENCE_SEED", 1000));
            seeds.clear();
            for (int i = 0; i < count; ++i)
                seeds.push_back(first + static_cast<unsigned>(i));
        }
        // Applies to the fixed seeds as well. A failure found with another number of steps may
        // need the same number to replay, as it can lie beyond step 60.
        const int steps = EnvInt("VECERNICE_SEQUENCE_STEPS", NormalSteps);
        int played = 0, ended = 0;
        for (const unsigned seed : seeds) {
            // Made anew for each seed, so one program is gone before the next one starts.
            Sequence sequence(seed, steps);
            const QString failure = sequence.Run();
            // Returns from the test at the first failure, so later seeds are not played. The
            // failure text already carries the steps, which is why the log below is needed only
            // for sequences that pass.
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            if (qEnvironmentVariableIsSet("VECERNICE_SEQUENCE_LOG"))
                qInfo("seed %u:\n  %s", seed, qPrintable(sequence.Steps().join("\n  ")));
            played += sequence.StepsPlayed();
            ended += sequence.Ended() ? 1 : 0;
        }
        qInfo("%zu sequences, %d steps, %d ended the program", seeds.size(), played, ended);
    }
};

// Supplies main() with the QApplication whose events FirstShow filters. The moc output is included
// below because the test class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ShellSequenceTest)
#include "shell_sequence_test.moc"
