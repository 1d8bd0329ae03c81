// SPDX-License-Identifier: MIT
#pragma once

#include "plantdata/csvwriter.h"

#include <QList>
#include <QString>

class ReportGrid;
class QWidget;

// The CSV export of a report grid's rows on show (after its filter), through CsvWriter.
namespace ReportExport {
inline const QString kCsvCaption = QStringLiteral("Экспорт в CSV…");

// Asks for the file, proposing `proposedName` + ".csv"; empty when cancelled.
QString AskCsvFile(QWidget *parent, const QString &proposedName);
// Writes the shown rows of the grid through the columns; false with the reason.
bool WriteGrid(const QString &fileName, const ReportGrid &grid, const QList<CsvColumn> &columns, QString *error);
// Asks for the file and writes it; an error box says why it could not be written.
// True when a file was written.
bool ExportGrid(QWidget *parent, const ReportGrid &grid, const QList<CsvColumn> &columns,
                const QString &proposedName);
}   // namespace ReportExport
