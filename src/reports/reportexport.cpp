// SPDX-License-Identifier: MIT
#include "reportexport.h"

#include "common/messageboxes.h"
#include "common/savefiledialog.h"
#include "reportgrid.h"

namespace ReportExport {

QString AskCsvFile(QWidget *parent, const QString &proposedName)
{
    return ChooseSaveFile(parent, kCsvCaption, proposedName + QStringLiteral(".csv"),
                          QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"));
}

bool WriteGrid(const QString &fileName, const ReportGrid &grid, const QList<CsvColumn> &columns, QString *error)
{
    CsvWriter writer(fileName);
    // ShownRows gives the filtered source rows, or all rows, so the file holds the rows the grid
    // shows, in its order.
    const QList<int> rows = grid.Model().ShownRows();
    // Evaluation stops at the first failing step, and the writer's ErrorString gives the reason.
    if (writer.Open(columns) && writer.WriteRows(grid.Rows(), &rows) && writer.Commit())
        return true;
    *error = writer.ErrorString();
    return false;
}

bool ExportGrid(QWidget *parent, const ReportGrid &grid, const QList<CsvColumn> &columns,
                const QString &proposedName)
{
    const QString fileName = AskCsvFile(parent, proposedName);
    // An empty name means the user cancelled, so the function returns false without a message.
    if (fileName.isEmpty())
        return false;
    QString error;
    if (WriteGrid(fileName, grid, columns, &error))
        return true;
    MessageBoxes::ShowError(parent, error);
    return false;
}

}   // namespace ReportExport
