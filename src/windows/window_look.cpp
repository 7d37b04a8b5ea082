#include "windows/window_look.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace vecernice {

QFont DesignFont(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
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

QIcon ProgramIcon() {
    // Ready-drawn sizes: drawing the vector picture costs noticeably at start.
    // The largest, 256, would only fatten the window-icon property.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QString path = QStringLiteral(":/icons/vecernice-%1.png").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

} // namespace vecernice
