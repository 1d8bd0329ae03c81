// SPDX-License-Identifier: MIT
#include "constantsmodel.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>

#include <cmath>

namespace {
const QString kTable = QStringLiteral("setup");

// The server compares the fixed-width names without regard to case or trailing blanks.
bool SameName(const QString &a, const QString &b)
{
    // Both sides lose leading and trailing whitespace and case is ignored. So "Kp " and "kp" are
    // the same name, both in the duplicate check and in RowOf.
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

QVariant NullValue()
{
    // This is a null that keeps the double type, so the value column gets a typed NULL rather than
    // an empty string.
    return QVariant(QMetaType::fromType<double>());
}
}

TConstantsModel::TConstantsModel(const QSqlDatabase &database, QObject *parent)
    : QSqlTableModel(parent, database)
{
    setTable(kTable);
    // Edits stay in the model's cache until Apply calls submitAll. isDirty reports whether any are
    // waiting.
    setEditStrategy(OnManualSubmit);
    setSort(kName, Qt::AscendingOrder);
}

bool TConstantsModel::Open()
{
    // select reads the table in the name order set above. On failure, the driver's error text goes
    // out through Rejected.
    if (select())
        return true;
    emit Rejected(QStringLiteral("Не удалось прочитать таблицу констант:\n") + lastError().text());
    return false;
}

bool TConstantsModel::Apply()
{
    if (!isDirty())
        return true;
    // Every row is checked before anything is written. One unnamed insert therefore blocks the
    // whole submit and leaves all pending edits in place for the operator to finish.
    for (int row = 0; row < rowCount(); ++row) {
        if (IsUnnamedInsert(row)) {
            emit Rejected(QStringLiteral("У новой константы нет краткого имени. Введите его, "
                                         "и изменения будут сохранены."));
            return false;
        }
    }
    // With manual submit, submitAll writes every cached change at once. A refusal is reported with
    // the server's text.
    if (submitAll())
        return true;
    emit Rejected(QStringLiteral("Сервер не принял изменение констант:\n") + lastError().text());
    return false;
}

bool TConstantsModel::IsPendingInsert(int row) const
{
    // The table model marks rows inserted and not yet written with "*".
    return QSqlTableModel::headerData(row, Qt::Vertical, Qt::DisplayRole).toString()
           == QLatin1String("*");
}

bool TConstantsModel::IsUnnamedInsert(int row) const
{
    // A name made only of blanks counts as missing, the same rule CheckName applies.
    return IsPendingInsert(row) && index(row, kName).data(Qt::EditRole).toString().trimmed().isEmpty();
}

bool TConstantsModel::IsBlankInsert(int row) const
{
    // Rows already stored in the table are never blank inserts, even when their cells are empty.
    if (!IsPendingInsert(row))
        return false;
    // This relies on kName to kComment being consecutive columns, so all three cells are checked.
    for (int column = kName; column <= kComment; ++column) {
        if (!index(row, column).data(Qt::EditRole).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

int TConstantsModel::RowOf(const QString &name) const
{
    // This is a linear scan that returns the first match. Names are compared with SameName, so
    // "ABC " finds the row holding "abc".
    for (int row = 0; row < rowCount(); ++row) {
        if (SameName(index(row, kName).data(Qt::EditRole).toString(), name))
            return row;
    }
    return -1;
}

QVariant TConstantsModel::data(const QModelIndex &index, int role) const
{
    // The value is edited as plain text in the operator's notation, so that any number
    // (and a wrong one, which is then refused with a message) can be typed.
    if (role == Qt::EditRole && index.column() == kValue) {
        const QVariant value = QSqlTableModel::data(index, role);
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // The value is formatted in the default locale without group separators and with the
        // shortest exact digits. For example, 1234.5 becomes "1234,5" where the comma is the
        // decimal separator. A NULL becomes an empty text, which CheckValue turns back into NULL.
        return value.isNull() ? QString() : locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    return QSqlTableModel::data(index, role);
}

bool TConstantsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits of valid cells are checked. Other roles go straight to the base model.
    if (role != Qt::EditRole || !index.isValid())
        return QSqlTableModel::setData(index, value, role);
    const QString text = value.toString();
    // Leaving a cell as it was is no edit: nothing to check, nothing to write.
    if (text.trimmed() == data(index, Qt::EditRole).toString().trimmed())
        return true;
    QVariant stored;
    QString refusal;
    switch (index.column()) {
    case kName:
        refusal = CheckName(index.row(), text, &stored);
        break;
    case kValue:
        refusal = CheckValue(text, &stored);
        break;
    // Any column after kValue is checked as a description.
    default:
        refusal = CheckComment(text, &stored);
        break;
    }
    if (!refusal.isEmpty()) {
        emit Rejected(refusal);
        return false;
    }
    // The checked value is stored, not the typed text: a trimmed name, a double, or a typed NULL.
    if (!QSqlTableModel::setData(index, stored, role))
        return false;
    emit CellEdited(index.row());
    return true;
}

QVariant TConstantsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case kName:
            return QStringLiteral("Краткое имя");
        case kValue:
            return QStringLiteral("Значение");
        case kComment:
            return QStringLiteral("Описание");
        default:
            break;
        }
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Vertical headers come from the base model. IsPendingInsert reads its "*" marker there.
    return QSqlTableModel::headerData(section, orientation, role);
}

QString TConstantsModel::CheckName(int row, const QString &text, QVariant *stored) const
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Краткое имя константы не может быть пустым.");
    // The length is counted after trimming, in QString units.
    if (name.size() > kNameLength)
        return QStringLiteral("Краткое имя константы не может быть длиннее %1 символов:\n«%2» — %3 символов.")
            .arg(kNameLength).arg(name).arg(name.size());
    // The row being edited is skipped, so changing only the case of its own name is accepted.
    for (int other = 0; other < rowCount(); ++other) {
        if (other != row && SameName(index(other, kName).data(Qt::EditRole).toString(), name))
            return QStringLiteral("Константа с кратким именем «%1» уже есть.").arg(name);
    }
    *stored = name;
    return QString();
}

QString TConstantsModel::CheckValue(const QString &text, QVariant *stored) const
{
    QString number = text.trimmed();
    if (number.isEmpty()) {
        *stored = NullValue();
        return QString();
    }
    // After the comma is replaced, "1,5" and "1.5" both parse as 1.5 with the C locale.
    number.replace(QLatin1Char(','), QLatin1Char('.'));   // either decimal separator
    bool ok = false;
    const double parsed = QLocale::c().toDouble(number, &ok);
    // A text that parses to a non-finite result is refused like a non-number.
    if (!ok || !std::isfinite(parsed))
        return QStringLiteral("Значение константы должно быть числом, а не «%1».").arg(text.trimmed());
    *stored = parsed;
    return QString();
}

QString TConstantsModel::CheckComment(const QString &text, QVariant *stored) const
{
    // Descriptions are not trimmed, so surrounding blanks count toward the limit and are stored.
    if (text.size() > kCommentLength)
        return QStringLiteral("Описание константы не может быть длиннее %1 символа (введено %2).")
            .arg(kCommentLength).arg(text.size());
    *stored = text;
    return QString();
}
