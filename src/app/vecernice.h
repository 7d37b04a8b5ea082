#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"
#include "calendar/name_list.h"
#include "common/clock.h"
#include "editor/field_table.h"
#include "storage/colour.h"
#include "windows/lazy_window.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}
namespace vecernice {
class AlarmSound;
class NumericField;
class PowerActions;
class PowerBackend;
} // namespace vecernice
class QMessageBox;
class QtNumericField;
namespace vecernice {
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TrayIcon;
class WarningSound;
} // namespace vecernice

/// The main window "Vecernice": the alarm editor, the clock and name-day line,
/// the owner of the alarm state and the host of the 500 ms alarm tick. It
/// wires widgets to the core rules and backends and holds no rules itself.
class TForm1 final : public QWidget, public vecernice::AlarmHost {
    Q_OBJECT

public:
    /// FormCreate: builds the window from its form, draws the clock line,
    /// sets AlarmTime to now and starts Timer1. The secondary windows are made
    /// when first needed, the tray icon appears once this window is drawn.
    TForm1(const vecernice::Clock& clock, vecernice::PowerBackend& power,
           QWidget* parent = nullptr);
    ~TForm1() override;

    /// The secondary windows: the warning dialog, the message window, About
    /// and the alarm information; each is made the first time it is asked for.
    [[nodiscard]] vecernice::TForm2& Form2();
    [[nodiscard]] vecernice::TForm3& Form3();
    [[nodiscard]] vecernice::TForm4& Form4();
    [[nodiscard]] vecernice::TForm5& Form5();

    /// The one alarm; plain fields, read and written directly.
    [[nodiscard]] vecernice::AlarmState& Alarm() { return alarm_; }
    /// The tray icon ikona with its menu PopupMenu1.
    [[nodiscard]] vecernice::TrayIcon& ikona() { return *ikona_; }
    /// Whether the first-show work is still to be done (the tag of "Konec").
    [[nodiscard]] bool FirstShowPending() const;

    // Handlers of the window, its buttons and the tray menu.
    void FormShow();
    void FormClose();
    [[nodiscard]] bool FormCloseQuery();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Konec1Click();
    void Obnovit1Click();
    void Oaplikaci1Click();
    void Zruitalarm1Click();
    void ikonaClick();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    /// Runs the close handling and ends the program: the session is ending.
    void EndSession();

    /// Takes the main window off the screen and the task bar into the tray;
    /// without a tray it is minimised instead, so that it stays reachable.
    void HideMainForm();
    /// Shows the main window, restored and in front.
    void ShowMainForm();
    /// True while the main window is shown (neither hidden nor minimised).
    [[nodiscard]] bool MainFormShown() const;
    /// The colour scheme: the main window's background colour.
    [[nodiscard]] vecernice::Colour Colour() const { return colour_; }

Q_SIGNALS:
    /// The program is to end: the application leaves its event loop.
    void terminateRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // AlarmHost: what the tick and the cancel command reach.
    void UpdateClockLine() override;
    void UpdateNameDayBannerOnTick() override;
    void DrawClockLine();
    /// The tick's rewrite of the banner, which keeps it right past midnight.
    void UpdateNameDayBanner();
    void CloseWarningDialog() override;
    void SetCancelItemVisible(bool visible) override;
    void PlayAlarmSound(const std::string& path, std::function<void()> then) override;
    void ShowMessageWindow(const std::string& text) override;
    void LogOffUser() override;
    void EnterStandby() override;
    void RestartComputer() override;
    void PowerOffComputer() override;
    void HibernateComputer() override;
    void SetWarningLineText(const std::string& text) override;
    [[nodiscard]] int WarningLineWidth() const override;
    void ApplyWarningDialogLayout(const vecernice::WarningDialogLayout& layout) override;
    void SetWarningSoundFile(const std::string& path) override;
    void ShowWarningDialog() override;
    void SetTrayHint(const std::string& text) override;
    [[nodiscard]] std::string TrayHint() const override;
    void SetAlarmInfoFields(const std::string& za, const std::string& co) override;
    void ShowAlarmInfoWindow() override;
    void HideAlarmInfoWindow() override;
    void AskYesNo(const std::string& text, const std::string& caption,
                  std::function<void(bool)> answered) override;
    void ShowInformation(const std::string& text, const std::string& caption) override;

    enum class Obnovit1State { Minimise, Restore };

    void SetupFonts();
    void SetupPictures();
    void SetupEditor();
    void SetupTray();
    /// Puts the icon into the notification area; once, after the window's
    /// first paint or at the first tick, whichever comes first.
    void ShowTrayIcon();
    void SetupSystem(vecernice::PowerBackend& power);
    void StoreDateSeparator();
    void RestoreSavedAlarm();
    void FillEditorWithNow();
    void LoadNames();
    void SetBannerText(const QString& text);
    void LoadScheme();
    void SelectScheme();
    void SetColour(vecernice::Colour colour);
    void ApplySchemeColour();
    void ApplySchemeColour(QWidget* window) const;
    void TrayAvailabilityChanged(bool available);
    /// Starts one extra tick at the moment the armed alarm (or its warning) is
    /// due when that falls before the next regular tick.
    void ScheduleExactTick();
    /// Caption and picture of the first tray item; false when the picture
    /// could not be loaded (reported, the old picture stays).
    [[nodiscard]] bool SetObnovit1(Obnovit1State state);
    /// The power actions' close: runs the close handling, then `closed` once
    /// its failures have been reported.
    void CloseMainWindow(std::function<void()> closed);
    /// Shows the failures the close handling met, one box after another, then
    /// runs `then`.
    void ReportCloseFailures(std::function<void()> then);
    /// Ends the program once the close handling's failures have been reported.
    void Terminate();
    /// The warning box over the main window.
    void ShowWarning(const QString& text, const QString& caption,
                     std::function<void()> dismissed = {});
    /// The general error box: a handler failed; the program goes on.
    void ShowError(const QString& text, std::function<void()> dismissed = {});
    [[nodiscard]] vecernice::NumericField& Field(vecernice::FieldId id);

    void ComboBox1Change();
    void ComboBox2Click();
    void CheckBox2Click();
    void ComboBox3Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void ComboBox4Click();
    void BrowseSound(class QLineEdit* target);

    const std::unique_ptr<Ui::TForm1> ui;
    const vecernice::Clock& clock_;
    vecernice::AlarmState alarm_;
    vecernice::NameList ListBox1; // lines of names.dat
    bool namesLoaded_ = false;
    std::array<QtNumericField*, 7> fields_{};
    // Children, so that tests find them; members, destroyed before the window.
    QTimer Timer1{this};
    QTimer exactTick_{this};
    int ticksSinceTrayCheck_ = 0;
    vecernice::TrayIcon* ikona_ = nullptr;
    std::unique_ptr<vecernice::AlarmSound> MediaPlayer1;
    std::unique_ptr<vecernice::PowerActions> power_;
    std::unique_ptr<vecernice::WarningSound> warningPlayer_; // MediaPlayer1 of Form2
    // After the players and the tray, whose handlers they call: they go first.
    vecernice::LazyWindow<vecernice::TForm3> form3_;
    vecernice::LazyWindow<vecernice::TForm2> form2_;
    vecernice::LazyWindow<vecernice::TForm4> form4_;
    vecernice::LazyWindow<vecernice::TForm5> form5_;
    bool trayIconShown_ = false;
    int warningLineWidth_ = 0;
    vecernice::Colour colour_ = vecernice::SkyBlue;
    bool wasMinimized_ = false;
    bool closingBeforePowerRequest_ = false;
    QStringList closeFailures_;
    // "Opravdu chcete zrušit alarm?" while it waits for an answer.
    QPointer<QMessageBox> cancelQuestion_;
    bool minimiseHandlersInstalled_ = false;
};
