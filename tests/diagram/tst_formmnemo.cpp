// SPDX-License-Identifier: MIT
#include "common/colorvalues.h"
#include "common/inifile.h"
#include "common/programstate.h"
#include "diagram/formmnemo.h"
#include "elements/core/layoutloader.h"
#include "elements/plant/actionlabel.h"
#include "elements/plant/anitrans.h"
#include "elements/plant/arrow.h"
#include "elements/plant/columnmixer.h"
#include "elements/plant/ebm.h"
#include "elements/plant/flake.h"
#include "elements/plant/gflake.h"
#include "elements/plant/label.h"
#include "elements/plant/outfield.h"
#include "elements/plant/pandus.h"
#include "elements/plant/poligon.h"
#include "elements/plant/pump.h"
#include "elements/plant/skat.h"
#include "elements/plant/valve.h"
#include "elements/plant/watercircle.h"
#include "elements/plant/watermeo.h"
#include "plantdata/livestate.h"

#include <QDir>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The diagram window without a database: its layout (the bound elements where the
// values need them, the static drawing complete and tidy), the saved looks in the
// folder "config", the set-point fields and the hook of the appearance edit mode.
class tst_FormMnemo : public QObject
{
    Q_OBJECT

private slots:
    // Each test works in a new temporary folder, so the "config" folder the form writes there
    // starts empty and goes away with the test.
    void init();
    // Drops the live state first, then leaves the temporary folder before removing it, as the
    // current folder cannot be removed while in use on every system.
    void cleanup();
    void windowAndTimers();
    void boundElements_data();
    void boundElements();
    void staticDrawing();
    void pipeChains();
    void nothingOverlapsByAccident();
    void designedLookWithEmptyConfig();
    void arrowSectionWithColourOnly();
    void captionFontSurvivesRestart();
    void captionInsideElementHasItsOwnFile();
    void setPointFields();
    void editModeBinding();
    void rendersRunningPlant();
    void ticksOnlyWhileSomethingMoves_data();
    void ticksOnlyWhileSomethingMoves();
    void restingDiagramFollowsEveryRefresh();

private:
    // A form on the test's live state with its tick stopped.
    std::unique_ptr<TFormMnemo> NewForm();
    // The live state after a refresh that read a row with these values and a heartbeat
    // `heartbeatAge` seconds old.
    void Refresh(double rab, double bkk1, double plsValue, int heartbeatAge = 0);

    // The working folder of the running test.
    std::unique_ptr<QTemporaryDir> m_folder;
    // The live state every form of a test reads; Refresh feeds it.
    std::unique_ptr<LiveState> m_live;
};

namespace {
QString Tr(const char *text)
{
    // Only converts the UTF-8 literal; nothing is translated.
    return QString::fromUtf8(text);
}

// Where an element lies on the window.
QRect WindowRect(const QWidget *element, const QWidget *window)
{
    // The element's own rectangle in window coordinates, also for an element nested in another.
    return QRect(element->mapTo(window, QPoint(0, 0)), element->size());
}

bool IsExactly(const QObject *object, const QMetaObject &meta)
{
    // An exact class match: unlike qobject_cast, an object of a subclass does not count.
    return object->metaObject() == &meta;
}

// The ink of a caption: its text as TLabel lays it out, on the window.
QRect TextRect(const TLabel *label, const QWidget *window)
{
    // The flags rebuild how TLabel places its text from its word wrap, alignment and layout, so
    // the rectangle is the ink and not the widget, which may be larger or smaller.
    int flags = label->GetWordWrap() ? Qt::TextWordWrap : 0;
    flags |= label->GetAlignment() == TLabel::taCenter         ? Qt::AlignHCenter
             : label->GetAlignment() == TLabel::taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    flags |= label->GetLayout() == TLabel::tlCenter   ? Qt::AlignVCenter
             : label->GetLayout() == TLabel::tlBottom ? Qt::AlignBottom
                                                      : Qt::AlignTop;
    const QFontMetrics metrics(label->GetFont()->ToQFont());
    // The bounding rectangle of the caption inside the label's own rectangle, then moved into
    // window coordinates.
    const QRect own = metrics.boundingRect(label->rect(), flags, label->GetCaption());
    return own.translated(label->mapTo(window, QPoint(0, 0)));
}

// The ink of a pipe: from its start to its tip, as wide as its line or head.
QRect PipeRect(const TArrow *arrow, const QWidget *window)
{
    const TArrow::Shape shape = arrow->CurrentShape();
    // Half the ink width: half the line width, but at least 4 when the arrow has a head; width 6
    // with a head gives max(3, 4) = 4, width 12 gives 6.
    const int half = qMax(arrow->GetArrowWidth() / 2, arrow->GetEdgeLength() > 0 ? 4 : 0);
    // Normalized, since the tip may lie left of or above the start.
    const QRect line = QRect(shape.start, shape.tip).normalized().adjusted(-half, -half, half, half);
    return line.translated(arrow->mapTo(window, QPoint(0, 0)));
}

QString Describe(const QWidget *element)
{
    // Labels are named with their caption so a failure message shows which text is meant.
    if (const auto *label = qobject_cast<const TLabel *>(element))
        return QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->GetCaption());
    return element->objectName();
}
}

void tst_FormMnemo::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // The form creates "config" below the current folder, so it must be the temporary one.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    // The edit mode is off unless a test turns it on.
    Program().colorConfigMode = false;
    m_live = std::make_unique<LiveState>();
}

void tst_FormMnemo::cleanup()
{
    m_live.reset();
    QDir::setCurrent(QDir::tempPath());
    m_folder.reset();
}

std::unique_ptr<TFormMnemo> tst_FormMnemo::NewForm()
{
    auto form = std::make_unique<TFormMnemo>(*m_live);
    // From here on the form ticks only when a test calls Timer1Timer.
    form->Timer1()->stop();   // the tests tick it themselves
    return form;
}

void tst_FormMnemo::windowAndTimers()
{
    const auto form = NewForm();
    QCOMPARE(form->objectName(), QStringLiteral("FormMnemo"));
    QCOMPARE(form->windowTitle(), Tr("Мнемосхема"));
    QCOMPARE(form->size(), QSize(1278, 926));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::black));
    // Building the form creates the "config" folder.
    QVERIFY(QDir(QStringLiteral("config")).exists());
    // The appearance file is an absolute path below the current folder.
    QCOMPARE(form->AppearanceFile(), QDir::current().absoluteFilePath(QStringLiteral("config/FormMnemo.INI")));
    QCOMPARE(form->Timer1()->interval(), 100);
    // The pipes' bubbles are not animated here: no timer beside the tick.
    QCOMPARE(form->findChildren<QTimer *>(), QList<QTimer *>{form->Timer1()});

    auto *title = form->Element<TLabel>(QStringLiteral("LabelTop"));
    QVERIFY(title);
    QCOMPARE(title->GetCaption(), Tr("Мнемосхема  процесса обогащения  угля в тяжелых средах"));
    QCOMPARE(title->geometry(), QRect(0, 0, 1278, 45));
    QCOMPARE(title->GetFont()->GetHeight(), 21);
    QVERIFY(title->GetTransparent());
}

void tst_FormMnemo::boundElements_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QRect>("rect");
    // The row name is the element's object name; boundElements looks the element up by the data
    // tag.
    const auto row = [](const char *name, const char *className, int tag, QRect rect) {
        QTest::newRow(name) << QString::fromLatin1(className) << tag << rect;
    };
    row("OutField_PLS", "TOutField", 0, QRect(468, 161, 118, 25));
    row("OutField_PLSZ", "TOutField", 0, QRect(468, 225, 118, 25));
    row("OutField_KS_level", "TOutField", 100, QRect(106, 733, 79, 27));
    row("Flake_KS", "TFlake", 100, QRect(223, 724, 180, 158));
    row("OutField_NS_level", "TOutField", 200, QRect(1095, 728, 80, 29));
    row("Flake_NS", "TFlake", 200, QRect(878, 723, 180, 158));
    row("OutField_NSZ_level", "TOutField", 200, QRect(1095, 798, 77, 30));
    row("OutField_VODA1", "TOutField", 300, QRect(217, 376, 80, 25));
    row("WaterMEO_VODA1", "TWaterMEO", 300, QRect(161, 362, 48, 103));
    row("OutField_VODA2", "TOutField", 300, QRect(1000, 121, 80, 25));
    row("WaterMEO_VODA2", "TWaterMEO", 300, QRect(1091, 101, 48, 104));
    row("WaterMEO_DSUS", "TWaterMEO", 0, QRect(588, 724, 104, 51));
    row("OutField_DSUS", "TOutField", 0, QRect(706, 761, 79, 27));
    row("OutField_DSUS_FLIP", "TOutField", 0, QRect(498, 761, 79, 27));
    row("OutField_TNK", "TOutField", 0, QRect(823, 126, 100, 25));
    row("AniTrans1", "TAniTrans", 0, QRect(756, 71, 181, 50));
    row("EBM1", "TEBM", 700, QRect(1079, 283, 110, 125));
    row("ColumnMixer1", "TColumnMixer", 0, QRect(631, 104, 125, 185));
    row("GFlake_REG", "TGFlake", 0, QRect(312, 193, 73, 89));
    row("PumpKS", "TPump", 0, QRect(17, 841, 50, 50));
    row("PumpNS", "TPump", 0, QRect(1203, 839, 50, 50));
    row("ValveKS", "TValve", 100, QRect(151, 860, 38, 28));
    row("ValveNS", "TValve", 200, QRect(1093, 854, 37, 33));
}

void tst_FormMnemo::boundElements()
{
    QFETCH(QString, className);
    QFETCH(int, tag);
    QFETCH(QRect, rect);
    const auto form = NewForm();
    // Looked up by the row's name as its object name.
    const auto *element = form->Element<TElement>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(element);
    QCOMPARE(QString::fromLatin1(element->metaObject()->className()), className);
    QCOMPARE(element->GetTag(), tag);
    // Bound elements sit on the window itself, so their geometry is in window coordinates.
    QCOMPARE(element->parentWidget(), form.get());
    QCOMPARE(element->geometry(), rect);
}

void tst_FormMnemo::staticDrawing()
{
    const auto form = NewForm();
    QStringList captions;
    QStringList itemNumbers;
    // Only plain captions, not subclasses of TLabel, and not the title; tag 1500 marks the item
    // numbers of the machines.
    for (const TLabel *label : form->findChildren<TLabel *>()) {
        if (!IsExactly(label, TLabel::staticMetaObject) || label->objectName() == QStringLiteral("LabelTop"))
            continue;
        (label->GetTag() == 1500 ? itemNumbers : captions).append(label->GetCaption());
        QCOMPARE(label->GetFont()->GetHeight(), 13);
        QCOMPARE(label->GetFont()->GetColor(), ColorValues::clWhite);
        QVERIFY(label->GetFont()->GetStyle().testFlag(ElementFont::fsBold));
    }
    // Both lists are sorted, so the order of findChildren does not matter while doubles such as
    // the two captions for the technical water still count.
    captions.sort();
    QStringList expectedCaptions = {Tr("ГОРНАЯ МАССА"),
                                    Tr("СУСПЕНЗИЯ"),
                                    Tr("ТЕКУЩАЯ ПЛОТНОСТЬ"),
                                    Tr("ЗАДАННАЯ ПЛОТНОСТЬ"),
                                    Tr("ТЕКУЩИЙ УРОВЕНЬ КС"),
                                    Tr("ТЕКУЩИЙ УРОВЕНЬ НС"),
                                    Tr("ЗАДАННЫЙ УРОВЕНЬ НС"),
                                    Tr("ОБОГАТИТЕЛЬНЫЙ ГИДРОЦИКЛОН"),
                                    Tr("РЕГУЛИРОВАНИЕ УРОВНЯ НС"),
                                    Tr("РАЗБАВЛЕНИЕ СУСПЕНЗИИ"),
                                    Tr("ТЕХНИЧЕСКАЯ ВОДА"),
                                    Tr("ТЕХНИЧЕСКАЯ ВОДА"),
                                    Tr("БАК РЕГУЛИ- РУЮЩИЙ"),
                                    Tr("ПОРОДА"),
                                    Tr("КОНЦЕНТРАТ"),
                                    Tr("ШЛАМ"),
                                    Tr("ШЛАМОВАЯ ВОДА"),
                                    Tr("ДЕЛИТЕЛЬ ПОТОКА"),
                                    Tr("МАГНЕТИТ В КС"),
                                    Tr("ЭБМ для регенерации суспензии"),
                                    Tr("Смеситель"),
                                    Tr("Конвейер"),
                                    Tr("п. 51-1")};
    expectedCaptions.sort();
    QCOMPARE(captions, expectedCaptions);
    itemNumbers.sort();
    QStringList expectedNumbers = {Tr("п. 3"),  Tr("п. 7"),  Tr("п. 8"),  Tr("п. 9"),  Tr("п. 11к"), Tr("п. 11п"),
                                   Tr("п. 19"), Tr("п. 21"), Tr("п. 23"), Tr("п. 24"), Tr("п. 51-2")};
    expectedNumbers.sort();
    QCOMPARE(itemNumbers, expectedNumbers);
    // The item number of the separator sits on it.
    QCOMPARE(form->findChild<TEBM *>(QStringLiteral("EBM1"))->findChildren<TLabel *>().size(), 1);

    QStringList collectorLabels;
    // Every action label sits on a collector and is drawn in navy.
    for (const TActionLabel *label : form->findChildren<TActionLabel *>()) {
        QVERIFY(qobject_cast<TFlake *>(label->parentWidget()));
        QCOMPARE(label->GetFont()->GetColor(), ColorValues::clNavy);
        collectorLabels.append(label->GetCaption());
    }
    collectorLabels.sort();
    QCOMPARE(collectorLabels, (QStringList{Tr("КС"), Tr("НС")}));

    // The tags of the elements of exactly one class, one per element.
    const auto tagsOf = [&form](const QMetaObject &meta) {
        QList<int> tags;
        for (const TElement *element : form->findChildren<TElement *>()) {
            if (IsExactly(element, meta))
                tags.append(element->GetTag());
        }
        return tags;
    };
    // QList<int>(4, 400) is four elements that all carry tag 400.
    QCOMPARE(tagsOf(TPoligon::staticMetaObject), QList<int>(4, 400));
    QCOMPARE(tagsOf(TSkat::staticMetaObject), QList<int>(2, 400));
    QCOMPARE(tagsOf(TWaterCircle::staticMetaObject), QList<int>(4, 900));
    QCOMPARE(tagsOf(TPandus::staticMetaObject), QList<int>(4, 0));
    QCOMPARE(tagsOf(TValve::staticMetaObject).size(), 2);
    QCOMPARE(tagsOf(TPump::staticMetaObject).size(), 2);
    QVERIFY(form->findChild<TSkat *>(QStringLiteral("Skat1"))->findChild<TArrow *>());
    QVERIFY(form->findChild<TSkat *>(QStringLiteral("Skat3"))->GetXFlip());
    QVERIFY(form->findChild<TPump *>(QStringLiteral("PumpKS"))->GetVertFlip());
    QVERIFY(!form->findChild<TPump *>(QStringLiteral("PumpNS"))->GetVertFlip());

    // Every medium of the diagram has its pipes.
    QSet<int> pipeTags;
    for (const TArrow *arrow : form->findChildren<TArrow *>())
        pipeTags.insert(arrow->GetTag());
    // Each listed tag must have at least one pipe; pipes with other tags are allowed.
    for (int tag : {0, 100, 200, 300, 500, 600, 1000, 1100, 1200})
        QVERIFY2(pipeTags.contains(tag), qPrintable(QString::number(tag)));
}

void tst_FormMnemo::pipeChains()
{
    const auto form = NewForm();
    const QList<TArrow *> arrows = form->findChildren<TArrow *>();
    // The pieces some other piece continues into; a piece reached twice would be a fork, which the
    // check refuses.
    QSet<const TArrow *> continued;
    for (const TArrow *arrow : arrows) {
        if (const TArrow *next = arrow->GetNextArrow()) {
            QVERIFY2(!continued.contains(next), qPrintable(next->objectName()));
            continued.insert(next);
            // One pipe carries one medium, and its pieces meet.
            QCOMPARE(next->GetTag(), arrow->GetTag());
            // The tip of one piece and the start of the next, both in window coordinates, may lie
            // at most 3 pixels apart counted along x plus y.
            const QPoint end = arrow->mapTo(form.get(), arrow->CurrentShape().tip);
            const QPoint start = next->mapTo(form.get(), next->CurrentShape().start);
            QVERIFY2((end - start).manhattanLength() <= 3,
                     qPrintable(arrow->objectName() + QStringLiteral(" -> ") + next->objectName()));
        }
    }
    // The first arrow of each pipe, and only that one, is the source of its bubbles.
    for (const TArrow *arrow : arrows)
        QVERIFY2(arrow->GetBubbleSource() == !continued.contains(arrow), qPrintable(arrow->objectName()));
}

void tst_FormMnemo::nothingOverlapsByAccident()
{
    const auto form = NewForm();
    // Every element must lie on the design surface.
    const QRect surface(0, 0, TFormMnemo::kDesignWidth, TFormMnemo::kDesignHeight);
    struct Ink
    {
        const QWidget *element;
        QRect rect;
    };
    QList<Ink> panels, machines, texts, pipes;
    // Captions and pipes are judged by their ink, nested ones included; other elements nested in
    // an element are skipped, and the rest are panels or machines.
    for (const TElement *element : form->findChildren<TElement *>()) {
        const QRect rect = WindowRect(element, form.get());
        QVERIFY2(surface.contains(rect), qPrintable(Describe(element)));
        if (const auto *label = qobject_cast<const TLabel *>(element))
            texts.append({label, TextRect(label, form.get())});
        else if (const auto *arrow = qobject_cast<const TArrow *>(element))
            pipes.append({arrow, PipeRect(arrow, form.get())});
        else if (element->parentWidget() != form.get())
            continue;
        else if (qobject_cast<const TPanelElement *>(element))
            panels.append({element, rect});
        else
            machines.append({element, rect});
    }
    // An element is never checked against itself, its parent or its child, so a caption on its own
    // machine is allowed.
    const auto related = [](const QWidget *a, const QWidget *b) {
        return a == b || a->parentWidget() == b || b->parentWidget() == a;
    };
    const auto check = [&](const QList<Ink> &first, const QList<Ink> &second, int margin) {
        for (const Ink &a : first) {
            for (const Ink &b : second) {
                if (related(a.element, b.element))
                    continue;
                // The margin shrinks the second rectangle only, so with 5 a pipe may reach 5
                // pixels into a panel's edge but not further.
                const QRect inner = b.rect.adjusted(margin, margin, -margin, -margin);
                QVERIFY2(!a.rect.intersects(inner),
                         qPrintable(Describe(a.element) + QStringLiteral(" over ") + Describe(b.element)));
            }
        }
    };
    // Machines among themselves, pipes among themselves and pipes over machines are not checked.
    check(texts, texts, 0);
    check(texts, panels, 0);
    check(texts, machines, 0);
    check(texts, pipes, 0);
    check(panels, panels, 0);
    // Pipes may touch the equipment they feed, never run across it.
    check(pipes, panels, 5);
}

void tst_FormMnemo::designedLookWithEmptyConfig()
{
    // The "config" folder is empty, so the form must look just like the layout in the resource.
    const auto form = NewForm();
    QWidget designed;
    designed.setObjectName(QStringLiteral("FormMnemo"));
    LayoutLoader loader;
    // The layout is loaded onto a bare widget with the window's name to get the designed values.
    QVERIFY2(loader.Load(QStringLiteral(":/layouts/FormMnemo.json"), &designed), qPrintable(loader.ErrorString()));
    for (const TArrow *arrow : designed.findChildren<TArrow *>()) {
        const auto *loaded = form->Element<TArrow>(arrow->objectName());
        QCOMPARE(loaded->GetColor(), arrow->GetColor());
        QCOMPARE(loaded->GetArrowWidth(), arrow->GetArrowWidth());
        // Each pipe reads its look from the window's appearance file.
        QCOMPARE(loaded->GetConfigName(), form->AppearanceFile());
    }
    for (const TOutField *field : designed.findChildren<TOutField *>()) {
        const auto *loaded = form->Element<TOutField>(field->objectName());
        QVERIFY(loaded->GetPen()->SameAs(*field->GetPen()));
        QCOMPARE(loaded->GetBrush()->GetColor(), field->GetBrush()->GetColor());
        QVERIFY(loaded->GetFont()->SameAs(*field->GetFont()));
        QCOMPARE(loaded->GetCaption(), field->GetCaption());
    }
    for (const TLabel *label : designed.findChildren<TLabel *>())
        QVERIFY(form->Element<TLabel>(label->objectName())->GetFont()->SameAs(*label->GetFont()));
}

void tst_FormMnemo::arrowSectionWithColourOnly()
{
    // A first form only gives the names and the designed values of two pipes with tag 100.
    const auto probe = NewForm();
    QList<TArrow *> pipes;
    for (TArrow *arrow : probe->findChildren<TArrow *>()) {
        if (arrow->GetTag() == 100)
            pipes.append(arrow);
    }
    QVERIFY(pipes.size() >= 2);
    const QString edited = pipes[0]->objectName();
    const QString other = pipes[1]->objectName();
    const int width = pipes[0]->GetArrowWidth();
    const int otherColor = pipes[1]->GetColor();
    {
        // Only the colour key is written; the block ends the IniFile before the next form reads
        // the file.
        IniFile ini(probe->AppearanceFile());
        ini.WriteInteger(edited, QStringLiteral("Color"), ColorValues::clFuchsia);
    }
    // Built after the edit, this form reads the file.
    const auto form = NewForm();
    QCOMPARE(form->Element<TArrow>(edited)->GetColor(), ColorValues::clFuchsia);
    // A missing width key keeps the designed width, and the other pipe keeps its colour.
    QCOMPARE(form->Element<TArrow>(edited)->GetArrowWidth(), width);
    QCOMPARE(form->Element<TArrow>(other)->GetColor(), otherColor);
}

void tst_FormMnemo::captionFontSurvivesRestart()
{
    QString name;
    {
        const auto form = NewForm();
        TLabel *caption = nullptr;
        for (TLabel *label : form->findChildren<TLabel *>()) {
            // The caption is found by its text, because its object name is not known here.
            if (label->GetCaption() == Tr("СУСПЕНЗИЯ"))
                caption = label;
        }
        QVERIFY(caption);
        name = caption->objectName();
        // Colour, size and family are changed; the bold style is left as designed.
        caption->GetFont()->SetColor(ColorValues::clYellow);
        caption->GetFont()->SetSize(14);
        caption->GetFont()->SetName(QStringLiteral("Courier New"));
        // Captions placed on the window itself save into the window's file, as a path relative to
        // the working folder.
        QCOMPARE(DiagramAppearance::LabelFontFile(*caption), QStringLiteral("config/FormMnemo.INI"));
        QVERIFY(DiagramAppearance::SaveLabelFont(*caption));
    }
    const IniFile ini(QStringLiteral("config/FormMnemo.INI"));
    // Each saved property has its own key in the caption's section.
    QCOMPARE(ini.ReadInteger(name, QStringLiteral("FontColor"), 0), ColorValues::clYellow);
    QCOMPARE(ini.ReadInteger(name, QStringLiteral("FontSize"), 0), 14);
    QCOMPARE(ini.ReadString(name, QStringLiteral("FontName"), QString()), QStringLiteral("Courier New"));

    // A new form stands for a restart and reads the saved font.
    const auto form = NewForm();
    const ElementFont *font = form->Element<TLabel>(name)->GetFont();
    QCOMPARE(font->GetColor(), ColorValues::clYellow);
    QCOMPARE(font->GetSize(), 14);
    QCOMPARE(font->GetName(), QStringLiteral("Courier New"));
    QVERIFY(font->GetStyle().testFlag(ElementFont::fsBold));   // not part of the file
}

void tst_FormMnemo::captionInsideElementHasItsOwnFile()
{
    const auto form = NewForm();
    // The item number that sits on the separator.
    TLabel *number = form->findChild<TEBM *>(QStringLiteral("EBM1"))->findChild<TLabel *>();
    // A caption inside an element saves into a file named after that element.
    QCOMPARE(DiagramAppearance::LabelFontFile(*number), QStringLiteral("config/EBM1.INI"));
    number->GetFont()->SetColor(ColorValues::clAqua);
    QVERIFY(DiagramAppearance::SaveLabelFont(*number));
    QCOMPARE(
        IniFile(QStringLiteral("config/EBM1.INI")).ReadInteger(number->objectName(), QStringLiteral("FontColor"), 0),
        ColorValues::clAqua);
    // The window's file gets no section for it.
    QVERIFY(!IniFile(QStringLiteral("config/FormMnemo.INI")).SectionExists(number->objectName()));

    // Without its folder the font cannot be written, and the routine says so.
    QVERIFY(QDir(QStringLiteral("config")).removeRecursively());
    QVERIFY(!DiagramAppearance::SaveLabelFont(*number));
}

void tst_FormMnemo::setPointFields()
{
    const auto form = NewForm();
    // One spy per set-point request, to tell which field asked.
    QSignalSpy density(form.get(), &TFormMnemo::SetPointDensityRequested);
    QSignalSpy level(form.get(), &TFormMnemo::SetPointLevelRequested);
    const QString hint = Tr("Нажмите для корректировки задания");
    // Both set-point fields show the hand cursor and the hint.
    for (const char *name : {"OutField_PLSZ", "OutField_NSZ_level"}) {
        auto *field = form->Element<TOutField>(QString::fromLatin1(name));
        QCOMPARE(field->GetCursor(), Qt::PointingHandCursor);
        QCOMPARE(field->GetHint(), hint);
    }
    // The feed field carries the hint but is no button.
    auto *feed = form->Element<TOutField>(QStringLiteral("OutField_TNK"));
    QCOMPARE(feed->GetHint(), hint);
    QVERIFY(!feed->HasOnClick());

    // A click on the density set point asks for the density only.
    QTest::mouseClick(form->Element<TOutField>(QStringLiteral("OutField_PLSZ")), Qt::LeftButton);
    QCOMPARE(density.size(), 1);
    QCOMPARE(level.size(), 0);
    QTest::mouseClick(form->Element<TOutField>(QStringLiteral("OutField_NSZ_level")), Qt::LeftButton);
    QCOMPARE(level.size(), 1);
    // Clicks on the current density and on the feed field ask for nothing.
    QTest::mouseClick(form->Element<TOutField>(QStringLiteral("OutField_PLS")), Qt::LeftButton);
    QTest::mouseClick(feed, Qt::LeftButton);
    QCOMPARE(density.size(), 1);
    QCOMPARE(level.size(), 1);
}

void tst_FormMnemo::editModeBinding()
{
    const auto form = NewForm();
    QSignalSpy density(form.get(), &TFormMnemo::SetPointDensityRequested);
    QList<TElement *> bound;
    QList<TElement *> edited;
    // Stands in for the editors: in the edit mode clicks open an editor, out of it the
    // editor's clicks are taken away again.
    form->SetEditBinding([&](TElement *element, QWidget *window) {
        QCOMPARE(window, form.get());
        // Only pipes and fields are checked for their appearance file here.
        if (qobject_cast<TArrow *>(element) || qobject_cast<TOutField *>(element))
            QCOMPARE(element->GetConfigName(), form->AppearanceFile());
        bound.append(element);
        // In the edit mode a click opens the editor and the cursor is a cross; out of it, only
        // clicks bound to this window are taken away again, and other clicks stay.
        if (Program().colorConfigMode) {
            element->SetOnClick([&edited](TElement *sender) { edited.append(sender); }, window);
            element->SetCursor(Qt::CrossCursor);
        } else if (element->OnClickBinding() == window) {
            element->ClearOnClick();
            element->SetCursor(Qt::ArrowCursor);
        }
    });

    Program().colorConfigMode = true;
    // Applying the look calls the binding for every editable element.
    form->ApplyAppearance();
    int expected = 0;
    for (TElement *element : form->findChildren<TElement *>()) {
        // Exactly pipes, fields and plain captions are editable; subclasses of these classes are
        // not bound.
        const bool editable = IsExactly(element, TArrow::staticMetaObject)
                              || IsExactly(element, TOutField::staticMetaObject)
                              || IsExactly(element, TLabel::staticMetaObject);
        expected += editable;
        QCOMPARE(bound.contains(element), editable);
    }
    QCOMPARE(bound.size(), expected);
    auto *setDensity = form->Element<TOutField>(QStringLiteral("OutField_PLSZ"));
    QCOMPARE(setDensity->GetCursor(), Qt::CrossCursor);
    // In the edit mode a click on the set point opens its editor and asks for no density.
    QTest::mouseClick(setDensity, Qt::LeftButton);
    QCOMPARE(edited, QList<TElement *>{setDensity});
    QCOMPARE(density.size(), 0);

    // Out of the edit mode the set-point fields are buttons again.
    Program().colorConfigMode = false;
    // Applying the look again calls the binding with the edit mode off.
    form->ApplyAppearance();
    QCOMPARE(setDensity->GetCursor(), Qt::PointingHandCursor);
    QTest::mouseClick(setDensity, Qt::LeftButton);
    QCOMPARE(density.size(), 1);
    QCOMPARE(edited.size(), 1);
    // A field without a set point goes back to the plain arrow cursor.
    QCOMPARE(form->Element<TOutField>(QStringLiteral("OutField_PLS"))->GetCursor(), Qt::ArrowCursor);
}

void tst_FormMnemo::rendersRunningPlant()
{
    const auto form = NewForm();
    // Values of a running plant, for a picture with the values in place.
    form->Element<TOutField>(QStringLiteral("OutField_PLS"))->SetOutValue(1452);
    form->Element<TOutField>(QStringLiteral("OutField_PLSZ"))->SetOutValue(1450);
    form->Element<TOutField>(QStringLiteral("OutField_TNK"))->SetOutValue(287);
    form->Element<TOutField>(QStringLiteral("OutField_KS_level"))->SetOutValue(64);
    form->Element<TFlake>(QStringLiteral("Flake_KS"))->SetWaterLevel(64);
    form->Element<TOutField>(QStringLiteral("OutField_NS_level"))->SetOutValue(47);
    form->Element<TFlake>(QStringLiteral("Flake_NS"))->SetWaterLevel(47);
    form->Element<TOutField>(QStringLiteral("OutField_NSZ_level"))->SetOutValue(50);
    form->Element<TOutField>(QStringLiteral("OutField_VODA1"))->SetOutValue(23);
    form->Element<TWaterMEO>(QStringLiteral("WaterMEO_VODA1"))->SetPosition(77);
    form->Element<TOutField>(QStringLiteral("OutField_VODA2"))->SetOutValue(35);
    form->Element<TWaterMEO>(QStringLiteral("WaterMEO_VODA2"))->SetPosition(65);
    form->Element<TOutField>(QStringLiteral("OutField_DSUS"))->SetOutValue(30);
    form->Element<TOutField>(QStringLiteral("OutField_DSUS_FLIP"))->SetOutValue(70);
    form->Element<TWaterMEO>(QStringLiteral("WaterMEO_DSUS"))->SetPosition(70);
    form->Element<TColumnMixer>(QStringLiteral("ColumnMixer1"))->SetWaterLevel(80);
    form->Element<TGFlake>(QStringLiteral("GFlake_REG"))->SetWaterLevel(70);
    form->Element<TAniTrans>(QStringLiteral("AniTrans1"))->SetRk(12);
    // The whole window is drawn into an image.
    const QImage image = form->grab().toImage();
    // The picture is saved in the build folder so the layout can be looked at.
    QVERIFY(image.save(QDir(QStringLiteral(HM_BINARY_DIR)).filePath(QStringLiteral("mnemo-layout.png"))));

    // Landmarks: the КС collector holds red suspension low down and is grey above it,
    // the divider shows 70 % to the КС side.
    QCOMPARE(image.pixelColor(260, 860), QColor(Qt::red));
    // The КС level is 64, so this point higher up in the collector is grey.
    QCOMPARE(image.pixelColor(260, 740), QColor(128, 128, 128));
    // The divider at 70 % to the КС side: red at 60 pixels from its left edge, green at 90.
    QCOMPARE(image.pixelColor(588 + 60, 724 + 10), QColor(Qt::red));
    QCOMPARE(image.pixelColor(588 + 90, 724 + 10), QColor(Qt::green));
}

void tst_FormMnemo::Refresh(double rab, double bkk1, double plsValue, int heartbeatAge)
{
    // One moment for both the heartbeat's age and the judgement, so the age comes out exact.
    const QDateTime now = QDateTime::currentDateTime();
    LiveReading reading;
    reading.heartbeatRead = true;
    reading.heartbeat = now.addSecs(-heartbeatAge);
    reading.newestRead = true;
    reading.hasRow = true;
    reading.values[size_t(ProcessValue::RAB)] = rab;
    // The same value feeds RN and BKK1.
    reading.values[size_t(ProcessValue::RN)] = bkk1;
    reading.values[size_t(ProcessValue::BKK1)] = bkk1;
    reading.values[size_t(ProcessValue::PLS)] = plsValue;
    // The reading is applied first and then judged at the same moment.
    m_live->Apply(reading, 0);
    m_live->Judge(now, 0);
}

void tst_FormMnemo::ticksOnlyWhileSomethingMoves_data()
{
    QTest::addColumn<double>("rab");
    QTest::addColumn<double>("bkk1");
    QTest::addColumn<int>("heartbeatAge");
    QTest::addColumn<bool>("inFront");
    QTest::addColumn<bool>("ticking");

    // A standing plant with a fresh heartbeat has nothing to animate, even in front.
    QTest::newRow("plant standing") << 0.0 << 0.0 << 0 << true << false;
    // Any running part, or a heartbeat 20 seconds old, keeps the tick running while the window is
    // in front.
    QTest::newRow("hydrocyclone on: the tank ripples") << 1.0 << 0.0 << 0 << true << true;
    QTest::newRow("conveyor on: the machines run") << 1.0 << 1.0 << 0 << true << true;
    QTest::newRow("conveyor on, hydrocyclone off") << 0.0 << 1.0 << 0 << true << true;
    QTest::newRow("link lost: the banner counts the heartbeat's age") << 1.0 << 1.0 << 20 << true << true;
    // Behind another view the tick rests, even with a lost link.
    QTest::newRow("link lost, behind another view") << 1.0 << 1.0 << 20 << false << false;
    QTest::newRow("behind another view") << 1.0 << 1.0 << 0 << false << false;
}

// Timer1 runs while the tick has something to animate on the screen (the machines, the
// tank, or the banner's age of the last heartbeat), and rests otherwise; a change of the
// live state wakes it again.
void tst_FormMnemo::ticksOnlyWhileSomethingMoves()
{
    QFETCH(double, rab);
    QFETCH(double, bkk1);
    QFETCH(int, heartbeatAge);
    QFETCH(bool, inFront);
    QFETCH(bool, ticking);

    TFormMnemo form(*m_live);
    // A new form starts with its tick running.
    QVERIFY(form.Timer1()->isActive());
    // The first tick without a row stops it.
    form.Timer1Timer();   // no row yet: nothing moves
    QVERIFY(!form.Timer1()->isActive());

    // Set before the refresh, so the wake-up below already knows whether the window is seen.
    form.SetInFront(inFront);
    Refresh(rab, bkk1, 1452, heartbeatAge);
    // A change of the live state wakes the tick only if something is to move on a window in front.
    form.LiveStateChanged();
    QCOMPARE(form.Timer1()->isActive(), ticking);
    // A tick keeps the state the wake-up chose.
    form.Timer1Timer();
    QCOMPARE(form.Timer1()->isActive(), ticking);

    // Brought to front, a running plant or a lost link animates again; a standing plant
    // with a good link rests.
    form.SetInFront(true);
    // In front, the tick runs again for a running plant or a lost link; a standing plant with a
    // fresh heartbeat stays at rest.
    QCOMPARE(form.Timer1()->isActive(), heartbeatAge > 0 || rab > 0 || bkk1 > 0);
}

// A resting diagram shows each refresh at once; a tick stopped from outside (as the
// tests here do) is not started again by a refresh.
void tst_FormMnemo::restingDiagramFollowsEveryRefresh()
{
    TFormMnemo form(*m_live);
    auto *density = form.Element<TOutField>(QStringLiteral("OutField_PLS"));
    Refresh(0, 0, 1452);
    form.LiveStateChanged();   // not resting yet: the running timer takes the row
    form.Timer1Timer();
    // After one tick on a standing plant the form rests and shows the value of the row.
    QVERIFY(!form.Timer1()->isActive());
    QCOMPARE(density->GetOutValue(), 1452.0);

    // At rest, each refresh shows its value at once, without starting the tick.
    Refresh(0, 0, 1461);
    form.LiveStateChanged();
    QCOMPARE(density->GetOutValue(), 1461.0);
    QVERIFY(!form.Timer1()->isActive());
    // A running plant shows the value and starts the tick.
    Refresh(1, 1, 1470);
    form.LiveStateChanged();
    QCOMPARE(density->GetOutValue(), 1470.0);
    QVERIFY(form.Running());
    QVERIFY(form.Timer1()->isActive());

    // Stopped from outside while the plant runs, the tick stays off after the next refresh, and
    // the field keeps showing 1470.
    form.Timer1()->stop();
    Refresh(1, 1, 1480);
    form.LiveStateChanged();
    QVERIFY(!form.Timer1()->isActive());
    QCOMPARE(density->GetOutValue(), 1470.0);
}

// A full application object is made, as the window and its elements need one.
QTEST_MAIN(tst_FormMnemo)
#include "tst_formmnemo.moc"
