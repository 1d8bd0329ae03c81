// SPDX-License-Identifier: MIT
#include "appearance/fontchooser.h"
#include "appearance/formarrowedit.h"
#include "appearance/formeditbarrel.h"
#include "appearance/formeditpoligon.h"
#include "appearance/formeditpump.h"
#include "appearance/formoutfieldedit.h"
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "elements/plant/arrow.h"
#include "elements/plant/barrel.h"
#include "elements/plant/outfield.h"
#include "elements/plant/poligon.h"
#include "elements/plant/pump.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// The property editors on their own: the pipe editor's apply, undo and close, the
// width edit's refusal of anything but a whole number, the editors whose look travels
// through the appearance file (the preview's own section, the undo point), and their
// colour and font buttons acting on the preview only.
class tst_PropertyEditors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void arrowApplyThenUndoRestores();
    void arrowApplyThenCloseKeepsUnsaved();
    void arrowSaveForGroupSavesWhatThePreviewShows();
    void widthMustBeWholeNumber_data();
    void widthMustBeWholeNumber();
    void outFieldEditorLeavesItsSection();
    void outFieldFontAndColours();
    void lookEditors_data();
    void lookEditors();
    void barrelEditorColours();
    void rendersArrowEditor();

private:
    // Runs the editor for the target; `script` plays the operator while it is open. Colour
    // choosers opened meanwhile answer `m_chosenColor`, font choosers `m_chosenFont`.
    int Run(TFormElementEdit &editor, TElement *target, const std::function<void(TFormElementEdit &)> &script);
    static void Click(QWidget &editor, const QString &button);
    static void TypeWidth(TFormElementEdit &editor, const QString &text, bool enter);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_file;
    QList<MessageRequest> m_messages;
    QColor m_chosenColor = Qt::red;
    QFont m_chosenFont;
    int m_chosenFontColor = ColorValues::clBlack;
};

// Runs before each test: a fresh temporary folder and file path, an empty message log, red as the
// chooser colour, and a message handler that records requests instead of showing them.
void tst_PropertyEditors::init()
{
    // Resetting the pointer removes the previous test's folder, so each test writes its appearance
    // file into an empty folder of its own.
    m_folder = std::make_unique<QTemporaryDir>();
    m_file = m_folder->filePath(QStringLiteral("FormMnemo.INI"));
    m_messages.clear();
    m_chosenColor = Qt::red;
    // Every message box request lands in m_messages and is answered Ok at once, so no box blocks
    // the test; widthMustBeWholeNumber counts these entries.
    MessageBoxes::SetHandler([this](const MessageRequest &request) {
        m_messages.append(request);
        return QMessageBox::Ok;
    });
}

void tst_PropertyEditors::cleanup()
{
    // Clearing both handlers after each test stops later dialogs and messages from reaching
    // lambdas set up for the finished test.
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
}

namespace {
// Differs from QDialog::Accepted (1) and QDialog::Rejected (0), so a result still equal to it
// proves that no button closed the editor.
constexpr int kStillOpen = -1;
}

// The dialog handler sees every modal dialog. Colour and font choosers opened by the script's
// clicks come back through it and are accepted at once with the chosen values. Any other dialog is
// the editor itself: it is marked still open, the script plays the operator, and whatever result
// the last button left becomes the exec result that Execute hands back.
int tst_PropertyEditors::Run(TFormElementEdit &editor, TElement *target,
                             const std::function<void(TFormElementEdit &)> &script)
{
    MessageBoxes::SetDialogHandler([&](QDialog *dialog) {
        if (auto *colors = qobject_cast<QColorDialog *>(dialog)) {
            colors->setCurrentColor(m_chosenColor);
            return int(QDialog::Accepted);
        }
        if (auto *fonts = qobject_cast<TFontChooser *>(dialog)) {
            fonts->setCurrentFont(m_chosenFont);
            fonts->SetColor(m_chosenFontColor);
            return int(QDialog::Accepted);
        }
        // Set before the script so that buttons which keep the editor open, such as Apply, leave
        // kStillOpen visible to the checks; closing buttons overwrite it.
        dialog->setResult(kStillOpen);
        script(editor);
        return dialog->result();
    });
    return editor.Execute(target);
}

// Finds the button by object name among the editor's children. A missing button fails the test
// with that name as message, but QVERIFY2 returns only from this helper, so the caller's script
// carries on.
void tst_PropertyEditors::Click(QWidget &editor, const QString &button)
{
    auto *widget = editor.findChild<QPushButton *>(button);
    QVERIFY2(widget, qPrintable(button));
    widget->click();
}

// Sets the text directly. Without `enter` nothing reads the field yet: a button pressed afterwards
// must take the typed width.
void tst_PropertyEditors::TypeWidth(TFormElementEdit &editor, const QString &text, bool enter)
{
    editor.WidthEdit()->setText(text);
    if (enter)
        QTest::keyClick(editor.WidthEdit(), Qt::Key_Return);
}

namespace {
// The object name "Arrow12" picks the arrow's section in the appearance file, which
// arrowSaveForGroupSavesWhatThePreviewShows reads back. Width 3 and red are the defaults the tests
// expect at opening.
std::unique_ptr<TArrow> Pipe(const QString &file, int width = 3, int color = ColorValues::clRed)
{
    auto arrow = std::make_unique<TArrow>();
    arrow->setObjectName(QStringLiteral("Arrow12"));
    arrow->SetConfigName(file);
    arrow->SetArrowWidth(width);
    arrow->SetColor(color);
    return arrow;
}
}

// Width typed without Enter and a colour from the chooser change only the preview. Apply copies
// them to the pipe (8, blue) and keeps the editor open. Undo then brings the pipe back to 3 and
// red and closes the editor with Rejected.
void tst_PropertyEditors::arrowApplyThenUndoRestores()
{
    TFormArrowEdit editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Свойства стрелок:"));
    const auto pipe = Pipe(m_file);
    m_chosenColor = Qt::blue;
    const int result = Run(editor, pipe.get(), [&](TFormElementEdit &) {
        QCOMPARE(editor.WidthEdit()->text(), QStringLiteral("3"));
        QCOMPARE(editor.PreviewArrow()->GetColor(), ColorValues::clRed);
        TypeWidth(editor, QStringLiteral("8"), false);
        Click(editor, QStringLiteral("ButColor"));
        QCOMPARE(pipe->GetArrowWidth(), 3);   // the preview only, so far
        // This is the first point where the typed 8 is read, since TypeWidth sent no Return.
        Click(editor, QStringLiteral("ButApply"));
        QCOMPARE(pipe->GetArrowWidth(), 8);
        QCOMPARE(pipe->GetColor(), ColorValues::clBlue);
        QCOMPARE(editor.result(), kStillOpen);   // "Применить" stays open
        Click(editor, QStringLiteral("ButUndo"));
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(pipe->GetArrowWidth(), 3);
    QCOMPARE(pipe->GetColor(), ColorValues::clRed);
}

// After Apply and Close the pipe keeps width 6 and the editor reports Rejected, yet nothing
// reaches the file. A second arrow with the same name, started at width 1 and white, must load 3
// and red, which are the values written when the editor opened.
void tst_PropertyEditors::arrowApplyThenCloseKeepsUnsaved()
{
    TFormArrowEdit editor;
    const auto pipe = Pipe(m_file);
    const int result = Run(editor, pipe.get(), [&](TFormElementEdit &) {
        // Return alone pushes the width into the preview, as the next check shows.
        TypeWidth(editor, QStringLiteral("6"), true);
        QCOMPARE(editor.PreviewArrow()->GetArrowWidth(), 6);
        Click(editor, QStringLiteral("ButApply"));
        Click(editor, QStringLiteral("ButClose"));
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(pipe->GetArrowWidth(), 6);
    // The file still holds the look of the opening: the next start shows it again.
    const auto restarted = Pipe(m_file, 1, ColorValues::clWhite);
    QVERIFY(restarted->LoadConfig(QString()));
    QCOMPARE(restarted->GetArrowWidth(), 3);
    QCOMPARE(restarted->GetColor(), ColorValues::clRed);
}

// Save for group closes with Accepted and writes what the preview shows under the arrow's own
// section. Qt::yellow from the chooser is stored as clYellow.
void tst_PropertyEditors::arrowSaveForGroupSavesWhatThePreviewShows()
{
    TFormArrowEdit editor;
    const auto pipe = Pipe(m_file);
    m_chosenColor = Qt::yellow;
    const int result = Run(editor, pipe.get(), [&](TFormElementEdit &) {
        TypeWidth(editor, QStringLiteral("5"), false);
        Click(editor, QStringLiteral("ButColor"));
        Click(editor, QStringLiteral("ButSaveGroup"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(pipe->GetArrowWidth(), 5);
    // Read with a new IniFile after Execute has returned, so the values come from disk.
    const IniFile ini(m_file);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow12"), QStringLiteral("ArrowWidth"), 0), 5);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Arrow12"), QStringLiteral("Color"), 0), ColorValues::clYellow);
}

// Each row leaves a width that is not a whole number. The bad text is confirmed either by Return
// in the field or by Apply. The rows cover both decimal separators, letters, empty text, a
// negative number, and digits beyond the int range.
void tst_PropertyEditors::widthMustBeWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enter");   // else "Применить"

    QTest::newRow("fraction, Enter") << "3.5" << true;
    QTest::newRow("fraction, apply") << "3,5" << false;
    QTest::newRow("letters, apply") << "abc" << false;
    QTest::newRow("empty, Enter") << "" << true;
    QTest::newRow("negative, apply") << "-2" << false;
    // 99999999999 is larger than 2147483647, the greatest 32-bit int, so it fails although it
    // holds only digits.
    QTest::newRow("too large for an integer, Enter") << "99999999999" << true;
}

// For every bad input exactly one error message appears. The editor stays open, and both preview
// and pipe keep width 3. Then " 4 ", with blanks around it, is accepted through Save for group and
// raises no further message.
void tst_PropertyEditors::widthMustBeWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, enter);

    TFormArrowEdit editor;
    const auto pipe = Pipe(m_file);
    const int result = Run(editor, pipe.get(), [&](TFormElementEdit &) {
        TypeWidth(editor, text, enter);
        if (!enter)
            Click(editor, QStringLiteral("ButApply"));
        QCOMPARE(editor.result(), kStillOpen);
        // m_messages was emptied in init, so this single entry is the refusal.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].caption, QStringLiteral("Ошибка"));
        QVERIFY2(m_messages[0].text.contains(QStringLiteral("целым")), qPrintable(m_messages[0].text));
        QCOMPARE(editor.PreviewArrow()->GetArrowWidth(), 3);
        QCOMPARE(pipe->GetArrowWidth(), 3);
        // Corrected, it goes through.
        TypeWidth(editor, QStringLiteral(" 4 "), false);
        Click(editor, QStringLiteral("ButSaveGroup"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(pipe->GetArrowWidth(), 4);
    QCOMPARE(m_messages.size(), 1);
}

// The out-field editor keeps its preview's look in the section "TestOutField" of the target's
// file. After Apply and Undo, that section holds the preview's last look: brush clLime from
// Qt::green, pen width 2. The field itself is back to width 1 and white.
void tst_PropertyEditors::outFieldEditorLeavesItsSection()
{
    TFormOutFieldEdit editor;
    // The preview carries a sample caption and a fixed size before any target is given.
    QCOMPARE(editor.TestOutField()->GetCaption(), QStringLiteral("297 т"));
    QCOMPARE(editor.TestOutField()->size(), QSize(116, 34));
    TOutField field;
    field.setObjectName(QStringLiteral("OutField_PLS"));
    field.SetConfigName(m_file);
    field.GetPen()->SetWidth(1);
    field.GetBrush()->SetColor(ColorValues::clWhite);
    m_chosenColor = Qt::green;
    Run(editor, &field, [&](TFormElementEdit &) {
        QCOMPARE(editor.WidthEdit()->text(), QStringLiteral("1"));   // the preview took the field's look
        TypeWidth(editor, QStringLiteral("2"), true);
        Click(editor, QStringLiteral("ButBrushColor"));
        // So far the brush chooser has changed only the preview.
        QCOMPARE(field.GetBrush()->GetColor(), ColorValues::clWhite);
        Click(editor, QStringLiteral("ButApply"));
        Click(editor, QStringLiteral("ButUndo"));
    });
    const IniFile ini(m_file);
    QVERIFY(ini.SectionExists(QStringLiteral("TestOutField")));
    // Qt::green from the chooser is stored as clLime.
    QCOMPARE(ini.ReadInteger(QStringLiteral("TestOutField"), QStringLiteral("BrushColor"), 0), ColorValues::clLime);
    QCOMPARE(ini.ReadInteger(QStringLiteral("TestOutField"), QStringLiteral("PenWidth"), 0), 2);
    // Undone: the field is back to the look it had when the editor opened.
    QCOMPARE(field.GetBrush()->GetColor(), ColorValues::clWhite);
    QCOMPARE(field.GetPen()->GetWidth(), 1);
}

// Pen colour and font are picked for the preview only. The field's font stays at size 10 until
// Save for group. That button gives the field pen colour blue, face, size 14 and font colour teal,
// and writes them to the field's section. The field ends without bold, and a new field loaded from
// that section gets teal back.
void tst_PropertyEditors::outFieldFontAndColours()
{
    TFormOutFieldEdit editor;
    TOutField field;
    field.setObjectName(QStringLiteral("OutField_TNK"));
    field.SetConfigName(m_file);
    m_chosenColor = Qt::blue;
    m_chosenFont = QFont(QStringLiteral("Liberation Mono"));
    m_chosenFont.setPointSize(14);
    m_chosenFont.setBold(true);
    m_chosenFontColor = ColorValues::clTeal;
    const int result = Run(editor, &field, [&](TFormElementEdit &) {
        Click(editor, QStringLiteral("ButPenColor"));
        Click(editor, QStringLiteral("ButFont"));
        // Face, size and style from the font chooser reach the preview's font at once.
        QCOMPARE(editor.TestOutField()->GetFont()->GetSize(), 14);
        QVERIFY(editor.TestOutField()->GetFont()->GetStyle().testFlag(ElementFont::fsBold));
        QCOMPARE(field.GetFont()->GetSize(), 10);
        Click(editor, QStringLiteral("ButSaveGroup"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(field.GetPen()->GetColor(), ColorValues::clBlue);
    QCOMPARE(field.GetFont()->GetSize(), 14);
    QCOMPARE(field.GetFont()->GetName(), QStringLiteral("Liberation Mono"));
    // The appearance file carries face, size and colour of a font, not its style.
    QVERIFY(!field.GetFont()->GetStyle().testFlag(ElementFont::fsBold));
    // A new IniFile is opened for each read, so these values come from disk.
    QCOMPARE(IniFile(m_file).ReadInteger(QStringLiteral("OutField_TNK"), QStringLiteral("FontSize"), 0), 14);
    QCOMPARE(field.GetFont()->GetColor(), ColorValues::clTeal);
    QCOMPARE(IniFile(m_file).ReadInteger(QStringLiteral("OutField_TNK"), QStringLiteral("FontColor"), 0),
             ColorValues::clTeal);
    // Restored with the look.
    TOutField restored;
    restored.setObjectName(QStringLiteral("OutField_TNK"));
    restored.SetConfigName(m_file);
    // The same object name and file are needed, since the section is chosen by the object's name.
    restored.LoadConfig(QString());
    QCOMPARE(restored.GetFont()->GetColor(), ColorValues::clTeal);
}

// One test body serves the pump and polygon editors, which share the width field, both colour
// buttons and Apply.
void tst_PropertyEditors::lookEditors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pump") << "TPump";
    QTest::newRow("polygon") << "TPoligon";
}

// Builds the editor and target of the row's kind. The raw pen and brush pointers belong to the
// target held in `target`, so they stay usable for the whole test. Apply copies width 4 and blue
// to both pen and brush. The editor is then closed with reject(), and the preview's own section
// must exist in the file.
void tst_PropertyEditors::lookEditors()
{
    QFETCH(QString, kind);

    std::unique_ptr<TFormElementEdit> editor;
    std::unique_ptr<TElement> target;
    QString section;
    ElementPen *pen = nullptr;
    ElementBrush *brush = nullptr;
    if (kind == QLatin1String("TPump")) {
        auto *form = new TFormEditPump;
        editor.reset(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Свойства насоса:"));
        QCOMPARE(form->TestPump()->size(), QSize(110, 231));
        auto *pump = new TPump;
        pen = pump->GetPen();
        brush = pump->GetBrush();
        target.reset(pump);
        section = QStringLiteral("TestPump");
    } else {
        auto *form = new TFormEditPoligon;
        editor.reset(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Свойства многоугольника:"));
        QCOMPARE(form->TestPoligon()->Outline().size(), 16);   // the star
        auto *poligon = new TPoligon;
        pen = poligon->GetPen();
        brush = poligon->GetBrush();
        target.reset(poligon);
        section = QStringLiteral("TestPoligon");
    }
    target->setObjectName(QStringLiteral("Shape1"));
    target->SetConfigName(m_file);
    m_chosenColor = Qt::blue;
    Run(*editor, target.get(), [&](TFormElementEdit &form) {
        TypeWidth(form, QStringLiteral("4"), true);
        Click(form, QStringLiteral("ButBrushColor"));
        Click(form, QStringLiteral("ButPenColor"));
        QCOMPARE(brush->GetColor(), ColorValues::clYellow);   // the preview only, so far
        Click(form, QStringLiteral("ButApply"));
        QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("ButClose")));   // the pipe editor's only
        // Closes the editor from inside the script, since these editors have no Close button; the
        // result is not checked.
        form.reject();
    });
    QCOMPARE(brush->GetColor(), ColorValues::clBlue);
    QCOMPARE(pen->GetColor(), ColorValues::clBlue);
    QCOMPARE(pen->GetWidth(), 4);
    QVERIFY(IniFile(m_file).SectionExists(section));
}

// Changing m_chosenColor between the two clicks gives each chooser its own answer: green for the
// lower colour arrives as clLime, cyan for the upper as clAqua. Apply copies both to the barrel,
// and the preview's section TestBarrel is written.
void tst_PropertyEditors::barrelEditorColours()
{
    TFormEditBarrel editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Свойства индикатора уровня"));
    TBarrel barrel;
    barrel.setObjectName(QStringLiteral("Barrel1"));
    barrel.SetConfigName(m_file);
    m_chosenColor = Qt::green;
    Run(editor, &barrel, [&](TFormElementEdit &) {
        Click(editor, QStringLiteral("ButDownColor"));
        m_chosenColor = Qt::cyan;
        Click(editor, QStringLiteral("ButUpColor"));
        // Before Apply only the preview holds the lower colour.
        QCOMPARE(editor.TestBarrel()->GetDownColor(), ColorValues::clLime);
        Click(editor, QStringLiteral("ButApply"));
        editor.reject();
    });
    QCOMPARE(barrel.GetDownColor(), ColorValues::clLime);
    QCOMPARE(barrel.GetUpColor(), ColorValues::clAqua);
    QVERIFY(IniFile(m_file).SectionExists(QStringLiteral("TestBarrel")));
}

// The pipe editor as the operator sees it, saved as editor-arrow.png in the build folder.
void tst_PropertyEditors::rendersArrowEditor()
{
    TFormArrowEdit editor;
    const auto pipe = Pipe(m_file, 3, ColorValues::clAqua);
    Run(editor, pipe.get(), [&](TFormElementEdit &) {
        TypeWidth(editor, QStringLiteral("5"), true);
        const QImage image = editor.grab().toImage();
        QVERIFY(image.save(QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("editor-arrow.png"))));
        editor.reject();
    });
    TFormEditPump pumps;
    TPump pump;
    pump.setObjectName(QStringLiteral("PumpKS"));
    pump.SetConfigName(m_file);
    Run(pumps, &pump, [&](TFormElementEdit &) {
        QVERIFY(pumps.grab().save(QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("editor-pump.png"))));
        pumps.reject();
    });
}

QTEST_MAIN(tst_PropertyEditors)
#include "tst_propertyeditors.moc"
