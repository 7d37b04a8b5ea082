// The least a Qt 6 Widgets program costs: one empty window of the main
// window's size and title, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vecernice 1.1 CZ"));
    window.setFixedSize(515, 345);
    window.show();
    return app.exec();
}
