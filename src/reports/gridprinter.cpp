// SPDX-License-Identifier: MIT
#include "gridprinter.h"

#include "common/messageboxes.h"
#include "gridtitlelayout.h"
#include "pdfsaver.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace {
// Horizontal inset of cell text in screen pixels, used on both sides of every printed cell.
constexpr int kCellPadding = 3;
const QColor kTitleBackground(0xE8, 0xE8, 0xE8);

// One handler for the whole process, created on first use. While it is empty, Preview opens the
// dialog.
GridPrinter::PreviewHandler &Handler()
{
    static GridPrinter::PreviewHandler handler;
    return handler;
}

// A font given in points becomes the pixel size it has on the screen, so that grid
// painting in screen pixels scales like the rest of the grid.
QFont ScreenPixelFont(QFont font, int screenDpi)
{
    // A font already set in pixels is kept. A point size is converted: 10 pt at 96 dpi gives
    // qRound(10*96/72) = 13 px.
    if (font.pixelSize() <= 0)
        font.setPixelSize(qRound(font.pointSizeF() * screenDpi / 72.0));
    return font;
}

// Paints the titles and rows of a grid in screen pixels (the painter scales them).
class GridPainter
{
public:
    GridPainter(const QTableView &grid, QPaintDevice *device);

    int Width() const { return m_width; }
    int RowCount() const { return m_grid.model()->rowCount(); }
    int RowHeight(int row) const;
    int TitleHeight() const { return m_titles.Height(); }
    void DrawTitles(QPainter &painter) const;
    void DrawRow(QPainter &painter, int row, int top) const;

private:
    QString CellText(const QModelIndex &index) const;

    const QTableView &m_grid;
    QList<int> m_logical;   // visible columns in screen order
    // Each column's x is the sum of the widths of the visible columns before it, in the same order
    // as m_logical.
    QList<GridTitleLayout::Column> m_columns;
    QFont m_titleFont;
    QFont m_cellFont;
    GridTitleLayout m_titles;
    int m_width = 0;
};

// Columns are taken in visual order with hidden ones skipped. x is built from 0, not from the
// viewport position, so a scrolled grid still prints from its first visible column. For example,
// widths 80, hidden, 120 give x = 0 and x = 80.
QList<GridTitleLayout::Column> VisibleColumns(const QTableView &grid, QList<int> *logical)
{
    const QHeaderView *header = grid.horizontalHeader();
    QList<GridTitleLayout::Column> columns;
    int x = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int index = header->logicalIndex(visual);
        if (header->isSectionHidden(index))
            continue;
        const int width = header->sectionSize(index);
        columns.append({grid.model()->headerData(index, Qt::Horizontal).toString(), x, width});
        logical->append(index);
        x += width;
    }
    return columns;
}

// Members are built in declaration order. m_logical is constructed before VisibleColumns fills it,
// and m_columns and m_titleFont exist before m_titles measures them on the output device. m_width
// is the right edge of the last visible column, or 0 with none.
GridPainter::GridPainter(const QTableView &grid, QPaintDevice *device)
    : m_grid(grid)
    , m_columns(VisibleColumns(grid, &m_logical))
    , m_titleFont(ScreenPixelFont(grid.horizontalHeader()->font(), grid.logicalDpiY()))
    , m_cellFont(ScreenPixelFont(grid.font(), grid.logicalDpiY()))
    , m_titles(m_columns, QFontMetrics(m_titleFont, device))
    , m_width(m_columns.isEmpty() ? 0 : m_columns.last().x + m_columns.last().width)
{
}

int GridPainter::RowHeight(int row) const
{
    // A row the view reports with height 0 is given the vertical header's default section size
    // instead.
    const int height = m_grid.rowHeight(row);
    return height > 0 ? height : m_grid.verticalHeader()->defaultSectionSize();
}

void GridPainter::DrawTitles(QPainter &painter) const
{
    painter.setFont(m_titleFont);
    m_titles.Paint(painter, kTitleBackground, Qt::black, Qt::black);
    // Layout Paint draws only right and bottom cell edges. These two lines close the top and left
    // edges of the title block.
    painter.drawLine(0, 0, m_width - 1, 0);
    painter.drawLine(0, 0, 0, m_titles.Height() - 1);
}

QString GridPainter::CellText(const QModelIndex &index) const
{
    // The column's delegate gives the same text as on screen, e.g. number formatting. Without a
    // QStyledItemDelegate the raw value's string is used.
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(m_grid.itemDelegateForIndex(index));
    const QVariant value = index.data();
    return delegate ? delegate->displayText(value, m_grid.locale()) : value.toString();
}

void GridPainter::DrawRow(QPainter &painter, int row, int top) const
{
    const int height = RowHeight(row);
    painter.setFont(m_cellFont);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QModelIndex index = m_grid.model()->index(row, m_logical[i]);
        const QRect cell(m_columns[i].x, top, m_columns[i].width, height);
        const QVariant background = index.data(Qt::BackgroundRole);
        // An invalid variant cannot convert to QBrush, so columns without a background leave the
        // page unfilled.
        if (background.canConvert<QBrush>())
            painter.fillRect(cell, background.value<QBrush>());
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int flags =
            (alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextWordWrap;
        painter.setPen(Qt::black);
        // The insets keep the text clear of the right and bottom lines drawn next.
        painter.drawText(cell.adjusted(kCellPadding, 1, -kCellPadding - 1, -2), flags, CellText(index));
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }
    // Cells draw only right and bottom edges, so the row's left edge is drawn once here.
    painter.drawLine(0, top, 0, top + height - 1);
}
}

GridPrinter::GridPrinter(const QTableView &grid)
    : m_grid(grid)
{
}

QString GridPrinter::HeaderHtml() const
{
    QString html = m_headerHtml;
    // Values are HTML-escaped, so substituted text shows literally rather than as markup.
    // Placeholders are plain text matches replaced in list order.
    for (const auto &[placeholder, value] : m_substitutions)
        html.replace(placeholder, value.toHtmlEscaped());
    return html;
}

void GridPrinter::Print(QPrinter *printer) const
{
    QPainter painter;
    // If the painter cannot begin on the printer, nothing is printed.
    if (!painter.begin(printer))
        return;
    const double pageWidth = printer->width();
    const double pageHeight = printer->height();

    QTextDocument header;
    header.setDocumentMargin(0);
    // The header is laid out at printer resolution and wrapped at the full printable width, in
    // device units.
    header.documentLayout()->setPaintDevice(printer);
    header.setHtml(HeaderHtml());
    header.setTextWidth(pageWidth);

    const GridPainter grid(m_grid, printer);
    // Scale maps grid screen pixels to printer pixels. Fitting: a 4800 px page and a 1200 px grid
    // give 4. Otherwise printer dpi over screen dpi keeps the on-screen size, e.g. 1200/96 = 12.5.
    // An empty grid (width 0) always uses the dpi ratio.
    const double scale = m_fitToWidth && grid.Width() > 0 ? pageWidth / grid.Width()
                                                          : double(printer->logicalDpiX()) / m_grid.logicalDpiX();
    int row = 0;
    // The body runs at least once, so an empty grid still prints the header and titles on one
    // page.
    for (bool firstPage = true; firstPage || row < grid.RowCount(); firstPage = false) {
        double top = 0;
        // The header is drawn untransformed, in printer units.
        painter.resetTransform();
        if (firstPage) {
            header.drawContents(&painter);
            top = header.size().height();
        } else {
            // No newPage before the first page, since begin() already opened it.
            printer->newPage();
        }
        painter.setTransform(QTransform::fromTranslate(0, top).scale(scale, scale));
        // The clip is in grid units and covers what is left of the page below the header. Rows
        // taller than that, and columns wider than the page, are cut off there.
        painter.setClipRect(QRectF(0, 0, pageWidth / scale, (pageHeight - top) / scale));
        const double available = (pageHeight - top) / scale;
        grid.DrawTitles(painter);
        int y = grid.TitleHeight();
        // At least one row a page, so a row taller than a page cannot stall the print.
        for (bool firstRow = true; row < grid.RowCount(); firstRow = false, ++row) {
            // Titles repeat on each page. A row that would cross the bottom starts the next page,
            // except the first row of a page, which is always drawn.
            if (!firstRow && y + grid.RowHeight(row) > available)
                break;
            grid.DrawRow(painter, row, y);
            y += grid.RowHeight(row);
        }
        // Clipping is switched off so the next page's header, drawn before its clip is set, is not
        // cut.
        painter.setClipping(false);
    }
    painter.end();
}

void GridPrinter::Preview(QPrinter *printer, QWidget *parent) const
{
    // The same margin in millimetres on all four sides, replacing the printer's earlier margins.
    printer->setPageMargins(QMarginsF(m_margins, m_margins, m_margins, m_margins), QPageLayout::Millimeter);
    // Captures this. The dialog below uses it only until Preview returns.
    const PaintFunction paint = [this](QPrinter *target) { Print(target); };
    if (Handler()) {
        Handler()(printer, paint);
        return;
    }
    QPrintPreviewDialog dialog(printer, parent);
    // Every preview refresh repaints all pages through Print.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    auto *savePdf = new QAction(PdfSaver::kCaption, &dialog);
    savePdf->setObjectName(QStringLiteral("ActionSavePdf"));
    savePdf->setToolTip(QStringLiteral("Сохранить страницы в файл PDF, без принтера"));
    // The file name is captured by value. The action is a child of the dialog and dies with it.
    QObject::connect(savePdf, &QAction::triggered, &dialog, [&dialog, printer, paint, name = m_fileName] {
        PdfSaver::Save(&dialog, name, printer->pageLayout(), paint);
    });
    // The first tool bar found in the dialog gets the action. Without one, the action is only
    // added to the dialog.
    if (auto *toolBar = dialog.findChild<QToolBar *>()) {
        toolBar->addSeparator();
        toolBar->addAction(savePdf);
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(savePdf))) {
            button->setObjectName(QStringLiteral("ButSavePdf"));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    } else {
        dialog.addAction(savePdf);
    }
    MessageBoxes::ExecModal(&dialog);
}

QPrinter &GridPrinter::SharedPrinter()
{
    // Created on the first call and kept, so page settings carry over between prints.
    static QPrinter *printer = nullptr;
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        // Released with the application, while the print system is still there.
        qAddPostRoutine([] {
            delete printer;
            printer = nullptr;
        });
    }
    return *printer;
}

void GridPrinter::SetPreviewHandler(PreviewHandler handler)
{
    Handler() = std::move(handler);
}
