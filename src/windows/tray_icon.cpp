// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tray_icon.h"

#include "platform/menu_beside_icon.h"
#include "platform/notification_areas.h"
#include "platform/popup_scrim.h"
#include "platform/qt_private.h"
#include "platform/sni_menu_position.h"
#include "platform/xembed_tray_icon.h"
#include "windows/window_look.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextDocument>

#include <utility>

namespace vecernice {
namespace {

// The notification area shows no more of the hint than this.
constexpr int VisibleHintLength = 63;

QIcon TrayPicture() {
    // A notification area shows nothing for an empty icon.
    QIcon icon = ProgramIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon;
}

// The tooltip for a hint: as much as the area shows. Qt and the panels that
// draw a tooltip take a text that looks like markup for markup; such a text
// goes as markup that shows it as it is, any other text unchanged.
QString ToolTipOf(const QString& hint) {
    const QString text = hint.left(VisibleHintLength);
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QString& picture = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!picture.isEmpty())
        action->setIcon(PngIcon(picture));
    return action;
}

QAction* AddSeparator(QMenu* menu, const char* name) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}

/// The power items in their places, each reporting its kind, then N2.
QAction* AddPowerItems(QMenu* menu, TrayIcon* icon) {
    for (int place = 0; place < TrayPowerItemCount; ++place)
        for (const EventKindRow& kind : EventKindTable)
            if (kind.TrayItem.Place == place) {
                QAction* item = AddItem(menu, kind.TrayItem.Name.data(),
                                        QString::fromUtf8(kind.TrayItem.Caption.data(),
                                                          qsizetype(kind.TrayItem.Caption.size())));
                QObject::connect(item, &QAction::triggered, icon, [icon, value = kind.Value] {
                    Q_EMIT icon->powerCommandTriggered(value);
                });
            }
    return AddSeparator(menu, "N2");
}

} // namespace

TrayIcon::TrayIcon(NotificationAreas& areas, QObject* parent)
    : QObject(parent)
    , areas_(areas)
    , PopupMenu1(new QMenu)
    , Obnovit1(AddItem(PopupMenu1, "Obnovit1", QStringLiteral("Minimalizovat"),
                       QStringLiteral(":/glyphs/minimise.png")))
    , Zruitalarm1(AddItem(PopupMenu1, "Zruitalarm1", QStringLiteral("Zrušit alarm"),
                          QStringLiteral(":/glyphs/cancel-alarm.png")))
    , N1(AddSeparator(PopupMenu1, "N1"))
    , N2(AddPowerItems(PopupMenu1, this))
    , Oaplikaci1(AddItem(PopupMenu1, "Oaplikaci1", QStringLiteral("O aplikaci..."),
                         QStringLiteral(":/glyphs/about.png")))
    , Konec1(AddItem(PopupMenu1, "Konec1", QStringLiteral("Konec"),
                     QStringLiteral(":/glyphs/exit.png"))) {
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setAccessibleName(QStringLiteral("Nabídka Vecernice"));
    Zruitalarm1->setVisible(false);
    SetHint(QStringLiteral("Vecernice 1.0"));

    const std::pair<QAction*, void (TrayIcon::*)()> items[] = {
        {Obnovit1, &TrayIcon::obnovit1Triggered},
        {Zruitalarm1, &TrayIcon::zruitalarm1Triggered},
        {Oaplikaci1, &TrayIcon::oaplikaci1Triggered},
        {Konec1, &TrayIcon::konec1Triggered},
    };
    for (const auto& [action, signal] : items)
        connect(action, &QAction::triggered, this, signal);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TrayIcon::menuAboutToShow);

    SniMenuPosition::Follow();
    CoverScreenUnder(PopupMenu1);
    connect(&areas_, &NotificationAreas::changed, this, &TrayIcon::PresenceChanged);
    available_ = Present();
}

TrayIcon::~TrayIcon() {
    if (icon_)
        icon_->hide();
    standIn_.reset();
    delete PopupMenu1;
}

void TrayIcon::Show() {
    shown_ = true;
    PresenceChanged();
}

void TrayIcon::MakeIcon() {
    // Qt's own choice, made now: the watcher if it is there.
    area_ = areas_.StatusNotifierHost() ? Area::StatusNotifier : Area::XEmbed;
    // WORKAROUND: Qt 6.4's XEmbed tray icon (QSystemTrayIconSys) takes a right
    // press that follows the last one within the double-click interval as a
    // double click and ignores it, so a right click right after the menu was
    // dismissed opened nothing. Seen with Qt 6.4.2; the gate stops at the
    // versions where it was seen, to be widened once a newer Qt is checked.
    // The icon's window is Qt's own and made anew at each docking: only a
    // filter on the application sees its clicks.
    if (area_ == Area::XEmbed && RunningQtBefore(6, 5) && !std::exchange(rightPresses_, true))
        qApp->installEventFilter(this);
    icon_ = new QSystemTrayIcon(this);
    icon_->setObjectName(QStringLiteral("ikona"));
    icon_->setContextMenu(PopupMenu1);
    icon_->setToolTip(ToolTipOf(hint_));
    icon_->setIcon(TrayPicture());
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    icon_->show();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && IsTrayIconWindow(watched)) {
        const auto* const mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            PopupMenu1->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::Activated(int reason) {
    if (reason == QSystemTrayIcon::Trigger) {
        Q_EMIT clicked();
        return;
    }
    // A panel that shows no menu of its own asks the item for one, at the
    // click it saw; an XEmbed icon has already opened it.
    const std::optional<QPoint> asked = SniMenuPosition::Take();
    const bool asksForMenu =
        reason == QSystemTrayIcon::Context || reason == QSystemTrayIcon::MiddleClick;
    if (!asksForMenu || area_ != Area::StatusNotifier)
        return;
    const QPoint click = asked.value_or(QCursor::pos());
    const QScreen* screen = QGuiApplication::screenAt(click);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    PopupMenu1->popup(MenuBesideIcon(click, PopupMenu1->sizeHint(), screen->geometry()));
}

void TrayIcon::FollowXEmbedStandIn() {
    // While the desktop has not answered, a panel that is coming back may
    // have its host already: the stand-in stays as it is until then.
    if (!icon_ || area_ != Area::StatusNotifier || !IsKnown())
        return;
    // Qt's icon goes back into a panel that returns by itself; two icons in
    // one panel would be one too many.
    if (areas_.StatusNotifierHost() || !areas_.XEmbedTray()) {
        standIn_.reset();
        return;
    }
    if (standIn_)
        return;
    standIn_ = XEmbedTrayIcon::Dock(TrayPicture(), ToolTipOf(hint_));
    if (!standIn_)
        return;
    connect(standIn_.get(), &XEmbedTrayIcon::clicked, this, &TrayIcon::clicked);
    connect(standIn_.get(), &XEmbedTrayIcon::menuRequested, PopupMenu1,
            [this](QPoint at) { PopupMenu1->popup(at); });
}

void TrayIcon::SetHint(const QString& hint) {
    // Each change is a message to the panel, which then reads the tooltip
    // back; the tick sets the same text twice a second.
    if (hint == hint_)
        return;
    hint_ = hint;
    const QString visible = ToolTipOf(hint);
    if (icon_ && icon_->toolTip() != visible)
        icon_->setToolTip(visible);
    if (standIn_)
        standIn_->setToolTip(visible);
}

void TrayIcon::SetObnovit1Caption(const QString& caption) {
    Obnovit1->setText(caption);
}

std::optional<QString> TrayIcon::LoadObnovit1Picture(const QString& path) {
    if (!QFileInfo::exists(path))
        return QStringLiteral("Soubor %1 nebyl nalezen.").arg(path);
    // Menu pictures are bitmaps: no guessing of the format, which would load
    // every image-format plug-in of Qt's.
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("Obrázek %1 nelze načíst: %2").arg(path, reader.errorString());
    // Menu bitmaps are drawn transparent in the colour of their bottom-left pixel.
    QPixmap picture = QPixmap::fromImage(image);
    const QColor transparent = image.pixelColor(0, image.height() - 1);
    picture.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent.rgb())));
    Obnovit1->setIcon(QIcon(picture));
    return std::nullopt;
}

void TrayIcon::SetZruitalarm1Visible(bool visible) {
    Zruitalarm1->setVisible(visible);
}

bool TrayIcon::IsAvailable() const {
    return available_;
}

bool TrayIcon::IsKnown() const {
    return areas_.Known();
}

bool TrayIcon::Present() const {
    if (!icon_)
        return areas_.StatusNotifierHost() || areas_.XEmbedTray();
    if (area_ == Area::XEmbed)
        return areas_.XEmbedTray();
    return areas_.StatusNotifierHost() || standIn_ != nullptr;
}

void TrayIcon::PresenceChanged() {
    UpdateAvailability();
    if (IsKnown())
        Q_EMIT known();
}

void TrayIcon::UpdateAvailability() {
    const bool hadIcon = icon_ != nullptr;
    if (shown_ && !hadIcon && Present() && IsKnown())
        MakeIcon();
    FollowXEmbedStandIn();
    const bool available = Present();
    if (available == available_)
        return;
    available_ = available;
    // Dock again in an XEmbed area that has just come back. Qt registers a
    // shown icon again with a StatusNotifierWatcher that comes back, and a
    // second registration of ours would be one too many.
    if (available && hadIcon && area_ == Area::XEmbed) {
        icon_->hide();
        icon_->show();
    }
    Q_EMIT availabilityChanged(available);
}

} // namespace vecernice
