// The floor for a command-line picture: a Qt program that starts the GUI module headless, as
// `vantrel --export` does, and draws one line of text with the graphs' face into a tiny image,
// then ends. It reads no readings, paints no graph and writes no file; whatever a picture
// costs beyond this is ours.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.drawText(0, 12, QStringLiteral("気温 12:00"));
    return 0;
}
