// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

class PlantGateway;
struct ConstantsOutcome;
struct ReadResult;

// The plant constants table `setup` (name, value, description) as an editable copy
// ordered by name. Edits are checked before they enter the copy: a name must be
// present, unique (as the server compares: case and trailing blanks do not count) and
// at most 30 characters, a value a number (or empty), a description at most 251
// characters; a refused edit leaves the copy as it was and reports why through
// Rejected().
//
// Reads and writes run in the background; while one is under way the copy takes no
// edits. Apply() writes the pending changes in order, with bound values; it writes
// nothing while an inserted row still has no name. A change the server refuses, or
// that finds no connection, stops it and stays pending. A change whose row another
// station renamed or deleted meanwhile, or whose answer a broken connection did not
// bring, is reported and the table read again. After the changes are written the copy
// is read again.
class TConstantsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { kName, kValue, kComment };
    static constexpr int kNameLength = 30;
    static constexpr int kCommentLength = 251;

    explicit TConstantsModel(PlantGateway &gateway, QObject *parent = nullptr);

    // Reads the table (Loaded() when read; Rejected() when it cannot be).
    void Open();
    // Writes the pending changes (Applied() when done).
    void Apply();
    // A read or a write is under way.
    bool IsBusy() const { return m_busy; }
    // Changes not written yet.
    bool IsDirty() const;
    // A row inserted here and not yet written, without a name.
    bool IsUnnamedInsert(int row) const;
    // A row inserted here that holds nothing at all yet.
    bool IsBlankInsert(int row) const;
    // The row holding the constant of that name, or -1.
    int RowOf(const QString &name) const;
    // Takes back the changes of a row not written yet (an inserted row goes).
    void RevertRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    void Rejected(const QString &message);
    // An accepted edit that changed a cell.
    void CellEdited(int row);
    void Loaded();
    void Applied();

private:
    struct Row
    {
        QString name;
        QVariant value;   // a double, or null
        QString comment;
        QString key;   // the name as read; empty for a row not written yet
        bool inserted = false;
        bool changed = false;
    };

    void Read(const ReadResult &result);
    void Written(const ConstantsOutcome &outcome, const QList<int> &sentRows, int deletions);
    // Ends an apply: at once, or once the table has been read again.
    void FinishApply(bool readAgain);
    QVariant Cell(const Row &row, int column) const;
    // The refusal of a new cell text, or an empty string when it is acceptable; `stored`
    // receives the value to keep.
    QString CheckName(int row, const QString &text, QVariant *stored) const;
    QString CheckValue(const QString &text, QVariant *stored) const;
    QString CheckComment(const QString &text, QVariant *stored) const;

    PlantGateway &m_gateway;
    QList<Row> m_rows;
    QStringList m_deleted;   // keys of rows deleted and not yet written
    bool m_busy = false;
    bool m_applying = false;   // the read under way ends an apply
};
