#pragma once
// The window system as a person at the keyboard meets it, for programs that
// run on a real X server (see x_display.h): which window the server gives
// the keyboard to, keys pressed through the server, which reach the window
// that has the focus, or nothing when no window has it, and where a window
// and its frame are on the screen as the server has them. Nothing here
// sleeps: a wait asks the server until it answers as expected, within a
// patience only a real fault uses up, and a key is pressed only where it
// must land and is known to have landed or not (pressKey).
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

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

// The window the root holds `w` by: its frame where a window manager framed
// it, `w` itself where nothing did.
inline xcb_window_t outermost(xcb_connection_t* c, xcb_window_t w, xcb_window_t* root = nullptr) {
  xcb_window_t top = XCB_NONE;
  for (xcb_window_t parent = parentOf(c, w, &top); parent != XCB_NONE && parent != top; parent = parentOf(c, w))
    w = parent;
  if (root) *root = top;
  return w;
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
  xcb_window_t root = XCB_NONE;
  const xcb_window_t outer = detail::outermost(c, detail::nativeWindow(window), &root);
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

// True when `upper` is stacked above `lower` on the screen as the server has
// them: the window the root holds each by (its frame, where a window manager
// framed it) comes later among the root's children, which the server lists
// from the bottom up.
inline bool stackedAbove(const QWidget& upper, const QWidget& lower) {
  xcb_connection_t* c = connection();
  if (!c) return false;
  xcb_window_t root = XCB_NONE;
  const xcb_window_t up = detail::outermost(c, detail::nativeWindow(upper), &root);
  const xcb_window_t low = detail::outermost(c, detail::nativeWindow(lower));
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  const int count = xcb_query_tree_children_length(tree);
  int upAt = -1, lowAt = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == up) upAt = i;
    if (children[i] == low) lowAt = i;
  }
  std::free(tree);
  return upAt >= 0 && lowAt >= 0 && upAt > lowAt;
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
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Menu: return 0xff67;
    default: return 0;
  }
}

namespace detail {

// What reached the program from the server: every key press, in the order
// the server sent it, and the marks sent after each key. The server handles
// one connection's requests in order, so a key sent before a mark reached
// the program before the mark did, or never will.
class Arrivals : public QObject, public QAbstractNativeEventFilter {
 public:
  static Arrivals& of(xcb_connection_t* c) {
    static QPointer<Arrivals> arrivals;
    if (!arrivals) arrivals = new Arrivals(c);
    return *arrivals;
  }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7f) {
      case XCB_KEY_PRESS:
        ++presses;
        return false;
      case XCB_CLIENT_MESSAGE: {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->type != markType) return false;
        markSeen = std::max(markSeen, m->data.data32[0]);
        return true;  // the test's own: the program never sees it
      }
      default:
        return false;
    }
  }

  std::uint64_t presses = 0;
  std::uint32_t markSent = 0;
  std::uint32_t markSeen = 0;
  const xcb_atom_t markType;

 private:
  explicit Arrivals(xcb_connection_t* c) : QObject(qApp), markType(atom(c, "_TAVORIN_TEST_KEY_MARK")) {
    qApp->installNativeEventFilter(this);
  }
};

inline std::string nameOf(const QWidget* w) {
  if (!w) return "nothing";
  const std::string name = w->objectName().toStdString();
  return std::string(w->metaObject()->className()) + (name.empty() ? std::string() : " " + name);
}

// Where the keyboard is, as the program and the server have it.
inline std::string keyboardNow(xcb_window_t expected) {
  return "the active window is " + nameOf(QApplication::activeWindow()) + ", the focus on " +
         nameOf(QApplication::focusWidget()) + ", the server's keyboard " +
         (focusWindow() == expected ? "on that window" : "elsewhere");
}

}  // namespace detail

// One key typed by a person at the keyboard: which, where it must find the
// focus, and what it does.
struct Key {
  const char* step;                                  // the step, as a failure names it
  const QWidget* at;                                 // has the focus (a window: anything in it has)
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;  // held while it is pressed
  const QWidget* popup = nullptr;                    // a list or menu open over `at`'s window, which takes
                                                     // the key (`at` is the control it belongs to)
  std::function<bool()> effect;                      // holds once the key has done its work
};

// Presses and releases the key through the server, to the window that has
// the keyboard, once the window holding `at` is active, the server gives it
// the keyboard and `at` has the focus (or, with `popup`, that list or menu is
// the one open over the window); then waits for its effect. A key the
// server delivered elsewhere (the keyboard moved between the look and the
// key) never reached the program: it is pressed again, up to a few times. A
// key that reached the program is never pressed twice: if its effect does
// not follow, the step fails, naming itself and where the keyboard was.
// Use as ASSERT_TRUE(xtest::pressKey({...})): a failed step ends the
// scenario, and no later step waits on a keyboard left one key behind.
inline ::testing::AssertionResult pressKey(const Key& k, int patience = kPatience) {
  xcb_connection_t* c = connection();
  if (!c || !k.at) return ::testing::AssertionFailure() << k.step << ": no X server or no widget";
  const xcb_keycode_t code = keycodeOf(keysymOf(k.key));
  if (code == 0) return ::testing::AssertionFailure() << k.step << ": no key for " << k.key;
  std::uint16_t state = 0;
  if (k.modifiers & Qt::ShiftModifier) state |= XCB_MOD_MASK_SHIFT;
  if (k.modifiers & Qt::ControlModifier) state |= XCB_MOD_MASK_CONTROL;
  if (k.modifiers & Qt::AltModifier) state |= XCB_MOD_MASK_1;
  const QWidget* window = k.at->window();
  const xcb_window_t target = detail::nativeWindow(*window);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  detail::Arrivals& arrivals = detail::Arrivals::of(c);
  const auto ready = [&] {
    const QWidget* focus = QApplication::focusWidget();
    if (k.popup) return QApplication::activeWindow() == window && QApplication::activePopupWidget() == k.popup &&
                        focusWindow() == target;
    return QApplication::activeWindow() == window && (k.at == window ? !focus || focus->window() == window : focus == k.at) &&
           focusWindow() == target;
  };

  constexpr int kSends = 3;
  for (int sent = 0; sent < kSends; ++sent) {
    if (!QTest::qWaitFor(ready, patience))
      return ::testing::AssertionFailure() << k.step << ": before the key, " << detail::keyboardNow(target)
                                           << "; expected " << detail::nameOf(k.at);
    const std::uint64_t before = arrivals.presses;
    for (const std::uint8_t type : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
      xcb_key_press_event_t e{};
      e.response_type = type;
      e.detail = code;
      e.time = XCB_CURRENT_TIME;
      e.root = root;
      e.event = target;
      e.child = XCB_NONE;
      e.same_screen = 1;
      e.state = state;
      xcb_send_event(c, 1, XCB_SEND_EVENT_DEST_ITEM_FOCUS, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&e));
    }
    // The mark goes to the program itself (the maker of the window), after the key.
    xcb_client_message_event_t mark{};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = target;
    mark.type = arrivals.markType;
    mark.data.data32[0] = ++arrivals.markSent;
    xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mark));
    xcb_flush(c);
    const std::uint32_t sentMark = arrivals.markSent;
    if (!QTest::qWaitFor([&] { return arrivals.markSeen >= sentMark; }, patience))
      return ::testing::AssertionFailure() << k.step << ": the X server never passed on what followed the key";
    if (arrivals.presses == before) {
      std::fprintf(stderr, "%s: the key did not reach the program (%s); pressed again\n", k.step,
                   detail::keyboardNow(target).c_str());
      continue;
    }
    if (QTest::qWaitFor(k.effect, patience)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << k.step << ": the key reached the program but did nothing; "
                                         << detail::keyboardNow(target);
  }
  return ::testing::AssertionFailure() << k.step << ": the key never reached the program in " << kSends
                                       << " presses; " << detail::keyboardNow(target);
}

}  // namespace xtest
