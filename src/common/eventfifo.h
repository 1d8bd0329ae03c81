// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

struct TEventFIFO_Rec
{
    QString text;
    QDateTime moment;
    std::uint32_t uptime = 0;   // seconds since the computer started
    std::int32_t code = 0;
};

// A bounded in-memory store of error events. Slots are allocated once; when all are
// used every further event is refused. Nothing removes a record.
class TEventFIFO
{
public:
    explicit TEventFIFO(int capacity);   // below 10 is raised to 10

    bool Push(const QString &text, int code);
    int Count() const { return m_count.load(); }
    int Capacity() const { return m_capacity; }
    const TEventFIFO_Rec &At(int index) const { return m_records[std::size_t(index)]; }

private:
    std::vector<TEventFIFO_Rec> m_records;
    std::atomic<int> m_count{0};
    std::atomic<int> m_writeIndex{0};
    int m_capacity;
};

// The program's error log (capacity 400).
TEventFIFO &ErrorLog();
// Records an error without interrupting the operator. A null text is refused at once;
// a refused event (store full) sounds the default beep.
bool LogError(const QString &text, int code = 0);
