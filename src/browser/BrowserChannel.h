// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the drill and its browser process say to each other, a line each:
// a word, then optionally one argument, percent-encoded UTF-8, after one
// space. The drill writes to the browser's standard input:
//
//   open ADDRESS    a new browser window on ADDRESS (without one: on the
//                   browser's own home page)
//   quit            close every window and end
//
// (the end of its input means quit too), and reads from its output:
//
//   shown           a window asked for has shown
//   title TEXT      a window's caption is now TEXT
//   broken          the web engine can show no page any more
//   reopen ADDRESS  a window of a broken engine asks to show ADDRESS again

#include <QByteArray>
#include <QString>

#include <optional>

namespace bunsho::channel {

struct Message
{
    QByteArray word;
    QString argument;
};

inline QByteArray line(const QByteArray &word, const QString &argument = {})
{
    QByteArray text = word;
    // An empty argument is no argument: the line reads as the word alone.
    if (!argument.isEmpty())
        text += ' ' + argument.toUtf8().toPercentEncoding();
    return text + '\n';
}

// One line without its line break.
inline std::optional<Message> parse(const QByteArray &line)
{
    if (line.isEmpty())
        return std::nullopt;
    const qsizetype space = line.indexOf(' ');
    if (space < 0)
        return Message{line, QString()};
    return Message{line.left(space),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(space + 1)))};
}

// Splits what has arrived into whole lines; what is left waits in buffer.
template<typename Handler>
void takeLines(QByteArray &buffer, Handler &&handle)
{
    qsizetype end = 0;
    while ((end = buffer.indexOf('\n')) >= 0) {
        const QByteArray one = buffer.left(end);
        buffer.remove(0, end + 1);
        if (const std::optional<Message> message = parse(one))
            handle(*message);
    }
}

} // namespace bunsho::channel
