// SPDX-License-Identifier: MIT
#pragma once

#include <QFontDialog>

class QPushButton;

// The font chooser of the edit mode: the toolkit's font dialog with a colour row added
// above its buttons ("Цвет шрифта:" and a swatch that opens the colour chooser), so that
// a caption's or a value field's font colour can be chosen with its face and size. The
// sample text shows the colour.
class TFontChooser : public QFontDialog
{
    Q_OBJECT

public:
    // `color` is 0x00BBGGRR or a system colour code.
    TFontChooser(const QFont &initial, int color, QWidget *parent = nullptr);

    int Color() const { return m_color; }
    void SetColor(int color);
    QPushButton *ColorButton() const { return m_colorButton; }

private:
    void ShowColor();

    int m_color;
    QPushButton *m_colorButton;
};
