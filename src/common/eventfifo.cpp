// SPDX-License-Identifier: MIT
#include "eventfifo.h"

#include "messageboxes.h"
#include "uptime.h"

TEventFIFO::TEventFIFO(int capacity)
    : m_capacity(capacity < 10 ? 10 : capacity)
{
    m_records.resize(std::size_t(m_capacity));
}

bool TEventFIFO::Push(const QString &text, int code)
{
    if (m_count.load() >= m_capacity)
        return false;
    TEventFIFO_Rec &rec = m_records[std::size_t(m_writeIndex.load())];
    rec.text = text;
    rec.moment = QDateTime::currentDateTime();
    rec.uptime = UptimeSeconds();
    rec.code = code;
    if (m_writeIndex.fetch_add(1) + 1 >= m_capacity)
        m_writeIndex.store(0);
    m_count.fetch_add(1);
    return true;
}

TEventFIFO &ErrorLog()
{
    static TEventFIFO log(400);
    return log;
}

bool LogError(const QString &text, int code)
{
    if (text.isNull())
        return false;
    if (ErrorLog().Push(text, code))
        return true;
    MessageBoxes::Beep();
    return false;
}
