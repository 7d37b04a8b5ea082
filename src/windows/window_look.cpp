#include "windows/window_look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <array>
#include <cstddef>

namespace vecernice {

QFont DesignFont(int pixelSize, bool bold) {
    // Nothing but the size differs from Qt's default font: at the default's
    // size the two share one loaded font instead of matching it twice.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void UseDesignFont(QWidget* window) {
    window->setFont(DesignFont());
}

void ApplyWindowColour(QWidget* window, const QColor& colour) {
    // Only the Window role changes: controls that draw on Base or Button keep
    // their colours, transparent ones show the window's.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QColor SystemColourShade(SystemColour colour) {
    const QPalette palette = QApplication::style()->standardPalette();
    switch (colour) {
    case SystemColour::ButtonFace:
        return palette.color(QPalette::Button);
    case SystemColour::ScrollBar:
        return palette.color(QPalette::Midlight);
    case SystemColour::InfoBackground:
        return palette.color(QPalette::ToolTipBase);
    }
    return palette.color(QPalette::Button);
}

void BringToFront(QWidget* window) {
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void FitLabelKeepingCentre(QLabel* label) {
    const int centre = label->x() + label->width() / 2;
    label->adjustSize();
    label->move(centre - label->width() / 2, label->y());
}

namespace {

// Ready-drawn sizes: drawing the vector picture costs noticeably at start.
// The largest, 256, would only fatten the window-icon property.
constexpr std::array<int, 7> IconSizes{16, 22, 24, 32, 48, 64, 128};
// The first ones, which title bars and task bars draw; the large ones are
// most of the decoding and serve only task switchers.
constexpr std::size_t SmallIconSizes = 5;

// The icon with the first `count` drawn sizes added where it lacks them.
QIcon WithDrawnSizes(QIcon icon, std::size_t count) {
    const QList<QSize> present = icon.availableSizes();
    for (std::size_t i = 0; i < count; ++i) {
        const int size = IconSizes[i];
        if (present.contains(QSize(size, size)))
            continue;
        const QPixmap picture = PngPicture(QStringLiteral(":/icons/vecernice-%1.png").arg(size));
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon SmallProgramIcon() {
    return WithDrawnSizes(QIcon(), SmallIconSizes);
}

QIcon ProgramIcon() {
    // Decoding the pictures is a noticeable part of start-up, so it happens
    // once; the application keeps the icon. The windows may have started
    // with the small sizes: only the others are decoded now.
    QIcon icon = QGuiApplication::windowIcon();
    const int largest = IconSizes.back();
    if (icon.availableSizes().contains(QSize(largest, largest)))
        return icon;
    icon = WithDrawnSizes(icon, IconSizes.size());
    QGuiApplication::setWindowIcon(icon);
    return icon;
}

QPixmap PngPicture(const QString& path) {
    // Named, the format needs no guessing: guessing loads every image-format
    // plug-in of Qt's, with its libraries, which QIcon(path) does.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon PngIcon(const QString& path) {
    QIcon icon;
    const QPixmap picture = PngPicture(path);
    if (!picture.isNull())
        icon.addPixmap(picture);
    return icon;
}

} // namespace vecernice
