// The yardstick of the start-up benchmark: a Qt Widgets window and nothing else, of the size
// the game's window has, built with the same Qt and the same flags.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 800;
    const int height = argc > 2 ? std::atoi(argv[2]) : 540;
    QWidget window;
    window.resize(width, height);
    window.show();
    return app.exec();
}
