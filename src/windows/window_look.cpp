// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/window_look.h"

#include "pictures/unpacked_pictures.h"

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
#include <string_view>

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

namespace {

// The frame the window manager has drawn around a window, as far as Qt
// knows it: nothing before the window's first showing.
QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// A window that has not been on the screen yet has no frame to go by; a
// window of the program that has been framed lends its own.
QMargins ExpectedFrame(const QWidget* window) {
    QMargins frame = FrameMargins(window);
    if (!frame.isNull())
        return frame;
    // Not a window without a frame of its own, such as a tray icon's, which
    // the notification area embeds.
    constexpr Qt::WindowFlags Unframed =
        Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other == window || (type != Qt::Window && type != Qt::Dialog) ||
            (other->windowFlags() & Unframed))
            continue;
        frame = FrameMargins(other);
        if (!frame.isNull())
            return frame;
    }
    return {};
}

} // namespace

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = ExpectedFrame(window);
    QRect outer = window->geometry().marginsAdded(frame);
    outer.moveCenter(screen->availableGeometry().center());
    // The client's place, which the window manager keeps: a frame Qt does
    // not know yet would be added around a position meant for the frame.
    window->setGeometry(outer.marginsRemoved(frame));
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
// The first ones, which title bars and task bars draw, come unpacked (the
// build's list in data/CMakeLists.txt); the large ones are decoded from PNG
// after the first paint and serve only task switchers.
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
    const QByteArray name = path.toUtf8();
    if (const UnpackedPicture* ready =
            FindUnpackedPicture(std::string_view(name.constData(), name.size()))) {
        const QImage pixels(reinterpret_cast<const uchar*>(ready->pixels), ready->width,
                            ready->height, ready->width * 4, QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(pixels);
    }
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

QIcon GlyphIcon(const char* name) {
    return PngIcon(QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(name)));
}

} // namespace vecernice
