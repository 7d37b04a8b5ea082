// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tray_icon.h"

#include "windows/program_modality.h"
#include "windows/sni_menu_position.h"
#include "windows/tray_presence.h"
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

} // namespace

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent)
    , PopupMenu1(new QMenu)
    , Obnovit1(AddItem(PopupMenu1, "Obnovit1", QStringLiteral("Minimalizovat"),
                       QStringLiteral(":/glyphs/minimise.png")))
    , Zruitalarm1(AddItem(PopupMenu1, "Zruitalarm1", QStringLiteral("Zrušit alarm"),
                          QStringLiteral(":/glyphs/cancel-alarm.png")))
    , N1(AddSeparator(PopupMenu1, "N1"))
    , Vypnoutpota1(AddItem(PopupMenu1, "Vypnoutpota1", QStringLiteral("Vypnout počítač")))
    , Restartovatpota1(
          AddItem(PopupMenu1, "Restartovatpota1", QStringLiteral("Restartovat počítač")))
    , Odhlsituivatele1(
          AddItem(PopupMenu1, "Odhlsituivatele1", QStringLiteral("Odhlásit uživatele")))
    , Aktivovatspornreim1(
          AddItem(PopupMenu1, "Aktivovatspornreim1", QStringLiteral("Aktivovat úsporný režim")))
    , Hybernace1(AddItem(PopupMenu1, "Hybernace1", QStringLiteral("Hybernace")))
    , N2(AddSeparator(PopupMenu1, "N2"))
    , Oaplikaci1(AddItem(PopupMenu1, "Oaplikaci1", QStringLiteral("O aplikaci..."),
                         QStringLiteral(":/glyphs/about.png")))
    , Konec1(AddItem(PopupMenu1, "Konec1", QStringLiteral("Konec"),
                     QStringLiteral(":/glyphs/exit.png")))
    , m_presence(new TrayPresence(this)) {
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setAccessibleName(QStringLiteral("Nabídka Vecernice"));
    Zruitalarm1->setVisible(false);
    SetHint(QStringLiteral("Vecernice 1.0"));

    const std::pair<QAction*, void (TrayIcon::*)()> items[] = {
        {Obnovit1, &TrayIcon::obnovit1Triggered},
        {Zruitalarm1, &TrayIcon::zruitalarm1Triggered},
        {Vypnoutpota1, &TrayIcon::vypnoutpota1Triggered},
        {Restartovatpota1, &TrayIcon::restartovatpota1Triggered},
        {Odhlsituivatele1, &TrayIcon::odhlsituivatele1Triggered},
        {Aktivovatspornreim1, &TrayIcon::aktivovatspornreim1Triggered},
        {Hybernace1, &TrayIcon::hybernace1Triggered},
        {Oaplikaci1, &TrayIcon::oaplikaci1Triggered},
        {Konec1, &TrayIcon::konec1Triggered},
    };
    for (const auto& [action, signal] : items)
        connect(action, &QAction::triggered, this, signal);

    SniMenuPosition::Follow();
    connect(m_presence, &TrayPresence::changed, this, &TrayIcon::PresenceChanged);
    m_available = Present(Area::Any);
    // The XEmbed icon's window is Qt's own and made anew at each docking.
    qApp->installEventFilter(this);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // WORKAROUND: Qt 6.4's XEmbed tray icon (QSystemTrayIconSys) takes a right
    // press that follows the last one within the double-click interval as a
    // double click and ignores it, so a right click right after the menu was
    // dismissed opened nothing. Every right press opens the menu.
    if (event->type() == QEvent::MouseButtonDblClick && IsTrayIconWindow(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            PopupMenu1->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

TrayIcon::~TrayIcon() {
    if (m_icon)
        m_icon->hide();
    delete PopupMenu1;
}

void TrayIcon::Show() {
    m_shown = true;
    PresenceChanged();
}

void TrayIcon::MakeIcon() {
    // Qt's own choice, made now: the watcher if it is there.
    m_area = m_testPresent                      ? Area::Any
             : m_presence->StatusNotifierHost() ? Area::StatusNotifier
                                                : Area::XEmbed;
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
    if (asksForMenu && m_area == Area::StatusNotifier)
        PopupMenu1->popup(asked.value_or(QCursor::pos()));
}

QString TrayIcon::Hint() const {
    return m_hint;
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
    return m_testPresent || m_presence->Known();
}

void TrayIcon::SetPresenceForTest(bool present) {
    m_testPresent = present;
    PresenceChanged();
}

bool TrayIcon::Present(Area area) const {
    if (m_testPresent)
        return *m_testPresent;
    switch (area) {
    case Area::StatusNotifier:
        return m_presence->StatusNotifierHost();
    case Area::XEmbed:
        return m_presence->XEmbedTray();
    case Area::Any:
        break;
    }
    return m_presence->StatusNotifierHost() || m_presence->XEmbedTray();
}

void TrayIcon::PresenceChanged() {
    UpdateAvailability();
    if (IsKnown())
        Q_EMIT known();
}

void TrayIcon::UpdateAvailability() {
    const bool hadIcon = m_icon != nullptr;
    if (m_shown && !hadIcon && Present(Area::Any) && IsKnown())
        MakeIcon();
    const bool available = Present(m_area);
    if (available == m_available)
        return;
    m_available = available;
    // Dock again in an XEmbed area that has just come back. Qt registers a
    // shown icon again with a StatusNotifierWatcher that comes back, and a
    // second registration of ours would be one too many.
    if (available && hadIcon && m_area != Area::StatusNotifier) {
        m_icon->hide();
        m_icon->show();
    }
    Q_EMIT availabilityChanged(available);
}

} // namespace vecernice
