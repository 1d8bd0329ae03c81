// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QWidget;
class TElement;
class TLabel;

// The saved looks of a window's pipes, value fields and captions. Pipes (TArrow) and
// value fields (TOutField) save themselves into the window's appearance file, in a
// section named after each; a caption (TLabel) keeps its font in
// "config/<container>.INI", the container being the control it is placed on, in a
// section named after the caption. A missing file or key leaves the look as laid out.
class DiagramAppearance
{
public:
    // Connects an element to the appearance editors or disconnects it, as the edit
    // mode asks; run for each pipe and value field after its appearance file is set,
    // and for each caption, before the look is loaded.
    using EditBinding = std::function<void(TElement *element, QWidget *window)>;

    // Points every pipe and value field of the window (its own and nested ones, by
    // exact class) at the appearance file and loads their looks, and loads every
    // caption's font. Derived classes (an action label, say) are left alone.
    static void ApplyAppearance(QWidget *window, const QString &appearanceFile, const EditBinding &editBinding = {});

    // The caption's font file: "config/" + the container's Name + ".INI", relative to
    // the program folder (the current directory).
    static QString LabelFontFile(const TLabel &label);
    // Writes FontColor, FontSize and FontName into the caption's section; false when
    // the file could not be written or the caption has no container.
    static bool SaveLabelFont(const TLabel &label);
    // Reads the three keys, each defaulting to the caption's current value, into its
    // font; false when the caption has no container.
    static bool LoadLabelFont(TLabel &label);
};
