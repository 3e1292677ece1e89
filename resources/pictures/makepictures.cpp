// Draws the four background pictures (200 x 150, tiled behind the child windows) and the
// program icon (also at the icon theme's sizes, into resources/icons). Run once by hand when
// a picture changes; the PNGs are committed:
//   g++ -std=c++17 -fPIC makepictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/mp
//   QT_QPA_PLATFORM=offscreen /tmp/mp resources/pictures
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

const int W = 200, H = 150;

// Soft waves; one period across the tile, so the tiles join without seams.
QImage Waves()
{
    QImage img(W, H, QImage::Format_RGB888);
    img.fill(QColor(222, 233, 244));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One band more above and below, so that what leaves the tile comes back in the next.
    for (int band = -1; band <= 6; ++band) {
        QPainterPath path;
        const double y0 = band * H / 6.0;
        path.moveTo(-8, y0 + 8 * qSin(2 * M_PI * -8 / W));
        for (int x = -4; x <= W + 8; x += 4)
            path.lineTo(x, y0 + 8 * qSin(2 * M_PI * x / W));
        p.setPen(QPen(QColor(190, 208, 228), 6));
        p.drawPath(path);
    }
    return img;
}

// A plain tile pattern, like a ceramic floor.
QImage Tiles()
{
    QImage img(W, H, QImage::Format_RGB888);
    img.fill(QColor(236, 230, 218));
    QPainter p(&img);
    p.setPen(QPen(QColor(214, 204, 186), 2));
    for (int x = 0; x < W; x += 25)
        p.drawLine(x, 0, x, H);
    for (int y = 0; y < H; y += 25)
        p.drawLine(0, y, W, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 216, 198));
    for (int x = 0; x < W; x += 50)
        for (int y = 0; y < H; y += 50)
            p.drawRect(x + 6, y + 6, 13, 13);
    return img;
}

// Radio-wave rings, the trade's own motif.
QImage Rings()
{
    QImage img(W, H, QImage::Format_RGB888);
    img.fill(QColor(226, 238, 230));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (int r = 10; r < 140; r += 14) {
        p.setPen(QPen(QColor(196, 222, 204), 3));
        for (const QPoint c : {QPoint(0, 0), QPoint(W, 0), QPoint(0, H), QPoint(W, H)})
            p.drawEllipse(c, r, r);
    }
    return img;
}

// A vertical blue-grey gradient with faint stripes.
QImage Gradient()
{
    QImage img(W, H, QImage::Format_RGB888);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(90, 110, 140));
    g.setColorAt(0.5, QColor(120, 140, 170));
    g.setColorAt(1, QColor(90, 110, 140));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 24));
    for (int x = 0; x < W; x += 5)
        p.drawLine(x, 0, x, H);
    return img;
}

// The program icon: a hand-held radio with its antenna, drawn on a 64-unit grid at any size.
QImage Icon(int size = 64)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(18, 4, 6, 22, 2, 2);
    p.setBrush(QColor(30, 90, 170));
    p.drawRoundedRect(14, 20, 36, 42, 6, 6);
    p.setBrush(QColor(200, 230, 200));
    p.drawRect(20, 26, 24, 12);
    p.setBrush(QColor(230, 230, 235));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawEllipse(QPoint(22 + c * 10, 46 + r * 9), 3, 3);
    p.setPen(QPen(QColor(30, 90, 170), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(28, 2, 20, 20), 0 * 16, 90 * 16);
    p.drawArc(QRect(32, 6, 12, 12), 0 * 16, 90 * 16);
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    Waves().save(dir + "/pica.png");
    Tiles().save(dir + "/picb.png");
    Rings().save(dir + "/picc.png");
    Gradient().save(dir + "/picd.png");
    Icon().save(dir + "/nqprg.png");
    // The desktop's icon theme sizes, installed from resources/icons.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString theme = QStringLiteral("%1/../icons/hicolor/%2x%2/apps").arg(dir).arg(size);
        QDir().mkpath(theme);
        Icon(size).save(theme + "/nqprg.png");
    }
    return 0;
}
