// SPDX-License-Identifier: MIT
#pragma once

#include "common/textruncache.h"
#include "elements/core/elementbrush.h"
#include "elements/core/elementpen.h"
#include "elements/core/panelelement.h"

#include <QFont>
#include <QPoint>
#include <QSize>

// A framed value box: Caption (written by OutValue through the OutFormat picture)
// centred on the box, or anchored to its top or bottom (VAlign), turned by Alpha tenths
// of a degree counter-clockwise about its centre, in Font (bold drawn at weight 600),
// on a Brush background framed by Pen. Transparent draws the text alone. A field marked
// not live (SetLive(false): its value is no measurement, e.g. while the link to the
// control server is lost) draws a grey dash in place of its caption, which it keeps.
class TOutField : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(ElementBrush *Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(ElementPen *Pen READ GetPen WRITE SetPen)
    Q_PROPERTY(QString OutFormat READ GetOutFormat WRITE SetOutFormat)
    Q_PROPERTY(double OutValue READ GetOutValue WRITE SetOutValue)
    Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)
    Q_PROPERTY(int Alpha READ GetAlpha WRITE SetAlpha)
    Q_PROPERTY(bool HandWriting READ GetHandWriting WRITE SetHandWriting)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)
    Q_PROPERTY(TNordLineVAlign VAlign READ GetVAlign WRITE SetVAlign)

public:
    enum TNordLineVAlign { nl_VAlignCenter, nl_VAlignTop, nl_VAlignBottom };
    Q_ENUM(TNordLineVAlign)

    // Top-left corner of a text of the given size, so that its centre falls on the
    // anchor and the text turns about it by alpha tenths of a degree.
    static QPoint TextOrigin(const QSize &box, const QSize &text, int alpha, TNordLineVAlign vAlign);

    explicit TOutField(QWidget *parent = nullptr);

    ElementBrush *GetBrush() const { return m_brush; }
    void SetBrush(ElementBrush *brush);
    ElementPen *GetPen() const { return m_pen; }
    void SetPen(ElementPen *pen);
    QString GetOutFormat() const { return m_outFormat; }
    void SetOutFormat(const QString &format);
    double GetOutValue() const { return m_outValue; }
    void SetOutValue(double value);
    int GetAlpha() const { return m_alpha; }
    void SetAlpha(int alpha);
    bool GetHandWriting() const { return m_handWriting; }
    void SetHandWriting(bool handWriting);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    TNordLineVAlign GetVAlign() const { return m_vAlign; }
    void SetVAlign(TNordLineVAlign vAlign);

    // The font the caption is drawn with.
    QFont TextFont() const;

    // Whether the field shows its caption (live) or the grey dash (not live); a run-time
    // state, neither published nor saved.
    bool IsLive() const { return m_live; }
    void SetLive(bool live);
    // The text the field draws and its colour (0x00BBGGRR).
    QString ShownText() const;
    int ShownColor() const;
    static const QString &NotLiveText();

    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    // The frame is the cached picture; the text is drawn over it at every paint, so a
    // new value repaints the field without redrawing its frame.
    void DrawPicture(QPainter &painter) const override;
    void DrawOverlay(QPainter &painter) const override;
    void CaptionChanged() override;

private:
    void DrawFrame(QPainter &painter) const;
    void DrawText(QPainter &painter) const;

    ElementBrush *m_brush;
    ElementPen *m_pen;
    QString m_outFormat = QStringLiteral("###0.0");
    double m_outValue = 0;
    int m_alpha = 0;
    bool m_handWriting = false;
    bool m_transparent = false;
    TNordLineVAlign m_vAlign = nl_VAlignCenter;
    bool m_live = true;
    // The latest texts laid out: a field shows the same few values again and again.
    mutable TextRunCache m_textRuns{16};
};
