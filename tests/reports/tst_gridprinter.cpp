// SPDX-License-Identifier: MIT
#include "reports/floatpicturedelegate.h"
#include "reports/gridprinter.h"
#include "reports/groupheaderview.h"
#include "reporttesting.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// Grid printing onto PDF pages: header block with placeholders, titles on every page,
// every row once, cell texts as on screen, screen widths or fitted to the page.
class tst_GridPrinter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerPlaceholders();
    void rowsOverPagesWithTitles();
    void fitToWidth_data();
    void fitToWidth();
    void emptyGridPrintsHeaderAndTitles();
};

namespace {
// Keeps the model and the view together. The view is declared after the model, so it is destroyed
// first and never outlives the model it shows.
struct Grid
{
    QStandardItemModel model;
    QTableView view;

    // Sets up three columns: a padded row label, a number shown through a picture delegate, and an
    // ENDCOL marker in the last column, which tells whether the right edge reached the page. The
    // titles "Весы|Тонн" and "Весы|Хвост" share the group "Весы" in the two-level header.
    Grid(int rows, int columnWidth)
    {
        model.setColumnCount(3);
        model.setHorizontalHeaderLabels({"Строка", "Весы|Тонн", "Весы|Хвост"});
        for (int row = 0; row < rows; ++row) {
            // Pads the row number to three digits, so the labels run from "row 001" to "row 150"
            // and each page holds one "row " per row.
            model.appendRow({new QStandardItem(QStringLiteral("row %1").arg(row + 1, 3, 10, QLatin1Char('0'))),
                             new QStandardItem(), new QStandardItem(QStringLiteral("ENDCOL"))});
            // Stores a number rather than text. Row 0 holds 1234.5 and row 149 holds 1383.5, which
            // the picture shows as "1 234.50" and "1 383.50".
            model.setData(model.index(row, 1), 1234.5 + row);
        }
        view.setHorizontalHeader(new GroupHeaderView);
        view.setModel(&model);
        // The delegate's parent is the view, so the view owns it and deletes it.
        view.setItemDelegateForColumn(1, new FloatPictureDelegate(QStringLiteral("### ##0.00"), &view));
        for (int column = 0; column < 3; ++column)
            view.setColumnWidth(column, columnWidth);
        // A fixed row height of 30 px makes the number of rows per page predictable.
        view.verticalHeader()->setDefaultSectionSize(30);
    }
};

// Builds a GridPrinter over the grid and prints its preview into a captured PDF. The orientation
// is reset to portrait on every call because SharedPrinter is one object kept across tests, and
// another test may have changed it.
ReportTesting::PrintResult Print(const Grid &grid, const QString &header,
                                 const GridPrinter::Substitutions &substitutions, bool fit)
{
    GridPrinter printer(grid.view);
    printer.SetHeaderHtml(header);
    printer.SetSubstitutions(substitutions);
    printer.SetFitToWidth(fit);
    // A margin of 2.0 comes back as 2 mm on every side of the page layout, as headerPlaceholders
    // checks.
    printer.SetMargins(2.0);
    QPrinter &target = GridPrinter::SharedPrinter();
    target.setPageOrientation(QPageLayout::Portrait);
    return ReportTesting::PrintToPdf([&] { printer.Preview(&target, nullptr); });
}
}

void tst_GridPrinter::initTestCase()
{
    // Fixes the default locale, so the formatted numbers the tests compare do not depend on the
    // machine.
    QLocale::setDefault(QLocale::c());
    // Sets A4 once on the shared printer; every later Print uses it.
    GridPrinter::SharedPrinter().setPageSize(QPageSize(QPageSize::A4));
}

void tst_GridPrinter::headerPlaceholders()
{
    const Grid grid(3, 150);
    // The value "<b>&" must come out as visible text, so the check shows that substitution values
    // are not read as markup.
    const auto result = Print(grid, QStringLiteral("<p>Отчёт с [StartTime] по [StopTime]</p>"),
                              {{"[StartTime]", "07.01.2009 07:00"}, {"[StopTime]", "<b>&"}}, false);
    QVERIFY2(result.Text().contains(QStringLiteral("Отчёт с 07.01.2009 07:00 по <b>&")), qPrintable(result.Text()));
    QCOMPARE(result.layout.margins(QPageLayout::Millimeter), QMarginsF(2, 2, 2, 2));
}

void tst_GridPrinter::rowsOverPagesWithTitles()
{
    // 150 rows of 30 px make 4500 px, which is more than one portrait A4 page.
    const Grid grid(150, 150);
    const auto result = Print(grid, QStringLiteral("<p>ЗАГОЛОВОК</p>"), {}, false);
    QVERIFY(result.pages.size() >= 2);
    for (qsizetype page = 0; page < result.pages.size(); ++page) {
        QVERIFY2(result.pages[page].contains(QStringLiteral("Тонн")), qPrintable(QString::number(page)));
        QVERIFY2(result.pages[page].contains(QStringLiteral("Весы")), qPrintable(QString::number(page)));
        // The header block appears only on the first page, while the column and group titles
        // repeat on every page.
        QCOMPARE(result.pages[page].contains(QStringLiteral("ЗАГОЛОВОК")), page == 0);
    }
    const QString text = result.Text();
    // Exactly 150 labels means no row is lost or printed twice at a page break.
    QCOMPARE(text.count(QStringLiteral("row ")), 150);
    QVERIFY(text.contains(QStringLiteral("row 001")));
    QVERIFY(text.contains(QStringLiteral("row 150")));
    QVERIFY(text.contains(QStringLiteral("1 234.50")));
    QVERIFY(text.contains(QStringLiteral("1 383.50")));
}

void tst_GridPrinter::fitToWidth_data()
{
    QTest::addColumn<bool>("fit");
    QTest::newRow("screen widths cut at the page edge") << false;
    QTest::newRow("fitted to the page") << true;
}

void tst_GridPrinter::fitToWidth()
{
    QFETCH(bool, fit);
    const Grid grid(2, 700);   // 2100 pixels: wider than a portrait page
    const auto result = Print(grid, QString(), {}, fit);
    // Without fitting, the third column starts at 1400 px and is cut off at the page edge, so
    // ENDCOL is missing. Fitting scales all three columns onto the page.
    QCOMPARE(result.Text().contains(QStringLiteral("ENDCOL")), fit);
    QVERIFY(result.Text().contains(QStringLiteral("row 002")));
}

void tst_GridPrinter::emptyGridPrintsHeaderAndTitles()
{
    const Grid grid(0, 150);
    // Zero rows still give exactly one page, carrying the header and the column titles.
    const auto result = Print(grid, QStringLiteral("<p>ПУСТО</p>"), {}, true);
    QCOMPARE(result.pages.size(), 1);
    QVERIFY(result.Text().contains(QStringLiteral("ПУСТО")));
    QVERIFY(result.Text().contains(QStringLiteral("Строка")));
}

QTEST_MAIN(tst_GridPrinter)
#include "tst_gridprinter.moc"
