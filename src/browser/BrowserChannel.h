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

// No real line comes near this: the longest, a "reopen" of a long address,
// is some tens of KiB. A longer line is dropped whole.
inline constexpr qsizetype MaxLineLength = 1024 * 1024;

// What has arrived of the line being read, and how far it has been looked
// through for its line break.
struct LineBuffer
{
    QByteArray bytes;
    qsizetype searched = 0; // bytes before this hold no line break
    bool dropping = false;  // inside a line over MaxLineLength
    qint64 scanned = 0;     // bytes looked through, all told

    void append(const QByteArray &data) { bytes.append(data); }
    void append(const char *data, qsizetype size) { bytes.append(data, size); }
};

// Splits what has arrived into whole lines; what is left waits in buffer.
// Every byte is looked at once and moved once, however the lines arrive; a
// line longer than MaxLineLength goes unread up to its line break, and the
// line after it is read as usual.
template<typename Handler>
void takeLines(LineBuffer &buffer, Handler &&handle)
{
    // A handler may take the buffer's lines elsewhere: the bytes are
    // walked in a copy of their own.
    const QByteArray bytes = buffer.bytes;
    qsizetype start = 0;
    qsizetype from = buffer.searched;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', from);
        buffer.scanned += (end < 0 ? bytes.size() : end + 1) - from;
        if (end < 0) {
            if (!buffer.dropping && bytes.size() - start > MaxLineLength)
                buffer.dropping = true;
            if (buffer.dropping)
                start = bytes.size();
            break;
        }
        const bool whole = !buffer.dropping && end - start <= MaxLineLength;
        buffer.dropping = false;
        if (whole) {
            if (const std::optional<Message> message = parse(bytes.mid(start, end - start)))
                handle(*message);
        }
        start = end + 1;
        from = start;
    }
    // What was read goes, once; a line still coming stays where it is.
    if (start > 0)
        buffer.bytes = bytes.mid(start);
    buffer.searched = buffer.bytes.size();
}

} // namespace bunsho::channel
