// SPDX-License-Identifier: MIT
#include "reports/gridtitlelayout.h"
#include "reports/groupheaderview.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// The two-level header: neighbouring "Group|Title" columns share one band.
class tst_GroupHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void bandPaintedAcrossGroup();
    void titlesWrapAndHeaderGrows();
    void hiddenAndMovedColumns();
};

namespace {
// Lays columns side by side with equal widths; column i starts at i*width. For example, width 50
// gives x = 0, 50 and 100.
QList<GridTitleLayout::Column> Columns(const QStringList &titles, int width)
{
    QList<GridTitleLayout::Column> columns;
    for (qsizetype i = 0; i < titles.size(); ++i)
        columns.append({titles[i], int(i) * width, width});
    return columns;
}

// Describes each layout cell as text@x+width plus its place. "full" is a cell from the top down
// the whole header height, "band" is a group band at the top that is shorter than the header, and
// "low" is a title below a band. The cells appear in the order Cells() returns them.
QString Describe(const GridTitleLayout &layout)
{
    QStringList cells;
    for (const GridTitleLayout::Cell &cell : layout.Cells())
        cells.append(
            QStringLiteral("%1@%2+%3%4")
                .arg(cell.text)
                .arg(cell.rect.x())
                .arg(cell.rect.width())
                .arg(cell.rect.top() == 0 ? (cell.rect.height() == layout.Height() ? "full" : "band") : "low"));
    return cells.join(QLatin1Char(' '));
}

// Builds a live table whose horizontal header is a GroupHeaderView. The view is made 40 px wider
// than all its columns, so every section is on screen.
struct HeaderFixture
{
    QStandardItemModel model{2, 0};
    QTableView view;
    GroupHeaderView *header = new GroupHeaderView;

    // Each column gets the same width, 100 px unless a width is given.
    explicit HeaderFixture(const QStringList &titles, int width = 100)
    {
        model.setColumnCount(int(titles.size()));
        model.setHorizontalHeaderLabels(titles);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        view.verticalHeader()->hide();
        for (int i = 0; i < titles.size(); ++i)
            view.setColumnWidth(i, width);
        view.resize(int(titles.size()) * width + 40, 200);
        view.show();
    }
};
}

void tst_GroupHeaderView::cells_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("cells");

    QTest::newRow("no groups") << QStringList{"A", "B"} << "A@0+50full B@50+50full";
    // In every expected string the group bands come first, ahead of the column cells, in Cells()
    // order.
    QTest::newRow("one group of two") << QStringList{"A", "G|x", "G|y"}
                                      << "G@50+100band A@0+50full x@50+50low y@100+50low";
    QTest::newRow("two groups") << QStringList{"G|x", "G|y", "H|z"}
                                << "G@0+100band H@100+50band x@0+50low y@50+50low z@100+50low";
    // The same group name on two columns that are not next to each other makes two separate bands,
    // not one band spanning A.
    QTest::newRow("same group apart") << QStringList{"G|x", "A", "G|y"}
                                      << "G@0+50band G@100+50band x@0+50low A@50+50full y@100+50low";
}

void tst_GroupHeaderView::cells()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, cells);
    const QFont font;
    const GridTitleLayout layout(Columns(titles, 50), QFontMetrics(font));
    QCOMPARE(Describe(layout), cells);
}

void tst_GroupHeaderView::bandPaintedAcrossGroup()
{
    HeaderFixture fixture({"A", "G|x", "G|y", "H|z"});
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
    const QImage image = fixture.header->grab().toImage();
    const QRgb line = fixture.header->palette().color(QPalette::Dark).rgb();
    const QRgb face = fixture.header->palette().color(QPalette::Button).rgb();
    // Row 1 lies inside the group band, and the row three pixels above the bottom lies in the
    // lower titles.
    const int bandTop = 1;
    const int lowerTitles = image.height() - 3;
    // Between x and y: no edge in the band, an edge below it.
    QCOMPARE(image.pixel(199, bandTop), face);
    QCOMPARE(image.pixel(199, lowerTitles), line);
    // Between the groups G and H the band has an edge.
    QCOMPARE(image.pixel(299, bandTop), line);
    // The ungrouped column's edge runs the full height.
    QCOMPARE(image.pixel(99, bandTop), line);
}

void tst_GroupHeaderView::titlesWrapAndHeaderGrows()
{
    const QStringList titles{"Гидроциклон|Общее время работы, часы:минуты"};
    // One long title: at 600 px it fits on one line, while at 90 px it has to wrap.
    HeaderFixture wide(titles, 600);
    HeaderFixture narrow(titles, 90);
    const int line = wide.header->fontMetrics().height();
    // The narrow header must be at least two text lines taller, so the wrapped title makes at
    // least three lines.
    QVERIFY(narrow.header->sizeHint().height() >= wide.header->sizeHint().height() + 2 * line);
    // The header really takes its size hint height, not just reports it.
    QCOMPARE(narrow.header->height(), narrow.header->sizeHint().height());
}

void tst_GroupHeaderView::hiddenAndMovedColumns()
{
    HeaderFixture fixture({"G|x", "A", "G|y"}, 50);
    // Layout follows the screen (visual) order. Once G|y sits next to G|x, they share one 100 px
    // band and A moves to x = 100.
    fixture.header->moveSection(2, 1);   // screen order: G|x, G|y, A
    QCOMPARE(Describe(fixture.header->Layout()), QStringLiteral("G@0+100band x@0+50low y@50+50low A@100+50full"));
    // Hiding G|x leaves a 50 px band over y alone, and the remaining cells shift left to x = 0.
    fixture.header->hideSection(0);
    QCOMPARE(Describe(fixture.header->Layout()), QStringLiteral("G@0+50band y@0+50low A@50+50full"));
}

QTEST_MAIN(tst_GroupHeaderView)
#include "tst_groupheaderview.moc"
