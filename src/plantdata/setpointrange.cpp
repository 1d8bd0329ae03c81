// SPDX-License-Identifier: MIT
#include "setpointrange.h"

#include "rowtable.h"

#include <cmath>

bool SetPointRange::Allows(double value) const
{
    // An empty optional leaves that side open, so a range with only min 2 allows 1000 but not 1.9.
    return (!min || value >= *min) && (!max || value <= *max);
}

QString SetPointRange::MinName(SetPoint kind)
{
    return kind == SetPoint::Density ? QStringLiteral("PLSZ_MIN") : QStringLiteral("URNSZ_MIN");
}

QString SetPointRange::MaxName(SetPoint kind)
{
    return kind == SetPoint::Density ? QStringLiteral("PLSZ_MAX") : QStringLiteral("URNSZ_MAX");
}

SetPointRange SetPointRange::From(SetPoint kind, const RowTable &rows)
{
    SetPointRange range;
    // Without a value column no row can bound, so the range comes back unbounded.
    if (rows.ColumnCount() < 2)
        return range;
    const QString minName = MinName(kind);
    const QString maxName = MaxName(kind);
    for (int row = 0; row < rows.RowCount(); ++row) {
        // Null and non-finite values are skipped, so such a row leaves its bound unset.
        if (rows.IsNull(row, 1))
            continue;
        const double value = rows.Number(row, 1);
        if (!std::isfinite(value))
            continue;
        const QString name = rows.Text(row, 0).trimmed();
        // When a name occurs in several rows, the last usable row wins.
        if (name.compare(minName, Qt::CaseInsensitive) == 0)
            range.min = value;
        else if (name.compare(maxName, Qt::CaseInsensitive) == 0)
            range.max = value;
    }
    return range;
}
