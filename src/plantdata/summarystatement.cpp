// SPDX-License-Identifier: MIT
#include "summarystatement.h"

#include "plantstatements.h"

namespace {
// A quoted SQL string with a backslash before every quote, backslash and double quote;
// an empty text is NULL.
QString SqlStringLiteral(const QString &text)
{
    // An empty name yields the bare word NULL, so time_name comes out null.
    if (text.isEmpty())
        return QStringLiteral("NULL");
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        // Example: O'Neil becomes 'O\'Neil'.
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\') || c == QLatin1Char('"'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

// Minutes counted as rows, written hours (at least two digits) ":" minutes.
const char *const kHoursMinutes =
    "CONCAT(IF(count(*) < 600, '0', ''), count(*) DIV 60, ':', LPAD(count(*) MOD 60, 2, '0'))";
}

SvodPeriods SvodTablePeriods(const QDate &day, const ShiftCalendar &calendar)
{
    SvodPeriods periods;
    periods.shift1 = calendar.PeriodOf(day, PeriodKind::FirstShift);
    periods.shift2 = calendar.PeriodOf(day, PeriodKind::SecondShift);
    periods.day = calendar.PeriodOf(day, PeriodKind::WholeDay);
    const QDate firstOfMonth(day.year(), day.month(), 1);
    // The month starts where the WholeDay period of the 1st starts, so it follows the shift
    // calendar rather than midnight, and it ends with the chosen day.
    periods.month = {calendar.PeriodOf(firstOfMonth, PeriodKind::WholeDay).start, periods.day.end};
    return periods;
}

QString SvodRowSelect(int number, const QString &name, const Period &period)
{
    // The condition is built once and reused by all four subqueries; the trailing blank separates
    // it from the filters appended after it.
    const QString where =
        PlantStatements::PeriodCondition(period.start, period.end, QStringLiteral("yyyy-mm-dd hh:00:00"),
                                         QStringLiteral("yyyy-mm-dd hh:59:59"))
        + QLatin1Char(' ');
    // The parenthesis is left open: each use below appends its own filter and the closing ")".
    // Example of kHoursMinutes: 75 rows give "01:15"; 605 rows give "10:05".
    const QString count =
        QStringLiteral("( select ") + QLatin1String(kHoursMinutes) + QStringLiteral(" from pu_data ") + where;
    // C1 and C2 split the RAB > 0 rows by RN; C4 scales the sum of G_1T1 by 0.1, and IFNULL turns
    // a period without rows into 0.
    return QStringLiteral("select %1 as NPP, %2 as time_name, ").arg(QString::number(number), SqlStringLiteral(name))
           + count + QStringLiteral(" and RAB > 0 and RN > 0 ) as C1, ") + count
           + QStringLiteral(" and RAB > 0 and RN <= 0 ) as C2, ") + count + QStringLiteral(" and RAB > 0 ) as C3, ")
           + QStringLiteral("( select IFNULL(sum(G_1T1)*0.1,0) from pu_data ") + where + QStringLiteral(" ) as C4");
}

QString SvodStatement(const SvodPeriods &periods)
{
    // Each row has its own NPP, so union keeps all four, and ORDER BY NPP returns them in that
    // order.
    return SvodRowSelect(1, QStringLiteral("Смена 1"), periods.shift1) + QStringLiteral(" union ")
           + SvodRowSelect(2, QStringLiteral("Смена 2"), periods.shift2) + QStringLiteral(" union ")
           + SvodRowSelect(3, QStringLiteral("За сутки"), periods.day) + QStringLiteral(" union ")
           + SvodRowSelect(4, QStringLiteral("С начала месяца"), periods.month) + QStringLiteral(" ORDER BY NPP");
}
