// Draws the program's SVG icon as a square PNG of the given size, for the icon theme's fixed sizes.
//   vendrola-render-icon ICON.svg SIZE OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool sized = false;
    const int size = args.value(2).toInt(&sized);
    if (args.size() != 4 || !sized || size < 1 || size > 1024) {
        std::fputs("Użycie: vendrola-render-icon IKONA.svg ROZMIAR WYJŚCIE.png\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "Nie mogę odczytać ikony %s\n", qPrintable(args[1]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    if (!image.save(args[3], "PNG")) {
        std::fprintf(stderr, "Nie mogę zapisać %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
