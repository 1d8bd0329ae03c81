// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QPrinter;
class QTableView;
class QWidget;

// Prints a grid: a rich-text header block (HTML whose "[PLACEHOLDERS]" are replaced by
// the substitutions) on the first page, then the column titles (two-level for
// "Group|Title") and every row of the grid, the titles repeated on each page. The
// columns keep their screen widths, or are scaled together to the page width. Cells
// show the same text as on screen (the column's delegate).
class GridPrinter
{
public:
    using Substitutions = QList<QPair<QString, QString>>;
    using PaintFunction = std::function<void(QPrinter *)>;
    using PreviewHandler = std::function<void(QPrinter *, const PaintFunction &)>;

    explicit GridPrinter(const QTableView &grid);

    void SetHeaderHtml(const QString &html) { m_headerHtml = html; }
    void SetSubstitutions(const Substitutions &substitutions) { m_substitutions = substitutions; }
    void SetFitToWidth(bool fit) { m_fitToWidth = fit; }
    void SetMargins(double millimetres) { m_margins = millimetres; }
    // The name the preview's "Сохранить в PDF…" proposes (without ".pdf").
    void SetFileName(const QString &name) { m_fileName = name; }

    // The header block with the placeholders replaced (values HTML-escaped).
    QString HeaderHtml() const;
    // Paints all pages onto a printer that is not yet painted on.
    void Print(QPrinter *printer) const;
    // Sets the margins on the printer and opens the print preview on it (or hands the
    // printer and the paint function to the preview handler when one is set). The
    // preview's tool bar has "Сохранить в PDF…" (object name "ActionSavePdf"): the same
    // pages, in the page layout chosen in the preview, into a PDF file.
    void Preview(QPrinter *printer, QWidget *parent) const;

    // The printer all report prints share, so the page settings chosen in one preview
    // stay for the next print.
    static QPrinter &SharedPrinter();
    // Replaces the preview dialog, e.g. by printing straight to a PDF file in tests;
    // an empty handler restores the dialog.
    static void SetPreviewHandler(PreviewHandler handler);

private:
    const QTableView &m_grid;
    QString m_headerHtml;
    Substitutions m_substitutions;
    bool m_fitToWidth = false;
    double m_margins = 10.0;
    QString m_fileName = QStringLiteral("Печать");
};
