#include "windows/window_look.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <initializer_list>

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

QIcon ProgramIconOf(std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        const QPixmap picture = PngPicture(QStringLiteral(":/icons/vecernice-%1.png").arg(size));
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

// Ready-drawn sizes: drawing the vector picture costs noticeably at start.
// The largest, 256, would only fatten the window-icon property.
constexpr int LargestIconSize = 128;

} // namespace

QIcon SmallProgramIcon() {
    // The large sizes are most of the decoding and serve only task switchers.
    return ProgramIconOf({16, 22, 24, 32, 48});
}

QIcon ProgramIcon() {
    // Decoding the pictures is a noticeable part of start-up, so it happens
    // once; the application keeps the icon.
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.availableSizes().contains(QSize(LargestIconSize, LargestIconSize)))
        return icon;
    icon = ProgramIconOf({16, 22, 24, 32, 48, 64, LargestIconSize});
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
