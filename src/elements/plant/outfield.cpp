// SPDX-License-Identifier: MIT
#include "outfield.h"

#include "common/colorvalues.h"
#include "common/formatfloat.h"
#include "common/inifile.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementfont.h"
#include "elements/core/elementini.h"
#include "elements/core/elementpen.h"
#include "elements/core/pixelmath.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {
// Key names and prefixes used in the element's ini section by the save and load code below.
const QString kPenPrefix = QStringLiteral("Pen");
const QString kFontPrefix = QStringLiteral("Font");
const QString kOutFormatKey = QStringLiteral("OutFormat");
const QString kBrushColorKey = QStringLiteral("BrushColor");
}

// Returns where the rotated text's top-left corner goes so its centre lands on (cx, cy): the
// corner's offset from the centre, (-w/2, +h/2) with y upward, is turned by alpha tenths of a
// degree. Example: box 80 by 25, text 40 by 14, alpha 0 gives (20, 5.5) before TruncExact.
QPoint TOutField::TextOrigin(const QSize &box, const QSize &text, int alpha, TNordLineVAlign vAlign)
{
    const double halfW = text.width() / 2.0;
    const double halfH = text.height() / 2.0;
    const double r = std::sqrt(halfW * halfW + halfH * halfH);
    const double theta = std::atan2(halfH, -halfW) + alpha * 0.1 * M_PI / 180;
    const double cx = box.width() / 2.0;
    double cy = box.height() / 2.0;
    // Top puts the centre one pixel more than a text height below the top; bottom puts it a text
    // height above the bottom.
    if (vAlign == nl_VAlignTop)
        cy = text.height() + 1;
    else if (vAlign == nl_VAlignBottom)
        cy = box.height() - text.height();
    return QPoint(TruncExact(cx + r * std::cos(theta)), TruncExact(cy - r * std::sin(theta)));
}

TOutField::TOutField(QWidget *parent)
    : TPanelElement(parent)
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_pen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
{
    // The inherited font becomes 10-point Times New Roman in black.
    GetFont()->Assign(ElementFont(QStringLiteral("Times New Roman"), 10, ColorValues::clBlack));
    resize(80, 25);
}

void TOutField::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TOutField::SetPen(ElementPen *pen)
{
    if (pen && pen != m_pen)
        m_pen->Assign(*pen);
}

void TOutField::SetOutFormat(const QString &format)
{
    if (m_outFormat == format)
        return;
    m_outFormat = format;
    UpdateChanges();
}

void TOutField::SetOutValue(double value)
{
    if (m_outValue == value)
        return;
    m_outValue = value;
    // Repaints only when the shown text changes: a value that moves within the last
    // shown decimal leaves the field as it is.
    SetCaption(FormatFloat(m_outFormat, value));
}

// Alpha is in tenths of a degree: 900 turns the text a quarter turn counter-clockwise.
void TOutField::SetAlpha(int alpha)
{
    if (m_alpha == alpha)
        return;
    m_alpha = alpha;
    UpdateChanges();
}

void TOutField::SetHandWriting(bool handWriting)
{
    if (m_handWriting == handWriting)
        return;
    m_handWriting = handWriting;
    UpdateChanges();
}

void TOutField::SetTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    // The flag is kept for DrawPicture, which then leaves out the frame, and is handed to the
    // surface as well.
    SetSurfaceTransparent(transparent);
}

void TOutField::SetVAlign(TNordLineVAlign vAlign)
{
    if (m_vAlign == vAlign)
        return;
    m_vAlign = vAlign;
    UpdateChanges();
}

void TOutField::SetLive(bool live)
{
    if (m_live == live)
        return;
    m_live = live;
    update();   // only the text changes
}

// A function-local static, so every call returns a reference to the same dash.
const QString &TOutField::NotLiveText()
{
    static const QString dash = QStringLiteral("\u2014");
    return dash;
}

QString TOutField::ShownText() const
{
    return m_live ? GetCaption() : NotLiveText();
}

// A field that is not live shows the dash in gray instead of the caption in the font colour.
int TOutField::ShownColor() const
{
    return m_live ? GetFont()->GetColor() : ColorValues::clGray;
}

QFont TOutField::TextFont() const
{
    const ElementFont *font = GetFont();
    QFont result = font->ToQFont();
    // Bold is drawn at DemiBold weight, anything else at Normal; HandWriting only asks for a
    // cursive family, and the font found depends on the system.
    result.setWeight(font->GetStyle().testFlag(ElementFont::fsBold) ? QFont::DemiBold : QFont::Normal);
    if (m_handWriting)
        result.setStyleHint(QFont::Cursive);
    return result;
}

// Writes pen, font, format and brush colour into the section named after the element; UpdateFile
// then writes the file.
bool TOutField::SaveConfig()
{
    // Every window names the file before saving; without one there is nowhere to write.
    if (GetConfigName().isEmpty())
        return true;
    IniFile ini(GetConfigName());
    const QString section = GetName();
    SavePen(ini, section, kPenPrefix, *m_pen);
    SaveFont(ini, section, kFontPrefix, *GetFont());
    ini.WriteString(section, kOutFormatKey, m_outFormat);
    ini.WriteInteger(section, kBrushColorKey, m_brush->GetColor());
    ini.UpdateFile();
    return true;
}

bool TOutField::LoadConfig(const QString &section)
{
    if (GetConfigName().isEmpty())
        return true;
    IniFile ini(GetConfigName());
    const QString name = ConfigSection(section);
    LoadPen(ini, name, kPenPrefix, *m_pen);
    LoadFont(ini, name, kFontPrefix, *GetFont());
    // The current brush colour is the default, so a missing key leaves it unchanged.
    m_brush->SetColor(ini.ReadInteger(name, kBrushColorKey, m_brush->GetColor()));
    return true;
}

// The frame belongs to the picture and the text to the overlay, so a caption change only calls
// update().
void TOutField::DrawPicture(QPainter &painter) const
{
    if (!m_transparent)
        DrawFrame(painter);
}

void TOutField::DrawOverlay(QPainter &painter) const
{
    DrawText(painter);
}

void TOutField::CaptionChanged()
{
    update();
}

void TOutField::DrawFrame(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_pen);
    canvas.SetBrush(*m_brush);
    canvas.Rectangle(0, 0, width(), height());
}

void TOutField::DrawText(QPainter &painter) const
{
    const QFont font = TextFont();
    const QFontMetrics metrics(font);
    const TextRunCache::Run &run = m_textRuns.Find(ShownText(), font);
    // The width is the run's advance rounded to pixels, the height the font's line height.
    const QSize text(qRound(run.Advance()), metrics.height());
    const QPoint origin = TextOrigin(size(), text, m_alpha, m_vAlign);
    painter.save();
    painter.setPen(ToQColor(ShownColor()));
    painter.translate(origin);
    // Qt's y axis points down, so the negative angle turns the text counter-clockwise about its
    // top-left corner; drawing at the ascent puts the text's top at that corner.
    painter.rotate(-(m_alpha / 10.0));
    run.Draw(painter, QPointF(0, metrics.ascent()));
    painter.restore();
}
