// The floor for the viewer's first frame: a Qt Widgets program that opens an empty main
// window at the viewer's default size and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    const QScreen* screen = QGuiApplication::primaryScreen();
    window.resize(screen ? screen->availableGeometry().size() * 3 / 4 : QSize(1024, 768));
    window.show();
    return QApplication::exec();
}
