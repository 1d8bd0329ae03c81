// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class TIniDataSet;

// One named value of the current record of a TIniDataSet, read and written in typed
// form. Reading gives the text as last loaded or written; writing goes straight into
// the current record of the data set's open hour file, and a write the file did not
// take leaves the value as it was.
class TIniField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString AsString READ GetAsString WRITE SetAsString)
    Q_PROPERTY(double AsFloat READ GetAsFloat WRITE SetAsFloat)
    Q_PROPERTY(int AsInteger READ GetAsInteger WRITE SetAsInteger)
    Q_PROPERTY(bool AsBool READ GetAsBool WRITE SetAsBool)
    Q_PROPERTY(double AsDateTime READ GetAsDateTime WRITE SetAsDateTime)

public:
    TIniField(TIniDataSet *dataSet, const QString &fieldName);

    QString FieldName() const { return m_fieldName; }

    QString GetAsString() const { return m_value; }
    void SetAsString(const QString &value);
    double GetAsFloat() const;
    void SetAsFloat(double value);
    int GetAsInteger() const;
    void SetAsInteger(int value);
    bool GetAsBool() const;
    void SetAsBool(bool value);
    double GetAsDateTime() const;
    void SetAsDateTime(double value);

    // Reloads the value from the current record; false when no file is open.
    bool Refresh();

private:
    TIniDataSet *m_dataSet;
    QString m_fieldName;
    QString m_value;
};
