// SPDX-License-Identifier: MIT
#pragma once

class ElementFont;
class QWidget;

// Opens the font chooser (TFontChooser) on an element's font (face, size in points,
// bold, italic, underline, strike-out, colour). On OK copies the choice into the font
// and returns true. The chooser runs through MessageBoxes::ExecModal, so a test can
// answer it.
bool ChooseElementFont(QWidget *parent, ElementFont &font);
