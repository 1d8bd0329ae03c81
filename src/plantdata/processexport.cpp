// SPDX-License-Identifier: MIT
#include "processexport.h"

QList<CsvColumn> ProcessExport::Columns(const QList<ProcessValue> &values,
                                        const std::function<QString(const ProcessColumn &)> &title)
{
    // The moment column always comes first under a fixed title; the chosen values follow in the
    // order given.
    QList<CsvColumn> columns = {{ProcessColumns::kMoment, QStringLiteral("Дата, время")}};
    for (const ProcessValue value : values) {
        const ProcessColumn &column = ProcessColumns::Of(value);
        columns.append({column.name, title(column)});
    }
    return columns;
}

QString ProcessExport::CaptionTitle(const ProcessColumn &column)
{
    // For example, RAB has no unit, so its title is its caption alone.
    return column.unit.isEmpty() ? column.caption : column.caption + QStringLiteral(", ") + column.unit;
}

QString ProcessExport::NamedTitle(const ProcessColumn &column)
{
    return column.name + QStringLiteral(" (") + CaptionTitle(column) + QLatin1Char(')');
}

bool ProcessExport::Start(PlantGateway &gateway, const QString &fileName, const QDateTime &from, const QDateTime &to,
                          const QList<CsvColumn> &columns, const std::shared_ptr<Progress> &progress,
                          QObject *receiver, DoneHandler done, QString *error)
{
    // The sink lambda shares the writer, which keeps it alive after Start returns.
    auto writer = std::make_shared<CsvWriter>(fileName);
    // Opening fails before any read is started, so on false the gateway is never asked for rows.
    if (!writer->Open(columns)) {
        *error = writer->ErrorString();
        return false;
    }
    // The writer is used by the export thread alone from here on, and is released there
    // or with the last handler.
    gateway.StreamProcessRows(
        from, to,
        [writer, progress](const RowTable &chunk, bool last, QString *why) {
            // Cancel is checked once per chunk, so a stop takes effect within a week of rows;
            // `why` stays empty, which is the case of a consumer that simply gave up.
            if (progress && progress->cancel) {
                writer->Cancel();
                return false;
            }
            // Commit runs only with the last chunk, so the file replaces an earlier one only after
            // every row is written; a failed write or commit cancels it.
            if (!writer->WriteRows(chunk) || (last && !writer->Commit())) {
                *why = writer->ErrorString();
                writer->Cancel();
                return false;
            }
            if (progress)
                progress->rows = writer->RowsWritten();
            return true;
        },
        receiver, std::move(done));
    return true;
}
