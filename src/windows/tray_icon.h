// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/vocabulary.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vecernice {

class NotificationAreas;
class XEmbedTrayIcon;

/// The notification-area icon `ikona` with its menu `PopupMenu1`. A left click
/// emits clicked(); the right button opens the menu; each menu item has its
/// signal, the power items one for all. The icon and the menu items carry
/// their names as object names.
///
/// The icon is made once a notification area exists: Qt 6.4 settles for the
/// whole run, when the first icon is made, whether icons go to a
/// StatusNotifierItem watcher or to an XEmbed tray, so an icon made before a
/// panel's watcher appears would never reach it. An icon that went to a
/// StatusNotifierItem panel goes on in an XEmbed tray while the panel is gone,
/// as an icon of the program's own.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    /// Follows `areas`, which must outlive the icon.
    explicit TrayIcon(NotificationAreas& areas, QObject* parent = nullptr);
    ~TrayIcon() override;

    /// Sets the hint; the tooltip, which shows at most its first 63
    /// characters, changes at once.
    void SetHint(const QString& hint);

    /// Sets the caption of the first item ("Minimalizovat" or "Obnovit").
    void SetObnovit1Caption(const QString& caption);
    /// Replaces the first item's picture with a bitmap file; on failure the old
    /// picture stays and the error text for the user is returned.
    [[nodiscard]] std::optional<QString> LoadObnovit1Picture(const QString& path);
    /// Shows or hides "Zrušit alarm".
    void SetZruitalarm1Visible(bool visible);

    /// Puts the icon into the notification area, at once or as soon as one
    /// appears. Not done on construction: it takes round trips to the display
    /// and decoding the program icon in all sizes, which the main window need
    /// not wait for.
    void Show();
    /// Whether the desktop offers a notification area for the icon right now.
    [[nodiscard]] bool IsAvailable() const;
    /// Whether the desktop has told if it offers a notification area: until
    /// then IsAvailable() may be false while a panel is there.
    [[nodiscard]] bool IsKnown() const;

Q_SIGNALS:
    /// A left click on the icon (one per click; a double click adds none).
    void clicked();
    void obnovit1Triggered();
    void zruitalarm1Triggered();
    /// One of the power items (Vypnoutpota1 .. Hybernace1): the action of
    /// `kind`, at once.
    void powerCommandTriggered(vecernice::TAlarmEvent kind);
    void oaplikaci1Triggered();
    void konec1Triggered();
    /// The menu is about to show: its items may be brought up to date.
    void menuAboutToShow();
    /// The notification area appeared (true) or went away (false).
    void availabilityChanged(bool available);
    /// The desktop's notification areas changed or answered, and it is known
    /// whether one is there (after availabilityChanged, when both come).
    void known();

private:
    enum class Area { StatusNotifier, XEmbed };

    void PresenceChanged();
    /// Opens the menu on a right press that Qt's XEmbed icon would drop.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void UpdateAvailability();
    [[nodiscard]] bool Present() const;
    void MakeIcon();
    void FollowXEmbedStandIn();
    void Activated(int reason);

    NotificationAreas& areas_;
    QMenu* const PopupMenu1;
    QAction* const Obnovit1;
    QAction* const Zruitalarm1;
    QAction* const N1;
    // The power items between N1 and N2 come from the event kinds' table.
    QAction* const N2;
    QAction* const Oaplikaci1;
    QAction* const Konec1;

    // Qt's icon; null until it has gone into a notification area.
    QSystemTrayIcon* icon_ = nullptr;
    // Where Qt took the icon; it stays there for the run.
    Area area_ = Area::XEmbed;
    // In the XEmbed tray while Qt's icon has no StatusNotifierItem panel.
    std::unique_ptr<XEmbedTrayIcon> standIn_;
    QString hint_;
    bool available_ = false;
    bool shown_ = false;
    bool rightPresses_ = false; // the application's filter is installed
};

} // namespace vecernice
