// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <functional>

class ElementFont;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TElement;

// The frame of the small modal property editors of the appearance edit mode: a preview
// element on the diagram's black, the width edit `Edit1` (Enter puts the width on the
// preview), the editor's own colour and font buttons, and the common buttons:
// "Применить" puts the preview's look on the target and stays open, "Отменить" returns
// the target to the look it had when the editor opened and closes, "Сохранить для всей
// группы" applies, saves the target and closes with OK (the caller then gives the look
// to the target's group). A width that is not a whole number of pixels is refused with
// a message and the editor stays open.
class TFormElementEdit : public QDialog
{
    Q_OBJECT

public:
    // Shows the editor modally for the element; QDialog::Accepted when it was closed
    // with "Сохранить для всей группы".
    int Execute(TElement *target);

    TElement *Target() const { return m_target; }
    TElement *Preview() const { return m_preview; }
    QLineEdit *WidthEdit() const { return m_widthEdit; }

protected:
    // The preview becomes a child of the editor; the caption is the window title.
    TFormElementEdit(const QString &caption, const QString &widthCaption, TElement *preview, QWidget *parent);

    // Adds a button that opens the colour chooser on the value `get` gives and passes
    // the chosen colour to `set`.
    void AddColorButton(const QString &objectName, const QString &text, std::function<int()> get,
                        std::function<void(int)> set);
    // Adds a button that opens the font chooser on the font.
    void AddFontButton(const QString &objectName, const QString &text, ElementFont *font);
    // Adds "Закрыть": closes without undoing what was applied.
    void AddCloseButton();
    void ShowWidth(int width);

    // On showing: take the target's look into the preview and keep the undo point.
    virtual void Prepare() = 0;
    virtual void SetPreviewWidth(int width) = 0;
    // Puts the preview's look on the target.
    virtual void ApplyPreview() = 0;

private:
    bool ReadWidth();
    bool Apply();
    void Undo();
    void SaveForGroup();
    QPushButton *AddButton(const QString &objectName, const QString &text);

    TElement *m_target = nullptr;
    TElement *m_preview;
    QLineEdit *m_widthEdit;
    QVBoxLayout *m_controls;
    QVBoxLayout *m_commonButtons;
};
