// SPDX-License-Identifier: MIT
#pragma once

#include <QSqlTableModel>

// The plant constants table `setup` (name, value, description) as an editable copy
// ordered by name. Edits are checked before they enter the copy: a name must be
// present, unique (as the server compares: case and trailing blanks do not count) and
// at most 30 characters, a value a number (or empty), a description at most 251
// characters; a refused edit leaves the copy as it was and reports why through
// Rejected(). Apply() writes the pending changes with bound values and reselects; it
// writes nothing while an inserted row still has no name, and a change the server
// refuses stops it and stays pending; both are reported, and no other edit is lost.
class TConstantsModel : public QSqlTableModel
{
    Q_OBJECT

public:
    enum Column { kName, kValue, kComment };
    static constexpr int kNameLength = 30;
    static constexpr int kCommentLength = 251;

    explicit TConstantsModel(const QSqlDatabase &database, QObject *parent = nullptr);

    // Reads the table; false (with the reason reported) when it cannot be read.
    bool Open();
    // Writes the pending changes; false after reporting the change that was refused.
    bool Apply();
    // A row inserted here and not yet written, without a name.
    bool IsUnnamedInsert(int row) const;
    // A row inserted here that holds nothing at all yet.
    bool IsBlankInsert(int row) const;
    // The row holding the constant of that name, or -1.
    int RowOf(const QString &name) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void Rejected(const QString &message);
    // An accepted edit that changed a cell.
    void CellEdited(int row);

private:
    bool IsPendingInsert(int row) const;
    // The refusal of a new cell text, or an empty string when it is acceptable; `stored`
    // receives the value to keep.
    QString CheckName(int row, const QString &text, QVariant *stored) const;
    QString CheckValue(const QString &text, QVariant *stored) const;
    QString CheckComment(const QString &text, QVariant *stored) const;
};
