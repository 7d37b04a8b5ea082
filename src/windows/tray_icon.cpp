// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tray_icon.h"

#include "platform/application_events.h"
#include "platform/menu_beside_icon.h"
#include "platform/notification_areas.h"
#include "platform/popup_scrim.h"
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
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextDocument>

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
    , m_areas(areas)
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
    connect(&m_areas, &NotificationAreas::changed, this, &TrayIcon::PresenceChanged);
    m_available = Present();
}

TrayIcon::~TrayIcon() {
    if (m_icon)
        m_icon->hide();
    m_standIn.reset();
    delete PopupMenu1;
}

void TrayIcon::Show() {
    m_shown = true;
    PresenceChanged();
}

void TrayIcon::MakeIcon() {
    // Qt's own choice, made now: the watcher if it is there.
    m_area = m_areas.StatusNotifierHost() ? Area::StatusNotifier : Area::XEmbed;
    // The XEmbed icon's window is Qt's own and made anew at each docking:
    // only the application's filter sees its clicks.
    if (m_area == Area::XEmbed) {
        ApplicationEvents& events = ApplicationEvents::Instance();
        events.FollowTrayIconClicks();
        connect(&events, &ApplicationEvents::trayIconMenuRequested, PopupMenu1,
                [this](QPoint at) { PopupMenu1->popup(at); });
    }
    m_icon = new QSystemTrayIcon(this);
    m_icon->setObjectName(QStringLiteral("ikona"));
    m_icon->setContextMenu(PopupMenu1);
    m_icon->setToolTip(ToolTipOf(m_hint));
    m_icon->setIcon(TrayPicture());
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    m_icon->show();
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
    if (!asksForMenu || m_area != Area::StatusNotifier)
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
    if (!m_icon || m_area != Area::StatusNotifier || !IsKnown())
        return;
    // Qt's icon goes back into a panel that returns by itself; two icons in
    // one panel would be one too many.
    if (m_areas.StatusNotifierHost() || !m_areas.XEmbedTray()) {
        m_standIn.reset();
        return;
    }
    if (m_standIn)
        return;
    m_standIn = XEmbedTrayIcon::Dock(TrayPicture(), ToolTipOf(m_hint));
    if (!m_standIn)
        return;
    connect(m_standIn.get(), &XEmbedTrayIcon::clicked, this, &TrayIcon::clicked);
    connect(m_standIn.get(), &XEmbedTrayIcon::menuRequested, PopupMenu1,
            [this](QPoint at) { PopupMenu1->popup(at); });
}

void TrayIcon::SetHint(const QString& hint) {
    // Each change is a message to the panel, which then reads the tooltip
    // back; the tick sets the same text twice a second.
    if (hint == m_hint)
        return;
    m_hint = hint;
    const QString visible = ToolTipOf(hint);
    if (m_icon && m_icon->toolTip() != visible)
        m_icon->setToolTip(visible);
    if (m_standIn)
        m_standIn->setToolTip(visible);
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
    return m_available;
}

bool TrayIcon::IsKnown() const {
    return m_areas.Known();
}

bool TrayIcon::Present() const {
    if (!m_icon)
        return m_areas.StatusNotifierHost() || m_areas.XEmbedTray();
    if (m_area == Area::XEmbed)
        return m_areas.XEmbedTray();
    return m_areas.StatusNotifierHost() || m_standIn != nullptr;
}

void TrayIcon::PresenceChanged() {
    UpdateAvailability();
    if (IsKnown())
        Q_EMIT known();
}

void TrayIcon::UpdateAvailability() {
    const bool hadIcon = m_icon != nullptr;
    if (m_shown && !hadIcon && Present() && IsKnown())
        MakeIcon();
    FollowXEmbedStandIn();
    const bool available = Present();
    if (available == m_available)
        return;
    m_available = available;
    // Dock again in an XEmbed area that has just come back. Qt registers a
    // shown icon again with a StatusNotifierWatcher that comes back, and a
    // second registration of ours would be one too many.
    if (available && hadIcon && m_area == Area::XEmbed) {
        m_icon->hide();
        m_icon->show();
    }
    Q_EMIT availabilityChanged(available);
}

} // namespace vecernice
