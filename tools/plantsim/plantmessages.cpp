// SPDX-License-Identifier: MIT
#include "plantmessages.h"

#include <QLocale>

#include <cmath>

namespace {
// Rounding before Number leaves no fraction to print, so 1452.6 becomes "1453".
QString Whole(double value)
{
    return PlantMessages::Number(std::round(value));
}

QString Range(double low, double high)
{
    return QStringLiteral("от %1 до %2").arg(PlantMessages::Number(low), PlantMessages::Number(high));
}
}

namespace PlantMessages {
// The Russian locale supplies the decimal comma, and OmitGroupSeparator keeps 1480 from being
// printed with a group separator.
QString Number(double value)
{
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    // At most two decimals, trailing zeros dropped: 1480, 1450,5, 52,25. Adding zero
    // after rounding turns a negative zero into a plain one.
    const double rounded = std::round(value * 100) / 100 + 0.0;
    // Non-finite results and magnitudes of ten million or more use the six-significant-digit
    // general form of the unrounded value instead of a long fixed-point string.
    if (!std::isfinite(rounded) || std::abs(rounded) >= 1e7)
        return russian.toString(value, 'g', 6);
    QString text = russian.toString(rounded, 'f', 2);
    const QChar comma = russian.decimalPoint().at(0);
    // Zeros are stripped only when a comma is present, so "1000" keeps its zeros, while "1480,00"
    // loses them and then its comma.
    if (text.contains(comma)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(comma))
            text.chop(1);
    }
    return text;
}

QString DensityRequestAccepted(double value, const QString &account)
{
    // The request texts print the value at up to two decimals through Number. The alarm texts
    // below use Whole.
    return QStringLiteral("Задание плотности суспензии %1 кг/м3 принято от %2").arg(Number(value), account);
}

QString DensityRequestRejected(double value, const QString &account, double low, double high)
{
    // The multi-argument arg substitutes all three values in one pass, so a percent sign inside
    // the account name is not read as a further placeholder.
    return QStringLiteral("Задание плотности суспензии %1 кг/м3 от %2 отклонено: допустимо %3 кг/м3")
        .arg(Number(value), account, Range(low, high));
}

QString LevelRequestAccepted(double value, const QString &account)
{
    // The lone "%" after the value is not a placeholder, because arg replaces only a percent sign
    // followed by digits.
    return QStringLiteral("Задание уровня в сборнике НС %1 % принято от %2").arg(Number(value), account);
}

QString LevelRequestRejected(double value, const QString &account, double low, double high)
{
    return QStringLiteral("Задание уровня в сборнике НС %1 % от %2 отклонено: допустимо %3 %")
        .arg(Number(value), account, Range(low, high));
}

QString StartUp()
{
    return QStringLiteral("Пуск гидроциклона");
}

QString Stop()
{
    return QStringLiteral("Останов гидроциклона");
}

QString FeedOn()
{
    return QStringLiteral("Подача угля включена, гидроциклон под нагрузкой");
}

QString FeedOff()
{
    return QStringLiteral("Подача угля отключена, гидроциклон без нагрузки");
}

QString DensityOutOfBand(double density)
{
    return QStringLiteral("Плотность суспензии вне допуска: %1 кг/м3").arg(Whole(density));
}

QString DensityBackInBand(double density)
{
    return QStringLiteral("Плотность суспензии в норме: %1 кг/м3").arg(Whole(density));
}

QString LevelHigh(double level)
{
    return QStringLiteral("Уровень в сборнике НС высокий: %1 %").arg(Whole(level));
}

QString LevelLow(double level)
{
    return QStringLiteral("Уровень в сборнике НС низкий: %1 %").arg(Whole(level));
}

QString LevelBackInBand(double level)
{
    return QStringLiteral("Уровень в сборнике НС в норме: %1 %").arg(Whole(level));
}

QString ControllerLinkLost()
{
    return QStringLiteral("Нет связи с контроллером");
}

QString ControllerLinkRestored()
{
    return QStringLiteral("Связь с контроллером восстановлена");
}

QString DatabaseLinkRestored()
{
    return QStringLiteral("Связь с базой данных восстановлена");
}

QString ServerStarted()
{
    return QStringLiteral("Сервер управления запущен");
}

QString ServerStopped()
{
    return QStringLiteral("Сервер управления остановлен");
}
}
