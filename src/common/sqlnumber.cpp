// SPDX-License-Identifier: MIT
#include "sqlnumber.h"

#include <cmath>

QString SqlNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    QString text = QString::number(value, 'g', 15);
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}
