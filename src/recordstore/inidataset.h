// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IniFile;
class TIniField;

// A small time-series table kept in INI text files instead of a database. Every record
// is stamped with a moment (days since 1899-12-30); records are filed in one folder per
// day ("2009_01_07.NLD") and one file per hour ("Den07.NLD"). An hour file holds a
// "Header" section with "RecordCount" and the time texts "R0", "R1", ... and one section
// per record with one key per field name. The record list is the scanned order of those
// time texts; the caller appends records, moves through the list and reads or writes
// named values of the current record as text or through the field objects.
//
// At most one hour file is open at a time. Every append and every value written is in
// the file before the call returns: the file is replaced as a whole (never left half
// written), and a write that fails makes the call return false and leaves the store as
// the file is. BeginUpdate/EndUpdate group writes into one, so that a record reaches the
// file together with its values.
//
// Values come back exactly as written. A value that an INI line would not give back
// as it is (a line break, blanks at either end, or a value in double quotes itself) is
// stored in double quotes with "\\", "\n" and "\r" escaped; other values are stored
// as they are, and quoted values of existing files read without their quotes. A value
// that is not valid UTF-16 is refused.
class TIniDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AppendMode READ GetAppendMode WRITE SetAppendMode)
    Q_PROPERTY(QString RootDir READ GetRootDir WRITE SetRootDir)
    Q_PROPERTY(QString TableName READ GetTableName WRITE SetTableName)
    Q_PROPERTY(bool DayToDir READ GetDayToDir WRITE SetDayToDir)
    Q_PROPERTY(bool HourToFile READ GetHourToFile WRITE SetHourToFile)
    Q_PROPERTY(double RangeMin READ GetRangeMin WRITE SetRangeMin)
    Q_PROPERTY(double RangeMax READ GetRangeMax WRITE SetRangeMax)
    Q_PROPERTY(bool RangeIsOn READ GetRangeIsOn WRITE SetRangeIsOn)
    Q_PROPERTY(int LocalRecordCount READ GetLocalRecordCount WRITE SetLocalRecordCount)
    Q_PROPERTY(int LocalRecordNumber READ GetLocalRecordNumber WRITE SetLocalRecordNumber)
    Q_PROPERTY(int RecordNumber READ GetRecordNumber WRITE SetRecordNumber)
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(QString FileExt READ GetFileExt WRITE SetFileExt)
    Q_PROPERTY(int RecordCount READ GetRecordCount WRITE SetRecordCount)
    Q_PROPERTY(bool DinamicFieldList READ GetDinamicFieldList WRITE SetDinamicFieldList)
    Q_PROPERTY(QStringList FieldList READ GetFieldList WRITE SetFieldList)

public:
    // The field array has this many entries; a longer field list is refused.
    static constexpr int kMaxFields = 50;

    explicit TIniDataSet(QObject *parent = nullptr);
    ~TIniDataSet() override;

    bool GetAppendMode() const { return m_appendMode; }
    void SetAppendMode(bool value);
    QString GetRootDir() const { return m_rootDir; }
    void SetRootDir(const QString &value);
    QString GetTableName() const { return m_tableName; }
    void SetTableName(const QString &value);
    bool GetDayToDir() const { return m_dayToDir; }
    void SetDayToDir(bool value);
    bool GetHourToFile() const { return m_hourToFile; }
    void SetHourToFile(bool value);
    double GetRangeMin() const { return m_rangeMin; }
    void SetRangeMin(double value);
    double GetRangeMax() const { return m_rangeMax; }
    void SetRangeMax(double value);
    bool GetRangeIsOn() const { return m_rangeIsOn; }
    void SetRangeIsOn(bool value);
    int GetLocalRecordCount() const { return m_localRecordCount; }
    void SetLocalRecordCount(int value);
    int GetLocalRecordNumber() const { return m_localRecordNumber; }
    void SetLocalRecordNumber(int value);
    int GetRecordNumber() const { return m_recordNumber; }
    void SetRecordNumber(int value);
    bool GetActive() const { return m_active; }
    void SetActive(bool value);
    QString GetFileExt() const { return m_fileExt; }
    void SetFileExt(const QString &value);
    int GetRecordCount() const { return m_recordCount; }
    void SetRecordCount(int value);
    bool GetDinamicFieldList() const { return m_dinamicFieldList; }
    void SetDinamicFieldList(bool value);
    QStringList GetFieldList() const { return m_fieldList; }
    // Copies the names and re-creates the field objects. More than kMaxFields names, or
    // a name that cannot be a key of an INI line (empty, with "=" or a line break, with
    // blanks at either end, or beginning with "["), are refused and the present list stays.
    void SetFieldList(const QStringList &value);

    bool Append(double time);
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    bool GotoRecordNumber(int n);
    // True when the store is open; it removes nothing.
    bool Delete();
    bool SetRange(double min, double max);
    bool CancelRange();
    bool Refresh();
    bool ReloadRecord();
    // Writes until the matching EndUpdate go into the file together, in one write when
    // they stay in one hour file. Calls in between return true when they changed the
    // store. EndUpdate returns false when a write of the group failed; what it failed
    // to write is then not in the store.
    void BeginUpdate();
    bool EndUpdate();

    TIniField *FieldByName(const QString &name) const;
    QString GetFieldValByName(const QString &name) const;
    bool SetFieldValByName(const QString &name, const QString &text);

    QString FolderNameByTime(double t) const;
    QString FileNameByTime(double t) const;
    // The record list entries, in scanned order.
    QStringList RecordList() const { return m_records; }
    // The moment of the current record (0 when none).
    double CurrentRecordTime() const { return m_currentTime; }
    bool HasOpenFile() const { return m_file != nullptr; }

    // Text to number under the user's locale, accepting either decimal separator;
    // 0 for an empty or unreadable text.
    static double StringToDouble(const QString &text);
    // A moment as a day count with up to 15 significant digits and the locale's
    // decimal separator.
    static QString TimeText(double t);

    void ReloadRecordList(const QString &folder, bool top);
    bool DetectLocalRecordNumber();

private:
    bool Open();
    void Close();
    void CreateFields();
    bool NamesAreSafe() const;
    bool RootDirIsSafe() const;
    bool SwitchToHourFile(double t);
    void CloseFile();
    bool Commit();
    bool WriteOpenFile();
    void WritePendingChanges();
    void DropLastRecords(int count);
    void ScanFile(const QString &path);
    bool FolderOverlapsRange(const QString &folderName) const;
    bool InRange(double t) const;
    void AddToRecordList(const QString &text);
    int LocateInFile(const QString &text) const;
    bool BinarySearchInFile(const QString &text, int count, int *found) const;
    bool CurrentRecordIsOpen() const;

    bool m_appendMode = true;
    QString m_rootDir;
    QString m_tableName;
    bool m_dayToDir = true;
    bool m_hourToFile = true;
    double m_rangeMin = 0.0;
    double m_rangeMax = 0.0;
    bool m_rangeIsOn = false;
    int m_localRecordCount = 0;
    int m_localRecordNumber = 0;
    int m_recordNumber = 0;
    bool m_active = false;
    QString m_fileExt = QStringLiteral(".NLD");
    int m_recordCount = 0;
    bool m_dinamicFieldList = false;
    QStringList m_fieldList{QStringLiteral("RecordTime")};

    QStringList m_records;
    QHash<QString, int> m_firstPosition;   // first list position of each time text
    double m_currentTime = 0.0;
    QString m_section;                 // "R<n>" of the current record, empty if none
    std::unique_ptr<IniFile> m_file;   // the open hour file
    std::vector<std::unique_ptr<TIniField>> m_fields;
    int m_updateDepth = 0;             // open BeginUpdate calls
    int m_unwrittenRecords = 0;        // list entries of the open file not yet written
    bool m_groupWriteFailed = false;   // a write inside the group failed
};
