#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vecernice {

/// The notification-area icon `ikona` with its menu `PopupMenu1`. A left click
/// emits clicked(); the right button opens the menu; each menu item has its signal.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    /// The hint as last set, in full (the tooltip shows at most its first 63 characters).
    [[nodiscard]] QString Hint() const;
    /// Sets the hint; the tooltip changes at once.
    void SetHint(const QString& hint);

    /// Sets the caption of the first item ("Minimalizovat" or "Obnovit").
    void SetObnovit1Caption(const QString& caption);
    /// Replaces the first item's picture with a bitmap file; on failure the old
    /// picture stays and the error text for the user is returned.
    [[nodiscard]] std::optional<QString> LoadObnovit1Picture(const QString& path);
    /// Shows or hides "Zrušit alarm".
    void SetZruitalarm1Visible(bool visible);

    /// Puts the icon into the notification area. Not done on construction:
    /// it takes round trips to the display and decoding the program icon in
    /// all sizes, which the main window need not wait for.
    void Show();
    /// Whether the desktop offers a notification area right now.
    [[nodiscard]] bool IsAvailable() const;
    /// Asks whether a notification area exists now; emits availabilityChanged
    /// when the answer differs from the last one. Qt reports no such change,
    /// so the owner calls this now and then.
    void CheckAvailability();
    /// Test hook: replaces the probe asked whether a notification area exists
    /// and asks it at once.
    void SetAvailabilityProbe(std::function<bool()> probe);

    QSystemTrayIcon* const ikona;
    QMenu* const PopupMenu1;
    QAction* const Obnovit1;
    QAction* const Zruitalarm1;
    QAction* const N1;
    QAction* const Vypnoutpota1;
    QAction* const Restartovatpota1;
    QAction* const Odhlsituivatele1;
    QAction* const Aktivovatspornreim1;
    QAction* const Hybernace1;
    QAction* const N2;
    QAction* const Oaplikaci1;
    QAction* const Konec1;

Q_SIGNALS:
    /// A left click on the icon (one per click; a double click adds none).
    void clicked();
    void obnovit1Triggered();
    void zruitalarm1Triggered();
    void vypnoutpota1Triggered();
    void restartovatpota1Triggered();
    void odhlsituivatele1Triggered();
    void aktivovatspornreim1Triggered();
    void hybernace1Triggered();
    void oaplikaci1Triggered();
    void konec1Triggered();
    /// The notification area appeared (true) or went away (false).
    void availabilityChanged(bool available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_hint;
    std::function<bool()> m_probe;
    bool m_available = false;
    bool m_shown = false;
};

} // namespace vecernice
