#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vecernice"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vecernice 1.1 CZ"));
    window.setFixedSize(515, 345);
    window.show();
    return app.exec();
}
