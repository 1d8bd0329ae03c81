// SPDX-License-Identifier: MIT
#include "termoscale.h"

#include "common/colorvalues.h"
#include "common/inifile.h"
#include "elements/core/elementcanvas.h"
#include "elements/core/elementini.h"
#include "elements/core/pixelmath.h"
#include "elements/core/storechanged.h"

#include <QPainter>

TTermoScale::TTermoScale(QWidget *parent)
    : TPanelElement(parent)
    , m_lines(Own(new ElementStrings(this)))
    , m_textPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_brush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_textBrush(Own(new ElementBrush(ColorValues::clWhite, this)))
    , m_sPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_vPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
    , m_wPen(Own(new ElementPen(ColorValues::clBlack, 1, this)))
{
    SetConfigName(DefaultConfigName());
    resize(50, 100);
}

void TTermoScale::SetLines(ElementStrings *lines)
{
    // Copies the given lines into the owned list instead of keeping the pointer; null or the own
    // list is ignored. The pen and brush setters below work the same way.
    if (lines && lines != m_lines)
        m_lines->Assign(*lines);
}

void TTermoScale::SetTextPen(ElementPen *pen)
{
    if (pen && pen != m_textPen)
        m_textPen->Assign(*pen);
}

void TTermoScale::SetTransparent(bool value)
{
    // The surface transparency changes only on a real change. DrawPicture also reads m_transparent
    // to skip its background fill.
    if (StoreChanged(m_transparent, value))
        SetSurfaceTransparent(value);
}

void TTermoScale::SetBrush(ElementBrush *brush)
{
    if (brush && brush != m_brush)
        m_brush->Assign(*brush);
}

void TTermoScale::SetTextBrush(ElementBrush *brush)
{
    if (brush && brush != m_textBrush)
        m_textBrush->Assign(*brush);
}

void TTermoScale::SetSPen(ElementPen *pen)
{
    if (pen && pen != m_sPen)
        m_sPen->Assign(*pen);
}

void TTermoScale::SetVPen(ElementPen *pen)
{
    if (pen && pen != m_vPen)
        m_vPen->Assign(*pen);
}

void TTermoScale::SetTextWPercent(double value)
{
    if (StoreChanged(m_textWPercent, value))
        UpdateChanges();
}

void TTermoScale::SetTextHPercent(double value)
{
    if (StoreChanged(m_textHPercent, value))
        UpdateChanges();
}

void TTermoScale::SetWPen(ElementPen *pen)
{
    if (pen && pen != m_wPen)
        m_wPen->Assign(*pen);
}

void TTermoScale::SetSLineXPercent(double value)
{
    if (StoreChanged(m_sLineXPercent, value))
        UpdateChanges();
}

double TTermoScale::TopRow() const
{
    // Half the label height, so the first graduation sits at the middle of the top label box.
    return height() * m_textHPercent * 0.01 / 2;
}

double TTermoScale::Step() const
{
    // Spreads Count rows evenly between TopRow and height minus TopRow. Count must be at least 2,
    // since 1 divides by zero. With height 100, TextHPercent 10 and 5 lines: TopRow is 5, Step is
    // (95 - 5) / 4 = 22.5, and the rows are 5, 27.5, 50, 72.5 and 95 before TruncPixel.
    const double bottom = height() - TopRow();
    return (bottom - TopRow()) / (m_lines->Count() - 1);
}

QList<int> TTermoScale::GraduationRows() const
{
    QList<int> rows;
    if (m_lines->Count() < 2)
        return rows;
    for (int i = 0; i < m_lines->Count(); ++i)
        rows.append(TruncPixel(i * Step() + TopRow()));
    return rows;
}

QList<int> TTermoScale::MarkRows() const
{
    QList<int> rows;
    // One mark midway between each pair of neighbouring graduations, at 16.25, 38.75, 61.25 and
    // 83.75 in the example above. With fewer than two lines the loop never runs, so Step is not
    // reached.
    for (int i = 0; i + 1 < m_lines->Count(); ++i)
        rows.append(TruncPixel(i * Step() + TopRow() + Step() / 2));
    return rows;
}

QRect TTermoScale::LabelBox(int index) const
{
    // Integer division happens before the conversion, so an odd width of 51 gives a centre of 25.
    const double cx = width() / 2;
    const double tw = width() * m_textWPercent * 0.01;
    const double th = height() * m_textHPercent * 0.01;
    // The box starts at index * Step and is th high, so its middle lies on graduation row index.
    // QRect corners are inclusive, hence the - 1.
    return QRect(QPoint(TruncPixel(cx - tw / 2), TruncPixel(index * Step())),
                 QPoint(TruncPixel(cx + tw / 2) - 1, TruncPixel(index * Step() + th) - 1));
}

bool TTermoScale::SaveConfig()
{
    // The lines and the percent values are not saved.
    IniFile ini(GetConfigName());
    const QString section = GetName();
    SavePen(ini, section, QStringLiteral("TextPen"), *m_textPen);
    SavePen(ini, section, QStringLiteral("SPen"), *m_sPen);
    SavePen(ini, section, QStringLiteral("VPen"), *m_vPen);
    SavePen(ini, section, QStringLiteral("WPen"), *m_wPen);
    ini.WriteInteger(section, QStringLiteral("BrushColor"), m_brush->GetColor());
    ini.WriteInteger(section, QStringLiteral("TextBrushColor"), m_textBrush->GetColor());
    SaveFont(ini, section, QStringLiteral("Font"), *GetFont());
    ini.UpdateFile();
    return true;
}

bool TTermoScale::LoadConfig(const QString &section)
{
    IniFile ini(GetConfigName());
    // Each read falls back to the current value, so a missing key changes nothing.
    const QString name = ConfigSection(section);
    LoadPen(ini, name, QStringLiteral("TextPen"), *m_textPen);
    LoadPen(ini, name, QStringLiteral("SPen"), *m_sPen);
    LoadPen(ini, name, QStringLiteral("VPen"), *m_vPen);
    LoadPen(ini, name, QStringLiteral("WPen"), *m_wPen);
    m_brush->SetColor(ini.ReadInteger(name, QStringLiteral("BrushColor"), m_brush->GetColor()));
    m_textBrush->SetColor(ini.ReadInteger(name, QStringLiteral("TextBrushColor"), m_textBrush->GetColor()));
    LoadFont(ini, name, QStringLiteral("Font"), *GetFont());
    return true;
}

void TTermoScale::DrawPicture(QPainter &painter) const
{
    if (!m_transparent) {
        ElementCanvas canvas(painter);
        canvas.SetBrush(*m_brush);
        canvas.FillRect(0, 0, width(), height());
    }
    // Step divides by Count - 1, so with fewer than two lines only the background is drawn.
    if (m_lines->Count() < 2)
        return;
    // Labels go last so their filled boxes cover the axis and graduation lines behind them.
    DrawAxis(painter);
    DrawGraduations(painter);
    DrawLabels(painter);
}

void TTermoScale::DrawAxis(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_vPen);
    const int cx = width() / 2;
    canvas.Line(QPoint(cx, 0), QPoint(cx, height()));
}

void TTermoScale::DrawGraduations(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_wPen);
    for (const int y : GraduationRows())
        canvas.Line(QPoint(0, y), QPoint(width(), y));
    canvas.SetPen(*m_sPen);
    const double cx = width() / 2;
    const double sl = width() * m_sLineXPercent * 0.01;
    for (const int y : MarkRows())
        canvas.Line(QPoint(TruncPixel(cx - sl / 2), y), QPoint(TruncPixel(cx + sl / 2), y));
}

void TTermoScale::DrawLabels(QPainter &painter) const
{
    ElementCanvas canvas(painter);
    canvas.SetPen(*m_textPen);
    canvas.SetBrush(*m_textBrush);
    canvas.SetFont(GetFont()->ToQFont(), GetFont()->GetColor());
    const int n = m_lines->Count() - 1;
    const double cx = width() / 2;
    const double th = height() * m_textHPercent * 0.01;
    for (int i = 0; i <= n; ++i) {
        const QRect box = LabelBox(i);
        canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        // Lines are shown bottom-up: the top box (i = 0) gets the last string and the bottom box
        // gets the first.
        const QString text = m_lines->Line(n - i);
        const QSize extent = canvas.TextExtent(text);
        // The text is centred in its box: horizontally about cx, and vertically by half the spare
        // height below the box top at i * Step.
        canvas.TextOut(TruncPixel(cx - extent.width() / 2), TruncPixel((th - extent.height()) / 2 + i * Step()), text);
    }
}
