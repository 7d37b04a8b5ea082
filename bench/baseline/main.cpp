// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt 6 Widgets program costs: one empty window of the main
// window's size and title, nothing else. With --text the window also shows
// one line of text, which is what loading the fonts costs. With --tick it
// also wakes every 500 ms and does nothing, which is what the main window's
// half-second tick costs before it does any work. With --tray it has a tray
// icon: minimised, the window goes into the tray, and the icon's menu item
// "Obnovit" brings it back, which is what a restore from the tray costs.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

// Hides the window into the tray once it has been minimised.
class IntoTray final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* const window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowStateChange && window->isMinimized())
            QTimer::singleShot(0, window, &QWidget::hide);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vecernice 1.1 CZ"));
    window.setFixedSize(515, 345);
    QTimer tick;
    QMenu menu; // outlives the icon that shows it
    std::unique_ptr<QSystemTrayIcon> icon;
    IntoTray intoTray;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--text")) {
            auto* const label = new QLabel(QStringLiteral("Středa 22.11.2004"), &window);
            label->move(16, 26);
        } else if (!std::strcmp(argv[i], "--tick")) {
            QObject::connect(&tick, &QTimer::timeout, [] {});
            tick.start(500);
        } else if (!std::strcmp(argv[i], "--tray")) {
            QPixmap picture(22, 22);
            picture.fill(Qt::darkBlue);
            icon = std::make_unique<QSystemTrayIcon>(QIcon(picture));
            QObject::connect(menu.addAction(QStringLiteral("Obnovit")), &QAction::triggered,
                             &window, [&window] { window.showNormal(); });
            icon->setContextMenu(&menu);
            icon->show();
            window.installEventFilter(&intoTray);
        }
    }
    window.show();
    return app.exec();
}
