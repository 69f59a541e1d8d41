// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser's reports to the drill (BrowserChannel.h) on their way out.
// The browser never waits for the drill: a drill that reads nothing for a
// while (stopped, or busy) leaves its reports here, and they go out when
// the channel takes them again. What waits stays small: of the captions
// only the latest counts, so a newer "title" takes the place of one still
// waiting, and the other reports keep their order up to MaxWaiting lines.

#include "BrowserChannel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace bunsho::channel {

class ReportQueue
{
public:
    // Far more than a pupil's presses can ask for between two reads.
    static constexpr qsizetype MaxWaiting = 1000;

    // Queues a report; false when it had to be dropped (the queue full).
    bool add(const QByteArray &word, const QString &argument = {})
    {
        const bool title = word == "title";
        if (title && m_titleAt >= 0) {
            // Never the line partly written: that one goes out whole.
            m_lines.removeAt(m_titleAt);
            m_titleAt = -1;
        } else if (m_lines.size() >= MaxWaiting) {
            return false;
        }
        m_lines.append(line(word, argument));
        if (title)
            m_titleAt = m_lines.size() - 1;
        return true;
    }

    bool isEmpty() const { return m_lines.isEmpty(); }
    qsizetype size() const { return m_lines.size(); }

    // Hands what waits to write(data, size) until it is all out or write
    // takes nothing: write returns how much it took, 0 when the channel is
    // full for now, or a negative number when it is gone for good, which
    // empties the queue. Returns whether the queue is empty.
    template<typename Write>
    bool writeOut(Write &&write)
    {
        while (!m_lines.isEmpty()) {
            const QByteArray &front = m_lines.constFirst();
            const qsizetype done = write(front.constData() + m_offset, front.size() - m_offset);
            if (done < 0) {
                clear();
                break;
            }
            if (done == 0)
                break;
            m_offset += done;
            if (m_titleAt == 0)
                m_titleAt = -1; // begun: no longer to be replaced
            if (m_offset < front.size())
                continue;
            m_lines.removeFirst();
            m_offset = 0;
            if (m_titleAt > 0)
                --m_titleAt;
        }
        return m_lines.isEmpty();
    }

    void clear()
    {
        m_lines.clear();
        m_offset = 0;
        m_titleAt = -1;
    }

private:
    QList<QByteArray> m_lines;
    qsizetype m_offset = 0;   // of the front line, already written
    qsizetype m_titleAt = -1; // the title that waits whole, if any
};

} // namespace bunsho::channel
