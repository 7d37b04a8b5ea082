// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt 6 Widgets program costs: one empty window of the main
// window's size and title, nothing else. With --text the window also shows
// one line of text, which is what loading the fonts costs. With --tick it
// also wakes every 500 ms and does nothing, which is what the main window's
// half-second tick costs before it does any work.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vecernice 1.1 CZ"));
    window.setFixedSize(515, 345);
    QTimer tick;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--text")) {
            auto* const label = new QLabel(QStringLiteral("Středa 22.11.2004"), &window);
            label->move(16, 26);
        } else if (!std::strcmp(argv[i], "--tick")) {
            QObject::connect(&tick, &QTimer::timeout, [] {});
            tick.start(500);
        }
    }
    window.show();
    return app.exec();
}
