// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

// Shows the numbers of a grid column through a float picture ("### ##0.0"); an empty
// cell (NULL) shows nothing, moments show the locale's short date with the full time,
// other values as the standard delegate does.
class FloatPictureDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FloatPictureDelegate(const QString &picture, QObject *parent = nullptr);

    QString Picture() const { return m_picture; }
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    QString m_picture;
};
