// SPDX-License-Identifier: MIT
#include "inifield.h"

#include "common/formatfloat.h"
#include "inidataset.h"

#include <cmath>
#include <limits>

namespace {
const QString kRecordTimeField = QStringLiteral("RecordTime");

// Truncates toward zero into the int range (a stored text may hold any number).
int TruncatedInt(double value)
{
    // A NaN has no int value to convert to, so it reads as 0.
    if (std::isnan(value))
        return 0;
    // Truncation comes before clamping, so the int conversion never sees an out-of-range value.
    // For example, -7.9 gives -7 and 3e10 gives the int maximum.
    const double limited =
        std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return int(limited);
}
}

TIniField::TIniField(TIniDataSet *dataSet, const QString &fieldName)
    : m_dataSet(dataSet)
    , m_fieldName(fieldName)
{
}

void TIniField::SetAsString(const QString &value)
{
    // m_value follows the record only when the data set accepts the write. A refused write leaves
    // the text that GetAsString returns unchanged.
    if (m_dataSet->SetFieldValByName(m_fieldName, value))
        m_value = value;
}

double TIniField::GetAsFloat() const
{
    return TIniDataSet::StringToDouble(m_value);
}

void TIniField::SetAsFloat(double value)
{
    // The text written is the picture's formatting of the number. GetAsFloat reads it back through
    // StringToDouble.
    SetAsString(FormatFloat(QStringLiteral("####0.#######"), value));
}

int TIniField::GetAsInteger() const
{
    return TruncatedInt(TIniDataSet::StringToDouble(m_value));
}

void TIniField::SetAsInteger(int value)
{
    SetAsString(QString::number(value));
}

bool TIniField::GetAsBool() const
{
    // This goes through the truncated integer, so a stored "0.5" reads as false and "-1" reads as
    // true.
    return GetAsInteger() != 0;
}

void TIniField::SetAsBool(bool value)
{
    SetAsString(value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TIniField::GetAsDateTime() const
{
    return TIniDataSet::StringToDouble(m_value);
}

// Stored in the record like every other typed value, as a time text.
void TIniField::SetAsDateTime(double value)
{
    SetAsString(TIniDataSet::TimeText(value));
}

bool TIniField::Refresh()
{
    if (!m_dataSet->HasOpenFile())
        return false;
    // The name is compared without regard to case. Any spelling of RecordTime takes the current
    // record's time rather than a stored field of that name.
    if (m_fieldName.compare(kRecordTimeField, Qt::CaseInsensitive) == 0)
        m_value = TIniDataSet::TimeText(m_dataSet->CurrentRecordTime());
    else
        m_value = m_dataSet->GetFieldValByName(m_fieldName);
    return true;
}
