// The yardsticks of the start-up benchmark, of the size the game's window has and built with
// the same Qt and the same flags: a Qt Widgets window and nothing else, or (with "menu") the
// same with a one-entry menu bar, which is the least that starts the font system.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 800;
    const int height = argc > 2 ? std::atoi(argv[2]) : 540;
    const bool menu = argc > 3 && std::strcmp(argv[3], "menu") == 0;
    QWidget bare;
    QMainWindow withMenu;
    QWidget& window = menu ? static_cast<QWidget&>(withMenu) : bare;
    if (menu) {
        withMenu.menuBar()->addMenu(QStringLiteral("&Spiel"));
        withMenu.setCentralWidget(new QWidget);
    }
    window.resize(width, height);
    window.show();
    return app.exec();
}
