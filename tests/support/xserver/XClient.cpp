// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "XClient.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace bunsho::test {

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> reply(T *pointer)
{
    return Reply<T>(pointer, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto answer = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString textProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type)
{
    const auto answer = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
    if (!answer || answer->type == XCB_ATOM_NONE)
        return {};
    const auto *data = static_cast<const char *>(xcb_get_property_value(answer.get()));
    const int length = xcb_get_property_value_length(answer.get());
    return type == XCB_ATOM_STRING ? QString::fromLatin1(data, length)
                                   : QString::fromUtf8(data, length);
}

} // namespace

XClient::XClient(const char *display)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int k = 0; k < screenNumber; ++k)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_screenSize = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
}

XClient::~XClient()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XClient::ok() const
{
    return m_connection && !xcb_connection_has_error(m_connection) && m_root;
}

QSize XClient::screenSize() const
{
    return m_screenSize;
}

QList<XClient::Window> XClient::childrenOf(quint32 parent) const
{
    QList<Window> windows;
    const auto tree =
        reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
    if (!tree)
        return windows;
    const xcb_atom_t netWmName = atom(m_connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(m_connection, "UTF8_STRING");
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k) {
        Window window;
        window.id = children[k];
        const auto attributes = reply(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window.id), nullptr));
        const auto geometry = reply(xcb_get_geometry_reply(
            m_connection, xcb_get_geometry(m_connection, window.id), nullptr));
        const auto origin = reply(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window.id, m_root, 0, 0),
            nullptr));
        if (!attributes || !geometry || !origin)
            continue; // gone meanwhile
        window.mapped = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        window.geometry = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        window.title = textProperty(m_connection, window.id, netWmName, utf8);
        if (window.title.isEmpty())
            window.title = textProperty(m_connection, window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        windows.append(window);
    }
    return windows;
}

QList<XClient::Window> XClient::topLevels() const
{
    QList<Window> windows;
    if (!ok())
        return windows;
    for (const Window &window : childrenOf(m_root)) {
        if (!window.title.isEmpty()) {
            windows.append(window);
            continue;
        }
        // A window manager's frame (XWayland's, for one) holds the client
        // window, which carries the title.
        bool framed = false;
        for (const Window &client : childrenOf(window.id)) {
            if (!client.title.isEmpty()) {
                windows.append(client);
                framed = true;
            }
        }
        if (!framed)
            windows.append(window);
    }
    return windows;
}

QList<XClient::Window> XClient::mapped(const QString &title) const
{
    QList<Window> found;
    for (const Window &window : topLevels()) {
        if (window.mapped && window.title == title)
            found.append(window);
    }
    return found;
}

void XClient::fake(quint8 type, quint8 detail)
{
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void XClient::moveTo(QPoint root)
{
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                        int16_t(root.x()), int16_t(root.y()), 0);
    xcb_flush(m_connection);
}

void XClient::press(int button)
{
    fake(XCB_BUTTON_PRESS, quint8(button));
    xcb_flush(m_connection);
}

void XClient::release(int button)
{
    fake(XCB_BUTTON_RELEASE, quint8(button));
    xcb_flush(m_connection);
}

void XClient::click(QPoint root, int times, int button)
{
    moveTo(root);
    for (int k = 0; k < times; ++k) {
        fake(XCB_BUTTON_PRESS, quint8(button));
        fake(XCB_BUTTON_RELEASE, quint8(button));
    }
    xcb_flush(m_connection);
}

bool XClient::keycodeFor(quint32 keysym, quint8 &keycode, bool &shifted) const
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = reply(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, quint8(count)),
        nullptr));
    if (!mapping)
        return false;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int level = 0; level < qMin(perCode, 2); ++level) {
            if (symbols[code * perCode + level] == keysym) {
                keycode = quint8(setup->min_keycode + code);
                shifted = level == 1;
                return true;
            }
        }
    }
    return false;
}

void XClient::key(quint32 keysym, const QList<quint32> &modifiers)
{
    quint8 code = 0;
    bool shifted = false;
    if (!keycodeFor(keysym, code, shifted))
        return;
    QList<quint8> held;
    QList<quint32> wanted = modifiers;
    if (shifted && !wanted.contains(keysym::ShiftL))
        wanted.append(keysym::ShiftL);
    for (quint32 modifier : wanted) {
        quint8 modifierCode = 0;
        bool unused = false;
        if (keycodeFor(modifier, modifierCode, unused)) {
            fake(XCB_KEY_PRESS, modifierCode);
            held.prepend(modifierCode);
        }
    }
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
    for (quint8 modifierCode : held)
        fake(XCB_KEY_RELEASE, modifierCode);
    xcb_flush(m_connection);
}

void XClient::keyDown(quint32 keysym)
{
    quint8 code = 0;
    bool shifted = false;
    if (keycodeFor(keysym, code, shifted)) {
        fake(XCB_KEY_PRESS, code);
        xcb_flush(m_connection);
    }
}

void XClient::keyUp(quint32 keysym)
{
    quint8 code = 0;
    bool shifted = false;
    if (keycodeFor(keysym, code, shifted)) {
        fake(XCB_KEY_RELEASE, code);
        xcb_flush(m_connection);
    }
}

void XClient::setAutoRepeat(bool on)
{
    const uint32_t mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(m_connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
    sync();
}

bool XClient::autoRepeat() const
{
    const auto answer = reply(xcb_get_keyboard_control_reply(
        m_connection, xcb_get_keyboard_control(m_connection), nullptr));
    return answer && answer->global_auto_repeat == XCB_AUTO_REPEAT_MODE_ON;
}

void XClient::type(const QString &ascii)
{
    // Printable ASCII keysyms are the characters' own codes.
    for (QChar c : ascii)
        key(c.unicode());
}

QStringList XClient::netWmState(quint32 window) const
{
    QStringList names;
    const auto answer = reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom(m_connection, "_NET_WM_STATE"),
                         XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!answer || answer->format != 32)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(answer.get()));
    for (int k = 0; k < xcb_get_property_value_length(answer.get()) / 4; ++k) {
        const auto name = reply(xcb_get_atom_name_reply(
            m_connection, xcb_get_atom_name(m_connection, atoms[k]), nullptr));
        if (name)
            names << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                         xcb_get_atom_name_name_length(name.get()));
    }
    return names;
}

void XClient::close(quint32 window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(m_connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(m_connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

void XClient::focus(quint32 window)
{
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void XClient::lower(quint32 window)
{
    const uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(m_connection);
}

quint32 XClient::inputFocus() const
{
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    const quint32 window = reply ? reply->focus : 0;
    std::free(reply);
    return window;
}

void XClient::sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

QImage XClient::grab(const QRect &root) const
{
    const auto image = reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(root.x()),
                      int16_t(root.y()), uint16_t(root.width()), uint16_t(root.height()), ~0u),
        nullptr));
    if (!image || image->depth != 24)
        return {};
    // 24-bit screens of Xvfb store 32 bits a pixel, little-endian BGRX.
    const QImage view(xcb_get_image_data(image.get()), root.width(), root.height(),
                      root.width() * 4, QImage::Format_RGB32);
    return view.copy();
}

} // namespace bunsho::test
