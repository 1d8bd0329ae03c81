// SPDX-License-Identifier: MIT
#include "actionicons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Every picture is drawn on a 64 x 32 design box, scaled to the asked size.
const QColor kNavy(0, 0, 128);
// Colours shared by the designs: kSuspension and kWater also draw two of the trend lines and fill
// the two set-point buttons.
const QColor kSteel(70, 90, 120);
const QColor kSuspension(40, 160, 60);
const QColor kWater(40, 170, 220);
const QColor kCoal(40, 40, 40);
const QColor kPaper(250, 250, 240);

// A white chart frame from x 14 to 50 with dotted grid lines at y 9, 15, 21 and 27, and a sine
// wave through 35 points that swings 7 units around y 16; phase shifts the wave so that each graph
// icon looks different.
void DrawTrend(QPainter &p, const QColor &line, double phase)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 3, 36, 26));
    p.setPen(QPen(QColor(190, 190, 190), 0.8, Qt::DotLine));
    for (int y = 9; y < 29; y += 6)
        p.drawLine(QPointF(15, y), QPointF(49, y));
    QPainterPath path;
    for (int x = 0; x <= 34; ++x) {
        const QPointF point(15 + x, 16 + 7 * std::sin(x / 5.0 + phase));
        x == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    p.setPen(QPen(line, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A sheet with ruled lines at y 8, 12, 16, 20 and 24; when table is set, vertical rules at x 29
// and 36 split it into three columns.
void DrawDocument(QPainter &p, bool table)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(19, 2, 26, 28));
    p.setPen(QPen(kNavy, 1));
    for (int y = 8; y < 28; y += 4)
        p.drawLine(QPointF(22, y), QPointF(42, y));
    if (table) {
        p.drawLine(QPointF(29, 5), QPointF(29, 28));
        p.drawLine(QPointF(36, 5), QPointF(36, 28));
    }
}

// A grey polygon, wide at the top and narrowing to a 2-unit tip at y 28, with a green line coming
// in from the left and a blue one going out to the right, both at y 8, and a dark stub below the
// tip.
void DrawMnemo(QPainter &p)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(QColor(200, 200, 200));
    QPolygonF cyclone({{24, 4}, {40, 4}, {40, 12}, {33, 28}, {31, 28}, {24, 12}});
    p.drawPolygon(cyclone);
    p.setPen(QPen(kSuspension, 3));
    p.drawLine(QPointF(6, 8), QPointF(24, 8));
    p.setPen(QPen(kWater, 3));
    p.drawLine(QPointF(40, 8), QPointF(58, 8));
    p.setPen(QPen(kCoal, 3));
    p.drawLine(QPointF(32, 28), QPointF(32, 31));
}

// A brown door with a red arrow pointing right out of it; the head's two strokes meet the shaft at
// x 56.
void DrawDoor(QPainter &p)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(QColor(180, 120, 60));
    p.drawRect(QRectF(22, 3, 20, 26));
    p.setPen(QPen(Qt::red, 3));
    p.drawLine(QPointF(34, 16), QPointF(56, 16));
    p.drawLine(QPointF(50, 10), QPointF(56, 16));
    p.drawLine(QPointF(50, 22), QPointF(56, 16));
}

// A roof triangle above a wall box with a navy doorway; the roof's base and the wall's top both
// lie at y 16.
void DrawHome(QPainter &p)
{
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(QColor(230, 200, 120));
    p.drawPolygon(QPolygonF({{32, 3}, {50, 16}, {14, 16}}));
    p.setBrush(QColor(240, 240, 230));
    p.drawRect(QRectF(18, 16, 28, 13));
    p.setBrush(kNavy);
    p.drawRect(QRectF(29, 21, 6, 8));
}

// The letter is drawn in the same 26-unit box as the circle and centred in it, so it scales and
// stays in place along with the circle.
void DrawInfo(QPainter &p)
{
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(QColor(220, 230, 255));
    p.drawEllipse(QRectF(19, 3, 26, 26));
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(19, 3, 26, 26), Qt::AlignCenter, QStringLiteral("i"));
}

// A rounded button in the given colour with a short white label, centred in the same rectangle.
void DrawSetPoint(QPainter &p, const QColor &fill, const QString &text)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(10, 5, 44, 22), 4, 4);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(10, 5, 44, 22), Qt::AlignCenter, text);
}

// Input sheet, printer body, then output sheet; the output sheet is painted last, so it covers the
// lower part of the body.
void DrawPrinter(QPainter &p)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(22, 2, 20, 12));
    p.setBrush(QColor(160, 160, 170));
    p.drawRoundedRect(QRectF(14, 12, 36, 13), 3, 3);
    p.setBrush(kPaper);
    p.drawRect(QRectF(22, 20, 20, 10));
}

void DrawGear(QPainter &p)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(QColor(190, 190, 200));
    QPolygonF teeth;
    // Sixteen vertices at steps of π/8, alternating between radius 14 for even i and 10 for odd i,
    // give eight teeth around the centre (32, 16).
    for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8;
        const double r = (i % 2) ? 10 : 14;
        teeth << QPointF(32 + r * std::cos(angle), 16 + r * std::sin(angle));
    }
    p.drawPolygon(teeth);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 16), 4, 4);
}

// The body is drawn first and then the bottom and top ellipses, so the top ellipse appears whole
// as the cylinder's lid.
void DrawDatabase(QPainter &p)
{
    p.setPen(QPen(kSteel, 1.5));
    p.setBrush(QColor(200, 210, 230));
    p.drawRect(QRectF(20, 7, 24, 18));
    p.drawEllipse(QRectF(20, 21, 24, 8));
    p.drawEllipse(QRectF(20, 3, 24, 8));
}

void DrawDesign(QPainter &p, int index)
{
    // An index outside the enum, Count included, draws nothing and leaves the pixmap transparent.
    switch (index) {
    case ActionIcons::Exit: DrawDoor(p); break;
    case ActionIcons::Mnemo: DrawMnemo(p); break;
    case ActionIcons::WorkLog: DrawDocument(p, false); break;
    case ActionIcons::MainMenu: DrawHome(p); break;
    case ActionIcons::SvodTable: DrawDocument(p, true); break;
    case ActionIcons::About: DrawInfo(p); break;
    case ActionIcons::DividerGraph: DrawTrend(p, QColor(200, 60, 40), 1.0); break;
    case ActionIcons::ParamsGraph: DrawTrend(p, kSuspension, 0.0); break;
    case ActionIcons::LevelGraph: DrawTrend(p, kWater, 2.0); break;
    case ActionIcons::SetDensity: DrawSetPoint(p, kSuspension, QStringLiteral("ρ")); break;
    case ActionIcons::SetLevel: DrawSetPoint(p, kWater, QStringLiteral("H")); break;
    case ActionIcons::Print: DrawPrinter(p); break;
    case ActionIcons::Config: DrawGear(p); break;
    case ActionIcons::BaseView: DrawDatabase(p); break;
    default: break;
    }
}

}   // namespace

QPixmap ActionIcons::Picture(int index, const QSize &size)
{
    QPixmap pixmap(size);
    // A new QPixmap's pixels are undefined until it is filled; filling it with transparency lets
    // the design sit on any background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // After scaling, the coordinates are fractional, and antialiasing keeps the thin strokes
    // smooth.
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the 64 x 32 design proportions, centred in the asked size.
    const double scale = std::min(size.width() / 64.0, size.height() / 32.0);
    // For example, 128 x 64 gives scale 2 and no offset, while 100 x 32 gives scale min(1.5625, 1)
    // = 1 and an 18-pixel offset on the left.
    painter.translate((size.width() - 64 * scale) / 2, (size.height() - 32 * scale) / 2);
    painter.scale(scale, scale);
    DrawDesign(painter, index);
    return pixmap;
}
