// SPDX-License-Identifier: MIT
#include "floatpicturedelegate.h"

#include "common/formatfloat.h"

#include <QDateTime>

namespace {
bool IsNumber(const QVariant &value)
{
    // Only these numeric types go through the picture. A number held as text falls to the standard
    // delegate.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}
}

FloatPictureDelegate::FloatPictureDelegate(const QString &picture, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_picture(picture)
{
}

QString FloatPictureDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // NULL is tested before the type. A typed NULL double therefore shows nothing rather than
    // zero.
    if (value.isNull())
        return QString();
    // With an empty picture, numbers fall to the standard delegate too.
    if (!m_picture.isEmpty() && IsNumber(value))
        return FormatFloat(m_picture, value.toDouble());
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        // The date follows the locale's short format. The time is always 24-hour with seconds, for
        // example "07:00:00".
        return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
               + moment.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return QStyledItemDelegate::displayText(value, locale);
}
