// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A client of its own on the X server, as a user's mouse and keyboard and
// eyes are: it finds the program's top-level windows by their title, sends
// clicks and keys through the XTEST extension (the server delivers them to
// whatever window is under the pointer or has the focus, as for real
// hardware), and reads the pixels the server shows. Nothing it sends waits
// for the program: a burst of clicks is queued before the program reads
// the first.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

struct xcb_connection_t;

namespace bunsho::test {

// The keysyms the tests press (X11/keysymdef.h); printable ASCII is its own
// keysym ('a').
namespace keysym {
inline constexpr quint32 Space = 0x0020;
inline constexpr quint32 Tab = 0xff09;
inline constexpr quint32 Return = 0xff0d;
inline constexpr quint32 Escape = 0xff1b;
inline constexpr quint32 Right = 0xff53;
inline constexpr quint32 Down = 0xff54;
inline constexpr quint32 KeypadEnter = 0xff8d;
inline constexpr quint32 ShiftL = 0xffe1;
inline constexpr quint32 ControlL = 0xffe3;
inline constexpr quint32 AltL = 0xffe9;
} // namespace keysym

class XClient
{
public:
    struct Window
    {
        quint32 id = 0;
        QString title;  // _NET_WM_NAME, else WM_NAME
        QRect geometry; // in root coordinates, the client area
        bool mapped = false;
    };

    // Connects to DISPLAY (or the display given).
    explicit XClient(const char *display = nullptr);
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool ok() const;
    QSize screenSize() const;

    // The children of the root window, bottom to top of the stack; where a
    // window manager frames them, the client windows inside the frames.
    QList<Window> topLevels() const;
    // The mapped ones with this title.
    QList<Window> mapped(const QString &title) const;

    // Mouse buttons: 1 left, 2 middle, 3 right.
    void moveTo(QPoint root);
    void press(int button);
    void release(int button);
    // times clicks in a row at that point, with nothing in between.
    void click(QPoint root, int times = 1, int button = 1);

    // A key by its keysym (XK_Return is 0xff0d, XK_Tab 0xff09), with Shift
    // where the symbol needs it; modifiers are keysyms held around it.
    void key(quint32 keysym, const QList<quint32> &modifiers = {});
    // Printable ASCII, key by key.
    void type(const QString &ascii);
    // One key (no Shift added) held down, and let go: while it is down, the
    // server repeats it as it does a held key of a real keyboard, where its
    // auto-repeat is on.
    void keyDown(quint32 keysym);
    void keyUp(quint32 keysym);
    // The server's keyboard auto-repeat (xset r on/off), and whether it is on.
    void setAutoRepeat(bool on);
    bool autoRepeat() const;

    // The names of the atoms in a window's _NET_WM_STATE.
    QStringList netWmState(quint32 window) const;
    // Asks a window to close, as a window manager's close button does
    // (WM_DELETE_WINDOW).
    void close(quint32 window);
    // Gives a window the keyboard focus, as a window manager does when the
    // user clicks it (the test's server runs none).
    void focus(quint32 window);
    // Puts a window at the bottom of the stack, as a window manager does
    // when the user lowers it or another window comes to the front.
    void lower(quint32 window);
    // The window that has the keyboard focus (1: the one under the pointer).
    quint32 inputFocus() const;

    // Returns once the server has handled everything sent so far.
    void sync();

    // What the screen shows in that rectangle of root coordinates.
    QImage grab(const QRect &root) const;

private:
    QList<Window> childrenOf(quint32 parent) const;
    bool keycodeFor(quint32 keysym, quint8 &keycode, bool &shifted) const;
    void fake(quint8 type, quint8 detail);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    QSize m_screenSize;
};

} // namespace bunsho::test
