// The least a Qt 6 Widgets program costs: one empty window of the main
// window's size and title, nothing else. With --text the window also shows
// one line of text, which is what loading the fonts costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vecernice 1.1 CZ"));
    window.setFixedSize(515, 345);
    if (argc > 1 && !std::strcmp(argv[1], "--text")) {
        auto* const label = new QLabel(QStringLiteral("Středa 22.11.2004"), &window);
        label->move(16, 26);
    }
    window.show();
    return app.exec();
}
