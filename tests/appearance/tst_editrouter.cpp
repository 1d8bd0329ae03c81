// SPDX-License-Identifier: MIT
#include "appearance/diagramappearance.h"
#include "appearance/editrouter.h"
#include "appearance/fontchooser.h"
#include "appearance/formarrowedit.h"
#include "appearance/formeditgraph.h"
#include "appearance/formoutfieldedit.h"
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "common/messageboxes.h"
#include "common/programstate.h"
#include "diagram/formmnemo.h"
#include "elements/plant/actionlabel.h"
#include "elements/plant/arrow.h"
#include "elements/plant/barrel.h"
#include "elements/plant/label.h"
#include "elements/plant/outfield.h"
#include "elements/plant/valve.h"
#include "plantdata/livestate.h"
#include "trendchart/levelgraph.h"

#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// The edit router: the edit-mode binding on the live diagram (cross cursor on every
// pipe, value field and caption, the set-point fields taken over and given back), the
// editor each class gets, the look given to a group by "Сохранить для всей группы",
// captions through the font chooser, and a trend window's pipes, captions and charts.
class tst_EditRouter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void diagramEditModeCursors();
    void diagramPipeGroupTakesSavedLook();
    void tagZeroSavesOnlyItself();
    void valueFieldGroupAndBarrelWithout();
    void captionFontIsSaved();
    void unbindingLeavesOtherActions();
    void trendWindowBinding();
    void classWithoutEditorOpensNothing();

private:
    using Script = std::function<void(QDialog *)>;
    // Answers the editors with `script`, colour choosers with `m_color`, font choosers
    // with `m_font`, and records the class of every dialog opened.
    void Answer(const Script &script);
    // Clicks the named push button of an open dialog; a missing button fails the test with the
    // button name as the message.
    static void Click(QDialog *dialog, const QString &button);
    // Edit mode is the global colorConfigMode flag, so init and cleanup reset it and every test
    // sets it before binding.
    static void SetMode(bool on) { Program().colorConfigMode = on; }

    // Recreated in init and made the current folder, so the relative "config" paths the editors
    // write land in a fresh folder for each test.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Class names of the dialogs, in the order Answer saw them open.
    QStringList m_opened;
    // What the colour chooser returns: magenta reaches the elements as ColorValues::clFuchsia, and
    // cyan as clAqua.
    QColor m_color = Qt::magenta;
    QFont m_font;
    // Colour handed back by the font chooser, as a ColorValues value.
    int m_fontColor = 0;
};

namespace {
// True only for an object of class T itself; it compares meta-objects, so an object of a class
// derived from T does not count.
template <class T>
bool IsExactly(const QObject *object)
{
    return object->metaObject() == &T::staticMetaObject;
}

// The classes that edit mode must give the cross cursor and a click; the exact-class match leaves
// out their subclasses.
bool IsEditable(const QObject *object)
{
    return IsExactly<TArrow>(object) || IsExactly<TOutField>(object) || IsExactly<TLabel>(object);
}

// A window of the given name holding pipes (two of tag 100, one of 200, two of 0).
std::unique_ptr<QWidget> PipeWindow(const QString &file)
{
    // All pipes start white at width 2, so a changed width or colour shows on any of them.
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("FormTest"));
    const QList<QPair<QString, int>> pipes = {
        {"Arrow1", 100}, {"Arrow2", 100}, {"Arrow3", 200}, {"Arrow4", 0}, {"Arrow5", 0}};
    for (const auto &[name, tag] : pipes) {
        auto *arrow = new TArrow(window.get());
        arrow->setObjectName(name);
        arrow->SetTag(tag);
        arrow->SetConfigName(file);
        arrow->SetArrowWidth(2);
        arrow->SetColor(ColorValues::clWhite);
    }
    return window;
}
}

void tst_EditRouter::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // Relative paths resolve inside the temporary folder for the whole test.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(QDir().mkpath(QStringLiteral("config")));
    SetMode(false);
    m_opened.clear();
    m_color = Qt::magenta;
    // Message boxes are answered Ok without being shown.
    MessageBoxes::SetHandler([](const MessageRequest &) { return QMessageBox::Ok; });
}

void tst_EditRouter::cleanup()
{
    SetMode(false);
    MessageBoxes::SetHandler({});
    MessageBoxes::SetDialogHandler({});
    QDir::setCurrent(QDir::tempPath());
    m_folder.reset();
}

void tst_EditRouter::Answer(const Script &script)
{
    // Instead of being shown, each dialog is handed here, and the handler returns the number exec
    // would have returned.
    MessageBoxes::SetDialogHandler([this, script](QDialog *dialog) {
        m_opened.append(QString::fromLatin1(dialog->metaObject()->className()));
        if (auto *colors = qobject_cast<QColorDialog *>(dialog)) {
            colors->setCurrentColor(m_color);
            return int(QDialog::Accepted);
        }
        if (auto *fonts = qobject_cast<TFontChooser *>(dialog)) {
            fonts->setCurrentFont(m_font);
            fonts->SetColor(m_fontColor);
            return int(QDialog::Accepted);
        }
        // Preset to Rejected, so a script that presses no closing button reports the dialog as
        // cancelled.
        dialog->setResult(QDialog::Rejected);
        if (script)
            script(dialog);
        return dialog->result();
    });
}

void tst_EditRouter::Click(QDialog *dialog, const QString &button)
{
    auto *widget = dialog->findChild<QPushButton *>(button);
    QVERIFY2(widget, qPrintable(button));
    widget->click();
}

void tst_EditRouter::diagramEditModeCursors()
{
    LiveState live;
    TFormMnemo form(live);
    // The live-update timer is stopped so that only the test drives the form.
    form.Timer1()->stop();
    TEditRouter router;
    // The form takes its click and cursor binding from the router.
    form.SetEditBinding(router.Binding());
    // Counts set-point requests, to show that the field does not ask for one in edit mode.
    QSignalSpy density(&form, &TFormMnemo::SetPointDensityRequested);
    auto *setDensity = form.Element<TOutField>(QStringLiteral("OutField_PLSZ"));
    QVERIFY(setDensity);
    Answer({});

    SetMode(true);
    form.ApplyAppearance();
    int editable = 0;
    // Checks every element on the diagram: editable classes get the cross cursor and a click
    // handler, and all others must not get the cross cursor.
    for (TElement *element : form.findChildren<TElement *>()) {
        if (IsEditable(element)) {
            ++editable;
            QVERIFY2(element->GetCursor() == Qt::CrossCursor, qPrintable(element->GetName()));
            QVERIFY(element->HasOnClick());
        } else {
            QVERIFY2(element->GetCursor() != Qt::CrossCursor, qPrintable(element->GetName()));
        }
    }
    // A floor that fails if the binding reaches only a few elements of the diagram.
    QVERIFY(editable > 50);
    // The set-point field opens the value field editor instead of asking for a set point.
    QTest::mouseClick(setDensity, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("TFormOutFieldEdit")});
    QCOMPARE(density.count(), 0);

    SetMode(false);
    form.ApplyAppearance();
    for (TElement *element : form.findChildren<TElement *>()) {
        // In normal mode, names ending in Z_level and the set-point field keep clicks of their
        // own, so only the rest must lose their handler and cross cursor.
        if (IsEditable(element) && !element->GetName().endsWith(QLatin1String("Z_level")) && element != setDensity) {
            QVERIFY2(element->GetCursor() == Qt::ArrowCursor, qPrintable(element->GetName()));
            QVERIFY2(!element->HasOnClick(), qPrintable(element->GetName()));
        }
    }
    // The set-point fields are buttons again.
    QCOMPARE(setDensity->GetCursor(), Qt::PointingHandCursor);
    QTest::mouseClick(setDensity, Qt::LeftButton);
    QCOMPARE(density.count(), 1);
    // With edit mode off a pipe opens no editor, so the list still holds only the one dialog
    // opened in edit mode.
    QTest::mouseClick(form.Element<TArrow>(QStringLiteral("Arrow1")), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
}

void tst_EditRouter::diagramPipeGroupTakesSavedLook()
{
    LiveState live;
    TFormMnemo form(live);
    form.Timer1()->stop();
    TEditRouter router;
    form.SetEditBinding(router.Binding());
    SetMode(true);
    form.ApplyAppearance();

    QList<TArrow *> group;
    QMap<TArrow *, QPair<int, int>> heads;
    QMap<TArrow *, QPair<int, int>> others;
    for (TArrow *arrow : form.findChildren<TArrow *>()) {
        // Subclasses of TArrow are left out of both sets.
        if (!IsExactly<TArrow>(arrow))
            continue;
        if (arrow->GetTag() == 100) {
            group.append(arrow);
            // Head length and angle are recorded to show that the group save changes only width
            // and colour.
            heads[arrow] = {arrow->GetEdgeLength(), arrow->GetEdgeAngle()};
        } else {
            others[arrow] = {arrow->GetArrowWidth(), arrow->GetColor()};
        }
    }
    QVERIFY(group.size() >= 24);
    m_color = Qt::magenta;
    // Sets width 6, picks the colour through the chooser (answered with m_color) and saves for the
    // group.
    Answer([this](QDialog *dialog) {
        auto *editor = qobject_cast<TFormArrowEdit *>(dialog);
        QVERIFY(editor);
        editor->WidthEdit()->setText(QStringLiteral("6"));
        Click(dialog, QStringLiteral("ButColor"));
        Click(dialog, QStringLiteral("ButSaveGroup"));
    });
    // Clicking a member in the middle of the group shows that the save reaches pipes on both sides
    // of it.
    QTest::mouseClick(group.at(group.size() / 2), Qt::LeftButton);

    const IniFile ini(form.AppearanceFile());
    for (TArrow *arrow : std::as_const(group)) {
        QCOMPARE(arrow->GetArrowWidth(), 6);
        QCOMPARE(arrow->GetColor(), ColorValues::clFuchsia);
        QCOMPARE(arrow->GetEdgeLength(), heads[arrow].first);   // head sizes kept
        QCOMPARE(arrow->GetEdgeAngle(), heads[arrow].second);
        QCOMPARE(ini.ReadInteger(arrow->GetName(), QStringLiteral("ArrowWidth"), 0), 6);
        QCOMPARE(ini.ReadInteger(arrow->GetName(), QStringLiteral("Color"), 0), ColorValues::clFuchsia);
    }
    for (auto it = others.cbegin(); it != others.cend(); ++it) {
        QCOMPARE(it.key()->GetArrowWidth(), it.value().first);
        QCOMPARE(it.key()->GetColor(), it.value().second);
        // Pipes of other tags keep their look and get no section in the look file.
        QVERIFY(!ini.SectionExists(it.key()->GetName()));
    }
}

// Tag 0 forms no group: saving for the group writes only the clicked pipe, although Arrow5 has the
// same tag.
void tst_EditRouter::tagZeroSavesOnlyItself()
{
    const QString file = QDir::current().filePath(QStringLiteral("config/FormTest.INI"));
    const auto window = PipeWindow(file);
    TEditRouter router;
    SetMode(true);
    // The elements are bound one by one, with no diagram form involved.
    for (TElement *element : window->findChildren<TElement *>())
        router.BindElement(element, window.get());
    Answer([](QDialog *dialog) {
        qobject_cast<TFormArrowEdit *>(dialog)->WidthEdit()->setText(QStringLiteral("9"));
        Click(dialog, QStringLiteral("ButSaveGroup"));
    });
    auto *edited = window->findChild<TArrow *>(QStringLiteral("Arrow4"));
    QTest::mouseClick(edited, Qt::LeftButton);
    QCOMPARE(edited->GetArrowWidth(), 9);
    const IniFile ini(file);
    // The look file holds exactly one section, the one for the clicked pipe.
    QCOMPARE(ini.ReadSections(), QStringList{QStringLiteral("Arrow4")});
    for (TArrow *arrow : window->findChildren<TArrow *>()) {
        if (arrow != edited)
            QCOMPARE(arrow->GetArrowWidth(), 2);
    }
}

// Value fields of one tag share a group save, while barrels of the same tag do not.
void tst_EditRouter::valueFieldGroupAndBarrelWithout()
{
    const QString file = QDir::current().filePath(QStringLiteral("config/FormTest.INI"));
    QWidget window;
    window.setObjectName(QStringLiteral("FormTest"));
    QList<TElement *> elements;
    const QStringList names = {"OutField_KS_level", "OutField_NS_level", "Barrel1", "Barrel2"};
    for (const QString &name : names) {
        // The static_cast gives both branches of the conditional one common type.
        TElement *element = name.startsWith(QLatin1String("Out")) ? static_cast<TElement *>(new TOutField(&window))
                                                                  : new TBarrel(&window);
        element->setObjectName(name);
        element->SetTag(200);
        element->SetConfigName(file);
        elements.append(element);
    }
    TEditRouter router;
    SetMode(true);
    for (TElement *element : std::as_const(elements))
        router.BindElement(element, &window);
    m_color = Qt::cyan;
    Answer([](QDialog *dialog) {
        const bool field = qobject_cast<TFormOutFieldEdit *>(dialog);
        // Presses the field editor's brush colour button or the barrel editor's upper colour
        // button; both are answered with cyan.
        Click(dialog, field ? QStringLiteral("ButBrushColor") : QStringLiteral("ButUpColor"));
        Click(dialog, QStringLiteral("ButSaveGroup"));
    });
    QTest::mouseClick(elements[0], Qt::LeftButton);
    QCOMPARE(static_cast<TOutField *>(elements[0])->GetBrush()->GetColor(), ColorValues::clAqua);
    QCOMPARE(static_cast<TOutField *>(elements[1])->GetBrush()->GetColor(), ColorValues::clAqua);
    // The second field got its own section in the look file, not only the new colour.
    QVERIFY(IniFile(file).SectionExists(QStringLiteral("OutField_NS_level")));

    QTest::mouseClick(elements[2], Qt::LeftButton);
    // The barrel opens its own editor and then the colour chooser.
    QCOMPARE(m_opened.mid(m_opened.size() - 2), (QStringList{"TFormEditBarrel", "QColorDialog"}));
    QCOMPARE(static_cast<TBarrel *>(elements[2])->GetUpColor(), ColorValues::clAqua);
    QCOMPARE(static_cast<TBarrel *>(elements[3])->GetUpColor(), ColorValues::clBlue);   // no group
}

// A caption opens the font chooser instead of an editor. The chosen font and colour are kept on
// the label, written to the look file and read back for a new label of the same name.
void tst_EditRouter::captionFontIsSaved()
{
    QWidget window;
    window.setObjectName(QStringLiteral("FormTest"));
    auto *label = new TLabel(&window);
    label->setObjectName(QStringLiteral("Label5"));
    label->SetCaption(QStringLiteral("Сборник КС"));
    TEditRouter router;
    SetMode(true);
    router.BindElement(label, &window);
    m_font = QFont(QStringLiteral("Liberation Serif"));
    m_font.setPointSize(16);
    m_fontColor = ColorValues::clMaroon;
    Answer({});
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("TFontChooser")});
    QCOMPARE(label->GetFont()->GetSize(), 16);
    QCOMPARE(label->GetFont()->GetColor(), ColorValues::clMaroon);
    // The path is relative to the temporary current folder set in init.
    const IniFile ini(QStringLiteral("config/FormTest.INI"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Label5"), QStringLiteral("FontSize"), 0), 16);
    QCOMPARE(ini.ReadInteger(QStringLiteral("Label5"), QStringLiteral("FontColor"), 0), ColorValues::clMaroon);
    QCOMPARE(ini.ReadString(QStringLiteral("Label5"), QStringLiteral("FontName"), QString()),
             QStringLiteral("Liberation Serif"));
    // Restored with the look.
    auto *restored = new TLabel(&window);
    // A second label with the same name, under the same window.
    restored->setObjectName(QStringLiteral("Label5"));
    QVERIFY(DiagramAppearance::LoadLabelFont(*restored));
    QCOMPARE(restored->GetFont()->GetColor(), ColorValues::clMaroon);
    QCOMPARE(restored->GetFont()->GetSize(), 16);
}

// Leaving edit mode removes only the clicks the router set for this window. A handler set outside
// the router after binding survives, and an element last bound for another window keeps its click
// until that window's pass.
void tst_EditRouter::unbindingLeavesOtherActions()
{
    QWidget window;
    QWidget other;
    auto *own = new TArrow(&window);
    auto *taken = new TArrow(&window);
    auto *foreign = new TArrow(&window);
    TEditRouter router;
    SetMode(true);
    for (TArrow *arrow : {own, taken, foreign})
        router.BindElement(arrow, &window);
    router.BindElement(foreign, &other);   // bound for another window
    int clicks = 0;
    // Replaces the router's click with one of its own, with the window as owner.
    taken->SetOnClick([&clicks](TElement *) { ++clicks; }, &window);
    taken->SetCursor(Qt::PointingHandCursor);

    SetMode(false);
    for (TArrow *arrow : {own, taken, foreign})
        router.BindElement(arrow, &window);
    QVERIFY(!own->HasOnClick());
    QCOMPARE(own->GetCursor(), Qt::ArrowCursor);
    QVERIFY(taken->HasOnClick());
    QCOMPARE(taken->GetCursor(), Qt::PointingHandCursor);
    QTest::mouseClick(taken, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QVERIFY(foreign->HasOnClick());   // only the other window's pass takes it away
    router.BindElement(foreign, &other);
    QVERIFY(!foreign->HasOnClick());
}

// On a trend window, legends and captions on a chart get the cross cursor, while action labels and
// read-outs stay unbound. A right click on the chart opens the scale editor, and a left click
// moves the chart cursor.
void tst_EditRouter::trendWindowBinding()
{
    QWidget window;
    window.setObjectName(QStringLiteral("FormGraphTest"));
    auto *chart = new TLevelGraph(&window);
    chart->setObjectName(QStringLiteral("LevelGraphPLS"));
    chart->resize(400, 200);
    auto *legend = new TArrow(chart);
    auto *title = new TLabel(chart);
    auto *actionLabel = new TActionLabel(chart);
    auto *readOut = new TOutField(&window);
    TEditRouter router;
    // Every editor is cancelled; only the class names matter here.
    Answer([](QDialog *dialog) { dialog->reject(); });

    SetMode(true);
    router.BindTrendWindow(&window);
    QCOMPARE(legend->GetCursor(), Qt::CrossCursor);
    QCOMPARE(title->GetCursor(), Qt::CrossCursor);
    QVERIFY(!actionLabel->HasOnClick());
    QVERIFY(!readOut->HasOnClick());
    // The middle of the chart at its 400 x 200 size.
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(200, 100));
    QCOMPARE(m_opened, QStringList{QStringLiteral("TFormEditGraph")});
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(200, 100));   // the cursor, no dialog
    QCOMPARE(m_opened.size(), 1);
    QTest::mouseClick(legend, Qt::LeftButton);
    QCOMPARE(m_opened.last(), QStringLiteral("TFormArrowEdit"));

    SetMode(false);
    router.BindTrendWindow(&window);
    QCOMPARE(legend->GetCursor(), Qt::ArrowCursor);
    QCOMPARE(title->GetCursor(), Qt::ArrowCursor);
    m_opened.clear();
    // After the mode-off pass, a right click opens no dialog.
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(200, 100));
    QVERIFY(m_opened.isEmpty());
}

// A valve has no editor: a click in edit mode opens no dialog, not even a colour chooser.
void tst_EditRouter::classWithoutEditorOpensNothing()
{
    QWidget window;
    auto *valve = new TValve(&window);
    TEditRouter router;
    SetMode(true);
    router.BindElement(valve, &window);
    Answer({});
    QTest::mouseClick(valve, Qt::LeftButton);
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(tst_EditRouter)
#include "tst_editrouter.moc"
