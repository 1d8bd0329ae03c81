// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QObject>
#include <QString>

// A font owned by an element: face name, size in points, colour and style. Sizes turn
// into pixels at the 96 pixels per inch the diagrams were laid out for, so that a
// caption is as large on every screen as on the design. Every change emits Changed(),
// which the owner binds to its StyleChanged; Assign() copies another font's settings.
class ElementFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(int Size READ GetSize WRITE SetSize)
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(int Color READ GetColor WRITE SetColor)
    Q_PROPERTY(Styles Style READ GetStyle WRITE SetStyle)

public:
    enum Style { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(Styles, Style)
    Q_FLAG(Styles)

    static constexpr int kDesignDpi = 96;

    explicit ElementFont(QObject *parent = nullptr);
    ElementFont(const QString &name, int size, int color, QObject *parent = nullptr);

    QString GetName() const { return m_name; }
    void SetName(const QString &name);
    int GetSize() const { return m_size; }
    void SetSize(int size);
    // Character height in pixels at the design resolution; writing it sets the size.
    int GetHeight() const;
    void SetHeight(int height);
    int GetColor() const { return m_color; }
    void SetColor(int color);
    Styles GetStyle() const { return m_style; }
    void SetStyle(Styles style);

    void Assign(const ElementFont &other);
    bool SameAs(const ElementFont &other) const;

    // The font to draw with: face, pixel height, bold, italic, underline, strike-out.
    QFont ToQFont() const;

signals:
    void Changed();

private:
    QString m_name = QStringLiteral("Arial");
    int m_size = 8;
    int m_color = 0;
    Styles m_style;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ElementFont::Styles)
