// SPDX-License-Identifier: MIT
#include "arrow.h"

#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementstrings.h"
#include "elements/core/pixelmath.h"

#include <QLocale>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
// Truncation toward zero of the value with one half added.
int Half(double value)
{
    // Adds one half and truncates toward zero: 24.6 gives 25, while -0.7 gives 0.
    return TruncPixel(value + 0.5);
}

QString PositionText(double position)
{
    // Uses fifteen significant digits, so a whole position such as 44 is written as "44" and reads
    // back as exactly 44, which the whole-number test in BubbleStep depends on.
    return QString::number(position, 'g', 15);
}

// Tries the C locale first, matching what PositionText writes, then the user's locale; a line that
// neither can read gives 0.
double PositionValue(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : QLocale().toDouble(text.trimmed());
}
}

// Uses pixels with y pointing down and the angle in degrees, counterclockwise from the right. For
// example, at 50 x 50 with angle 0, edge 10 and edgeAngle 60: radius 24, centre (25, 25), start
// (1, 25), tip (49, 25), shaft end (39, 25), and the base corners (39, 31) and (39, 19).
TArrow::Shape TArrow::ComputeShape(int width, int height, double angle, int edgeLength, int edgeAngle)
{
    Shape shape;
    const int edge = qMax(0, edgeLength);
    shape.radius = qMax(width, height) / 2.0 - 1;
    const double cx = width / 2;
    const double cy = height / 2;
    const double a = angle * M_PI / 180;
    const double b = a + M_PI;
    const double r = shape.radius;
    shape.start = QPoint(Half(std::cos(b) * r + cx), Half(cy - std::sin(b) * r));
    shape.shaftEnd = QPoint(Half(std::cos(a) * (r - edge) + cx), Half(cy - std::sin(a) * (r - edge)));
    shape.tip = QPoint(Half(std::cos(a) * r + cx), Half(cy - std::sin(a) * r));
    // edgeAngle is the full angle at the tip, so half of it gives the half-width of the base; in
    // the example above, tan 30 deg * 10 = 5.77.
    const double halfBase = std::tan(edgeAngle * M_PI / 360) * edge;
    const double across = a - M_PI / 2;
    const double dx = std::cos(across) * halfBase;
    const double dy = std::sin(across) * halfBase;
    shape.base1 = QPoint(Half(shape.shaftEnd.x() + dx), Half(shape.shaftEnd.y() - dy));
    shape.base2 = QPoint(Half(shape.shaftEnd.x() - dx), Half(shape.shaftEnd.y() + dy));
    return shape;
}

TArrow::TArrow(QWidget *parent)
    : TGraphicElement(parent)
    , m_color(ColorValues::clRed)
    , m_bubbleColor(ColorValues::clWhite)
    , m_bubbleList(new ElementStrings(this))
{
    SetConfigName(DefaultConfigName());
    resize(50, 50);
}

// Each setter stores the value and repaints only on a change; the value is part of the picture
// key, so the repaint rebuilds the cached picture.
void TArrow::SetAngle(double angle)
{
    if (m_angle == angle)
        return;
    m_angle = angle;
    update();
}

void TArrow::SetColor(int color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TArrow::SetArrowWidth(int width)
{
    if (m_arrowWidth == width)
        return;
    m_arrowWidth = width;
    update();
}

void TArrow::SetEdgeLength(int length)
{
    if (m_edgeLength == length)
        return;
    m_edgeLength = length;
    update();
}

void TArrow::SetEdgeAngle(int angle)
{
    if (m_edgeAngle == angle)
        return;
    m_edgeAngle = angle;
    update();
}

void TArrow::SetBubbleList(ElementStrings *list)
{
    if (list && list != m_bubbleList)
        m_bubbleList->Assign(*list);
}

TArrow::Shape TArrow::CurrentShape() const
{
    return ComputeShape(width(), height(), m_angle, m_edgeLength, m_edgeAngle);
}

// Performs one step along a chain of arrows. Each arrow first passes its bubble length, speed,
// interval and colour to the next arrow and steps it, then moves its own bubbles. New bubbles are
// created only by a source that is stepped directly, not through the chain.
void TArrow::BubbleStep(bool fromChain)
{
    // A chain closed into a ring would otherwise step itself without end.
    if (m_stepping)
        return;
    m_stepping = true;
    if (m_nextArrow) {
        m_nextArrow->SetBubbleLen(m_bubbleLen);
        m_nextArrow->SetBubbleSpeed(m_bubbleSpeed);
        m_nextArrow->SetBubbleInterval(m_bubbleInterval);
        m_nextArrow->SetBubbleColor(m_bubbleColor);
        m_nextArrow->BubbleStep(true);
    }
    m_stepping = false;

    // An empty source starts with a single bubble at 1 - BubbleLen, whose far end lies one pixel
    // along the shaft.
    if (m_bubbleList->IsEmpty()) {
        if (m_bubbleSource && !fromChain)
            AppendBubble(1 - m_bubbleLen);
        return;
    }
    const Shape shape = CurrentShape();
    const double length = 2 * shape.radius;
    QList<double> positions;
    for (double p : BubblePositions()) {
        // For example, with radius 24 (length 48), BubbleLen 5 and speed 1, a bubble that moves to
        // 44 is past 43. The next arrow then gets a bubble at -4, and this one continues at 44.1,
        // which never becomes whole again; at 48.1 it is dropped.
        double moved = p + m_bubbleSpeed;
        // A whole position past the end is handed to the next arrow once; the added
        // fraction marks it as handed over.
        if (moved > length - m_bubbleLen && moved == std::floor(moved) && m_nextArrow) {
            m_nextArrow->AppendBubble(moved - length);
            moved += 0.1;
        }
        if (moved <= length)
            positions.append(moved);
    }
    // The last entry is the most recently appended bubble. Once it has moved past BubbleInterval,
    // and while fewer than kMaxBubbles are running, a new bubble enters at -BubbleLen, wholly
    // behind the start.
    if (m_bubbleSource && !fromChain && !positions.isEmpty() && positions.last() > m_bubbleInterval
        && positions.size() < kMaxBubbles)
        positions.append(-m_bubbleLen);
    SetBubblePositions(positions);
    // Only the BubbleTrack strip is invalidated, but paintEvent still rebuilds the whole cached
    // picture, because the bubble lines are part of its key.
    update(BubbleTrack(shape));
}

QRect TArrow::BubbleTrack(const Shape &shape) const
{
    // Bubbles run from a little before the start up to the tip; only that strip needs
    // repainting when they move, so that texts beside a pipe are left alone.
    const qint64 widest = std::max(1, width() + height());
    // Computed in 64 bits and clamped to the range 1 .. width + height; for example, ArrowWidth 3
    // and BubbleLen 5 give a margin of 9.
    const int margin = int(std::clamp<qint64>(qint64(m_arrowWidth) + m_bubbleLen + 1, 1, widest));
    return QRect(shape.start, shape.tip).normalized().adjusted(-margin, -margin, margin, margin);
}

bool TArrow::SaveConfig()
{
    IniFile ini(GetConfigName());
    const QString section = GetName();
    ini.WriteInteger(section, QStringLiteral("ArrowWidth"), m_arrowWidth);
    ini.WriteInteger(section, QStringLiteral("Color"), m_color);
    ini.WriteInteger(section, QStringLiteral("EdgeLength"), m_edgeLength);
    ini.WriteInteger(section, QStringLiteral("EdgeAngle"), m_edgeAngle);
    return ini.UpdateFile();
}

// Reads from the section that ConfigSection gives for the argument, with each value defaulting to
// the current one; the setters are used so that a change repaints.
bool TArrow::LoadConfig(const QString &section)
{
    const IniFile ini(GetConfigName());
    const QString name = ConfigSection(section);
    SetArrowWidth(ini.ReadInteger(name, QStringLiteral("ArrowWidth"), m_arrowWidth));
    SetColor(ini.ReadInteger(name, QStringLiteral("Color"), m_color));
    return true;
}

TArrow::PictureKey TArrow::CurrentPictureKey() const
{
    // Collects every input of the picture: the size and pixel ratio for the pixmap, the look
    // values, and the bubble lines, so each bubble step also rebuilds the picture.
    return {size(),       devicePixelRatioF(), m_angle,     m_color,     m_arrowWidth, m_edgeLength,
            m_edgeAngle, m_bubbleColor,       m_bubbleLen, m_bubbleList->GetLines()};
}

// The arrow is drawn without antialiasing, in opaque colours: its picture on a
// transparent ground copied over the parent gives the same pixels as drawing it there.
void TArrow::paintEvent(QPaintEvent *)
{
    if (m_edgeLength < 0)
        m_edgeLength = 0;
    const PictureKey key = CurrentPictureKey();
    if (m_picture.isNull() || !(key == m_pictureKey)) {
        m_pictureKey = key;
        // Sized in device pixels and then tagged with the ratio so it paints at logical size; a
        // null pixmap, as from an empty size, leaves the widget unpainted.
        m_picture = QPixmap(key.size * key.ratio);
        if (m_picture.isNull())
            return;
        m_picture.setDevicePixelRatio(key.ratio);
        m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        Draw(painter);
    }
    QPainter(this).drawPixmap(0, 0, m_picture);
}

void TArrow::Draw(QPainter &painter) const
{
    const Shape shape = CurrentShape();
    ElementCanvas canvas(painter);
    DrawShaft(canvas, shape);
    PaintBuuble(canvas, shape);
    DrawHead(canvas, shape);
}

void TArrow::DrawShaft(ElementCanvas &canvas, const Shape &shape) const
{
    canvas.SetPen(m_color, m_arrowWidth);
    canvas.Line(shape.start, shape.shaftEnd);
}

// Each bubble is a segment BubbleLen pixels long along the shaft, starting p pixels from the start
// point, so a negative p begins behind the start.
void TArrow::PaintBuuble(ElementCanvas &canvas, const Shape &shape) const
{
    const QPointF from = shape.start;
    const QPointF along = QPointF(shape.shaftEnd) - from;
    const double length = std::hypot(along.x(), along.y());
    // Without a shaft there is no direction to place bubbles along.
    if (length == 0 || m_bubbleList->IsEmpty())
        return;
    const QPointF unit = along / length;
    canvas.SetPen(m_bubbleColor, m_arrowWidth);
    for (double p : BubblePositions()) {
        const QPointF a = from + p * unit;
        const QPointF b = from + (p + m_bubbleLen) * unit;
        canvas.Line(QPoint(TruncPixel(a.x()), TruncPixel(a.y())), QPoint(TruncPixel(b.x()), TruncPixel(b.y())));
    }
}

void TArrow::DrawHead(ElementCanvas &canvas, const Shape &shape) const
{
    // An edge under one pixel draws no head; with an edge of 0, shaftEnd equals the tip, so the
    // shaft alone reaches the tip.
    if (m_edgeLength < 1)
        return;
    canvas.SetPen(m_color, 1);
    canvas.SetBrush(m_color);
    canvas.Polygon(QPolygon({shape.tip, shape.base1, shape.base2}));
}

QList<double> TArrow::BubblePositions() const
{
    QList<double> positions;
    positions.reserve(m_bubbleList->Count());
    for (const QString &line : m_bubbleList->GetLines())
        positions.append(PositionValue(line));
    return positions;
}

void TArrow::SetBubblePositions(const QList<double> &positions)
{
    QStringList lines;
    lines.reserve(positions.size());
    for (double p : positions)
        lines.append(PositionText(p));
    m_bubbleList->SetLines(lines);
}

void TArrow::AppendBubble(double position)
{
    m_bubbleList->Append(PositionText(position));
}
