#pragma once
// The window system as a person at the keyboard meets it, for programs that
// run on a real X server (see x_display.h): which window the server gives
// the keyboard to, keys pressed through the server, which reach the window
// that has the focus, or nothing when no window has it, and where a window
// and its frame are on the screen as the server has them. Nothing here
// sleeps: a wait asks the server until it answers as expected, within a
// patience only a real fault uses up.
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace xtest {

// Milliseconds the X server (and a window manager) may take to answer: far
// beyond what the busiest machine needs, so a wait that uses it up is a fault.
constexpr int kPatience = 60000;

inline xcb_connection_t* connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The window that has the keyboard, as the server says (none, the root, or a window).
inline xcb_window_t focusWindow() {
  xcb_connection_t* c = connection();
  if (!c) return XCB_NONE;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
  std::free(reply);
  return focus;
}

// True when the server gives the keyboard to `window` within the patience.
inline bool hasKeyboard(const QWidget& window, int patience = kPatience) {
  const auto id = static_cast<xcb_window_t>(window.window()->winId());
  return QTest::qWaitFor([id] { return focusWindow() == id; }, patience);
}

namespace detail {

inline xcb_window_t parentOf(xcb_connection_t* c, xcb_window_t w, xcb_window_t* root = nullptr) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
  if (root) *root = tree ? tree->root : XCB_NONE;
  std::free(tree);
  return parent;
}

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return a;
}

inline xcb_window_t nativeWindow(const QWidget& window) {
  return static_cast<xcb_window_t>(window.window()->winId());
}

}  // namespace detail

// True when the server shows the window: it is mapped, and so is every
// window holding it (the frame a window manager put it in).
inline bool isViewable(const QWidget& window) {
  xcb_connection_t* c = connection();
  if (!c) return false;
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, detail::nativeWindow(window)), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return viewable;
}

// True when a window manager has framed the window: put it in a frame window
// of its own and told the frame's extents on it (_NET_FRAME_EXTENTS).
inline bool isFramed(const QWidget& window) {
  xcb_connection_t* c = connection();
  if (!c) return false;
  const xcb_window_t w = detail::nativeWindow(window);
  xcb_window_t root = XCB_NONE;
  if (detail::parentOf(c, w, &root) == root) return false;
  const xcb_atom_t extents = detail::atom(c, "_NET_FRAME_EXTENTS");
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  const bool told = p && p->format == 32 && xcb_get_property_value_length(p) == 4 * 4;
  std::free(p);
  return told;
}

// The window's outer rectangle on the screen as the server has it: its frame
// (the window the root holds it by) where a window manager framed it, the
// window itself where nothing did.
inline QRect frameOnScreen(const QWidget& window) {
  xcb_connection_t* c = connection();
  if (!c) return {};
  xcb_window_t outer = detail::nativeWindow(window), root = XCB_NONE;
  for (xcb_window_t parent = detail::parentOf(c, outer, &root); parent != XCB_NONE && parent != root;
       parent = detail::parentOf(c, outer))
    outer = parent;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr);
  xcb_translate_coordinates_reply_t* at =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, outer, root, 0, 0), nullptr);
  QRect r;
  if (g && at) {
    const int border = g->border_width;
    r = QRect(at->dst_x - border, at->dst_y - border, g->width + 2 * border, g->height + 2 * border);
  }
  std::free(g);
  std::free(at);
  return r;
}

inline xcb_keycode_t keycodeOf(xcb_keysym_t sym) {
  xcb_connection_t* c = connection();
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  const int per = map->keysyms_per_keycode;
  xcb_keycode_t found = 0;
  for (int k = 0; k < count && !found; ++k)
    for (int j = 0; j < per; ++j)
      if (syms[k * per + j] == sym) {
        found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
        break;
      }
  std::free(map);
  return found;
}

inline xcb_keysym_t keysymOf(Qt::Key key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'a' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 0xffbe + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Space: return 0x20;
    default: return 0;
  }
}

// Presses and releases `key` with `modifiers` held, through the server, to the
// window that has the keyboard.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  xcb_connection_t* c = connection();
  const xcb_keycode_t code = keycodeOf(keysymOf(key));
  ASSERT_NE(code, 0) << "no key for " << key;
  std::uint16_t state = 0;
  if (modifiers & Qt::ShiftModifier) state |= XCB_MOD_MASK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= XCB_MOD_MASK_CONTROL;
  if (modifiers & Qt::AltModifier) state |= XCB_MOD_MASK_1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (const std::uint8_t type : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
    xcb_key_press_event_t e{};
    e.response_type = type;
    e.detail = code;
    e.time = XCB_CURRENT_TIME;
    e.root = root;
    e.event = focusWindow();
    e.child = XCB_NONE;
    e.same_screen = 1;
    e.state = state;
    xcb_send_event(c, 1, XCB_SEND_EVENT_DEST_ITEM_FOCUS, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&e));
  }
  xcb_flush(c);
}

}  // namespace xtest
