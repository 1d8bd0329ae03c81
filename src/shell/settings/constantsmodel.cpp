// SPDX-License-Identifier: MIT
#include "constantsmodel.h"

#include "plantdata/plantgateway.h"

#include <QLocale>

#include <cmath>

namespace {
// The server compares the fixed-width names without regard to case or trailing blanks.
bool SameName(const QString &a, const QString &b)
{
    // Leading blanks are dropped as well as trailing ones, so " abc" and "ABC  " count as one
    // name.
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The empty value of a constant: a QVariant typed as double with no value given. It is used alike
// for a NULL read from the table, a new row and a cleared value cell.
QVariant NullValue()
{
    return QVariant(QMetaType::fromType<double>());
}

// Turns a stopped write into the operator's message. Stop::None gives an empty string, and `name`
// is used only for Stop::Vanished.
QString OutcomeMessage(const ConstantsOutcome &outcome, const QString &name)
{
    switch (outcome.stop) {
    case ConstantsOutcome::Stop::None: break;
    case ConstantsOutcome::Stop::Refused:
        return QStringLiteral("Сервер не принял изменение констант:\n") + outcome.error;
    case ConstantsOutcome::Stop::NotSent:
        return QStringLiteral("Изменение констант не записано: нет связи с MySQL сервером.\n") + outcome.error;
    case ConstantsOutcome::Stop::Vanished:
        return QStringLiteral("Константу «%1» тем временем изменила или удалила другая станция: "
                              "изменение не записано. Таблица констант прочитана заново.")
            .arg(name);
    case ConstantsOutcome::Stop::Unconfirmed:
        return QStringLiteral("Связь с MySQL сервером прервалась во время записи констант. Таблица "
                              "констант прочитана заново: проверьте, записаны ли изменения.");
    }
    return QString();
}
}

// The gateway is held by reference, so it must outlive the model.
TConstantsModel::TConstantsModel(PlantGateway &gateway, QObject *parent)
    : QAbstractTableModel(parent)
    , m_gateway(gateway)
{
}

void TConstantsModel::Open()
{
    // A second read or a write under way makes this call do nothing. FinishApply() can still
    // reread because Written() clears m_busy before calling it.
    if (m_busy)
        return;
    m_busy = true;
    m_gateway.LoadConstants(this, [this](const ReadResult &result) { Read(result); });
}

void TConstantsModel::Read(const ReadResult &result)
{
    // m_busy is cleared on failure too. A failed read leaves the copy as it was and emits no
    // Loaded().
    m_busy = false;
    if (!result.ok) {
        emit Rejected(QStringLiteral("Не удалось прочитать таблицу констант:\n") + result.error);
    } else {
        const RowTable &rows = result.rows;
        // A negative index means the column is missing. Without "ConstName" the loop does not run
        // and the copy becomes empty, yet Loaded() is still emitted.
        const int name = rows.ColumnIndex(QStringLiteral("ConstName"));
        const int value = rows.ColumnIndex(QStringLiteral("ConstVal"));
        const int comment = rows.ColumnIndex(QStringLiteral("Comment"));
        beginResetModel();
        m_rows.clear();
        m_deleted.clear();
        for (int i = 0; name >= 0 && i < rows.RowCount(); ++i) {
            Row row;
            // A row read from the table is on the server, so its key starts equal to its name.
            row.name = row.key = rows.Text(i, name);
            // A missing value column and a NULL cell both become the empty value.
            row.value = value < 0 || rows.IsNull(i, value) ? NullValue() : QVariant(rows.Number(i, value));
            row.comment = comment < 0 ? QString() : rows.Text(i, comment);
            m_rows.append(row);
        }
        endResetModel();
        emit Loaded();
    }
    // When this read was started by FinishApply(), Applied() follows Loaded() or Rejected(), so
    // the page learns the apply ended even if the reread failed.
    if (m_applying) {
        m_applying = false;
        emit Applied();
    }
}

bool TConstantsModel::IsDirty() const
{
    return !m_deleted.isEmpty()
           || std::any_of(m_rows.begin(), m_rows.end(), [](const Row &row) { return row.inserted || row.changed; });
}

// While busy this returns without Applied(). With nothing pending, Applied() is emitted at once,
// so a caller waiting for it is not left waiting.
void TConstantsModel::Apply()
{
    if (m_busy)
        return;
    if (!IsDirty()) {
        emit Applied();
        return;
    }
    for (int row = 0; row < m_rows.size(); ++row) {
        // One nameless new row blocks the whole write. Applied() is still emitted so the caller's
        // apply ends, and every change stays pending.
        if (IsUnnamedInsert(row)) {
            emit Rejected(QStringLiteral("У новой константы нет краткого имени. Введите его, "
                                         "и изменения будут сохранены."));
            emit Applied();
            return;
        }
    }
    // Deletions first, so that a name freed by one can be taken by a later change.
    QList<ConstantChange> changes;
    for (const QString &key : std::as_const(m_deleted))
        changes.append({ConstantChange::Kind::Delete, key, {}, {}, {}});
    QList<int> sentRows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        if (!row.inserted && !row.changed)
            continue;
        // An insert carries an empty key. An update carries the key as read and the new name, so a
        // renamed row is found on the server by its old name.
        changes.append({row.inserted ? ConstantChange::Kind::Insert : ConstantChange::Kind::Update, row.key, row.name,
                        row.value, row.comment});
        // sentRows maps each non-delete change, in order, to its model row. Rows cannot move while
        // m_busy is set, because insertRows, removeRows, setData and RevertRow all refuse.
        sentRows.append(i);
    }
    const int deletions = int(m_deleted.size());
    m_busy = true;
    m_gateway.ApplyConstantChanges(
        changes, this, [this, changes, sentRows, deletions](const ConstantsOutcome &outcome) {
            // `written` counts the changes the server took before it stopped, so it is also the
            // index of the first change not written. With 2 deletions and 3 updates, written = 3
            // means the second update failed, and its key goes into the message. When all are
            // written the index is past the end and the name is empty.
            const int failed = outcome.written;
            Written(outcome, sentRows, deletions);
            if (outcome.stop != ConstantsOutcome::Stop::None)
                emit Rejected(OutcomeMessage(outcome, failed < changes.size() ? changes.at(failed).key : QString()));
        });
}

void TConstantsModel::Written(const ConstantsOutcome &outcome, const QList<int> &sentRows, int deletions)
{
    m_busy = false;
    // Deletions were sent first and in m_deleted order, so the first min(written, deletions) keys
    // are the ones written. With written = 1 and deletions = 2, one key is removed and one stays
    // pending.
    m_deleted.erase(m_deleted.begin(), m_deleted.begin() + std::min(outcome.written, deletions));
    // The count is negative or zero while the stop fell among the deletions, and then no row is
    // marked. With written = 4 and deletions = 2, the first two sent rows become clean, and key =
    // name lets a later update find them by their new name.
    for (int i = 0; i < outcome.written - deletions; ++i) {
        Row &row = m_rows[sentRows.at(i)];
        row.key = row.name;
        row.inserted = row.changed = false;
    }
    // After a full write, a vanished row or an unknown outcome, the server's state is read again.
    // After a refusal or no connection, the unsent changes stay pending, and the vertical header
    // is refreshed because rows just inserted now show a number instead of "*".
    switch (outcome.stop) {
    case ConstantsOutcome::Stop::None:
    case ConstantsOutcome::Stop::Vanished:
    case ConstantsOutcome::Stop::Unconfirmed: FinishApply(true); break;
    case ConstantsOutcome::Stop::Refused:
    case ConstantsOutcome::Stop::NotSent:
        emit headerDataChanged(Qt::Vertical, 0, int(m_rows.size()) - 1);
        FinishApply(false);
        break;
    }
}

// With readAgain, m_applying makes the coming Read() emit Applied() once the table has been read
// again.
void TConstantsModel::FinishApply(bool readAgain)
{
    if (!readAgain) {
        emit Applied();
        return;
    }
    m_applying = true;
    Open();
}

bool TConstantsModel::IsUnnamedInsert(int row) const
{
    // An out-of-range row gives false, and a name of blanks only counts as no name.
    return row >= 0 && row < m_rows.size() && m_rows.at(row).inserted && m_rows.at(row).name.trimmed().isEmpty();
}

bool TConstantsModel::IsBlankInsert(int row) const
{
    if (!IsUnnamedInsert(row))
        return false;
    const Row &candidate = m_rows.at(row);
    return candidate.value.isNull() && candidate.comment.trimmed().isEmpty();
}

// A linear search with the server's comparison; the first match wins.
int TConstantsModel::RowOf(const QString &name) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (SameName(m_rows.at(row).name, name))
            return row;
    }
    return -1;
}

void TConstantsModel::RevertRow(int row)
{
    // Only a row inserted here is taken out, and it is not queued for deletion since it has no key
    // on the server. A row read from the table is left as it is.
    if (m_busy || row < 0 || row >= m_rows.size())
        return;
    if (m_rows.at(row).inserted) {
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
}

int TConstantsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TConstantsModel::columnCount(const QModelIndex &parent) const
{
    // Three columns: name, value, comment.
    return parent.isValid() ? 0 : kComment + 1;
}

QVariant TConstantsModel::Cell(const Row &row, int column) const
{
    // Any column other than name and value yields the comment.
    switch (column) {
    case kName: return row.name;
    case kValue: return row.value;
    default: break;
    }
    return row.comment;
}

QVariant TConstantsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    // The value is edited as plain text in the operator's notation, so that any number
    // (and a wrong one, which is then refused with a message) can be typed.
    if (role == Qt::EditRole && index.column() == kValue) {
        // Group separators are left out because CheckValue() would refuse them. In a comma locale
        // 1234.5 becomes "1234,5", and 'g' with FloatingPointShortest gives the shortest text that
        // reads back as the same double.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return row.value.isNull() ? QString()
                                  : locale.toString(row.value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Cell(row, index.column());
    return QVariant();
}

bool TConstantsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // flags() already drops editing while busy; this also refuses a programmatic setData.
    if (role != Qt::EditRole || !index.isValid() || m_busy)
        return false;
    const QString text = value.toString();
    // Leaving a cell as it was is no edit: nothing to check, nothing to write.
    if (text.trimmed() == data(index, Qt::EditRole).toString().trimmed())
        return true;
    QVariant stored;
    QString refusal;
    switch (index.column()) {
    // Each check returns a refusal text or fills `stored` with the value to keep, already trimmed
    // or converted.
    case kName: refusal = CheckName(index.row(), text, &stored); break;
    case kValue: refusal = CheckValue(text, &stored); break;
    default: refusal = CheckComment(text, &stored); break;
    }
    if (!refusal.isEmpty()) {
        emit Rejected(refusal);
        return false;
    }
    Row &row = m_rows[index.row()];
    if (index.column() == kName)
        row.name = stored.toString();
    else if (index.column() == kValue)
        row.value = stored;
    else
        row.comment = stored.toString();
    // A new row stays an insert whatever is edited. Only a row read from the table becomes an
    // update.
    row.changed = !row.inserted;
    emit dataChanged(index, index);
    // The page queues a write on this, after dataChanged has refreshed the view.
    emit CellEdited(index.row());
    return true;
}

QVariant TConstantsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Rows not written yet are marked as the grid marks them.
        if (role != Qt::DisplayRole || section < 0 || section >= m_rows.size())
            return QVariant();
        // New rows show "*"; others show their 1-based position.
        return m_rows.at(section).inserted ? QStringLiteral("*") : QString::number(section + 1);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case kName: return QStringLiteral("Краткое имя");
    case kValue: return QStringLiteral("Значение");
    case kComment: return QStringLiteral("Описание");
    default: break;
    }
    return QVariant();
}

Qt::ItemFlags TConstantsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return m_busy ? flags : flags | Qt::ItemIsEditable;
}

bool TConstantsModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // row may equal the row count, which appends at the end.
    if (m_busy || parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        Row inserted;
        inserted.value = NullValue();
        inserted.inserted = true;
        // Each blank row goes in at the same position, giving `count` empty rows with the empty
        // value and no key.
        m_rows.insert(row, inserted);
    }
    endInsertRows();
    return true;
}

bool TConstantsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (m_busy || parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // takeAt(row) repeated `count` times removes consecutive rows. Only rows read from the server
    // leave a key for a Delete; new rows simply vanish.
    for (int i = 0; i < count; ++i) {
        const Row removed = m_rows.takeAt(row);
        if (!removed.inserted)
            m_deleted.append(removed.key);
    }
    endRemoveRows();
    return true;
}

QString TConstantsModel::CheckName(int row, const QString &text, QVariant *stored) const
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Краткое имя константы не может быть пустым.");
    if (name.size() > kNameLength)
        return QStringLiteral("Краткое имя константы не может быть длиннее %1 символов:\n«%2» — %3 символов.")
            .arg(kNameLength)
            .arg(name)
            .arg(name.size());
    // The row's own name is skipped, so changing "abc" to "ABC" in place is accepted.
    for (int other = 0; other < m_rows.size(); ++other) {
        if (other != row && SameName(m_rows.at(other).name, name))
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
    // "1,5" and "1.5" both parse to 1.5. "1,234.5" becomes "1.234.5" and is refused.
    number.replace(QLatin1Char(','), QLatin1Char('.'));   // either decimal separator
    bool ok = false;
    const double parsed = QLocale::c().toDouble(number, &ok);
    // A text that parses to infinity or NaN is refused too.
    if (!ok || !std::isfinite(parsed))
        return QStringLiteral("Значение константы должно быть числом, а не «%1».").arg(text.trimmed());
    *stored = parsed;
    return QString();
}

QString TConstantsModel::CheckComment(const QString &text, QVariant *stored) const
{
    // The length is taken untrimmed, in QString units, and the text is kept as typed.
    if (text.size() > kCommentLength)
        return QStringLiteral("Описание константы не может быть длиннее %1 символа (введено %2).")
            .arg(kCommentLength)
            .arg(text.size());
    *stored = text;
    return QString();
}
