// What the program tells assistive tools as it happens. Every accessibility
// event passes one filter on its way to the desktop's bridge (the one place
// Qt offers: QAccessible::installUpdateHandler):
//   - a box that shows password characters never sends its characters: its
//     text events carry as many stars, and a box that shows nothing sends none;
//   - a control that takes the keyboard is announced before what it does on
//     taking it (a text box selects its text): the caret, selection and text
//     events wait for its focus event;
//   - a text box without the keyboard tells no caret or selection move (a
//     screen reader follows the caret of the focused box only), and its text
//     changes (a row shown, a text set by the program) wait until the program
//     is idle, or until a control of its window takes the keyboard, whose
//     focus goes out first. The bridge tells a caret move with every text
//     change, and a screen reader that hears the caret of a box before its
//     focus takes that box as known and drops its focus: a box the program
//     gives the keyboard is said, with its label and text, wherever it is.
//     A box of a window that is not active (a page shown before the window
//     system activates it) waits until a control of its window takes the
//     keyboard. What is announced goes after the text changes that wait;
//   - a control shown again is "visible" again too (Qt's bridge says only
//     "showing"), and says so first, so a screen reader that remembers states
//     reads it when it hears that it shows;
//   - a window tells that it is active (or no longer) only when that changes,
//     not again as a list or menu of its own opens and closes over it;
//   - a drop-down list whose chosen item changes tells its new text (the
//     text it read before removed, the new one inserted), and one whose value
//     the arrow keys change says the new value.
// announce() speaks a text through a notification, which screen readers of
// this desktop read when it shows; announceOnceActive() in a window shown but
// not active yet, once the window is active and its control has the focus.
#include "accessible.h"
#include "accessible_p.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace ui {

namespace {

QAccessible::UpdateHandler g_next = nullptr;  // a handler installed before ours, if any
std::vector<AccessibilityEventTap*> g_taps;

QAccessible::UpdateHandler ownHandler();

// On to the desktop's bridge: Qt's own path, with this filter out of the way
// for the one call (the toolkit's table models take the event again there;
// ours ignore it).
void deliver(QAccessibleEvent* e) {
  for (AccessibilityEventTap* tap : std::vector<AccessibilityEventTap*>(g_taps)) tap->seen(*e);
  if (g_next) {
    g_next(e);
    return;
  }
  if (!QAccessible::isActive()) return;
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(e);
  QAccessible::installUpdateHandler(ownHandler());
}

// A state Qt's bridge does not pass on, sent as the bridge sends its own: on
// its connection to the accessibility bus (which Qt names "a11y"), for the
// object's path there.
void sendState(QAccessibleInterface* iface, const char* state, bool on) {
  if (!iface || !QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(iface));
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
  application.endStructure();
  signal << QString::fromLatin1(state) << (on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0))
         << QVariant::fromValue(application);
  bus.send(signal);
}

// ---- Password boxes --------------------------------------------------------------------------

QString stars(const QString& s) { return QString(s.size(), QLatin1Char('*')); }

// The event as the box shows it: its text as stars; nothing at all from a box
// that shows nothing.
void deliverMasked(QLineEdit& box, QAccessibleEvent* e) {
  if (box.echoMode() == QLineEdit::NoEcho) return;
  switch (e->type()) {
    case QAccessible::TextInserted: {
      const auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
      QAccessibleTextInsertEvent masked(&box, t->changePosition(), stars(t->textInserted()));
      masked.setCursorPosition(t->cursorPosition());
      deliver(&masked);
      return;
    }
    case QAccessible::TextRemoved: {
      const auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
      QAccessibleTextRemoveEvent masked(&box, t->changePosition(), stars(t->textRemoved()));
      masked.setCursorPosition(t->cursorPosition());
      deliver(&masked);
      return;
    }
    case QAccessible::TextUpdated: {
      const auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
      QAccessibleTextUpdateEvent masked(&box, t->changePosition(), stars(t->textRemoved()), stars(t->textInserted()));
      masked.setCursorPosition(t->cursorPosition());
      deliver(&masked);
      return;
    }
    case QAccessible::ValueChanged: {
      QAccessibleValueChangeEvent masked(&box, detail::exposedText(box));
      deliver(&masked);
      return;
    }
    default: deliver(e); return;
  }
}

QLineEdit* passwordBox(QObject* o) {
  auto* box = qobject_cast<QLineEdit*>(o);
  return box && detail::hidesText(*box) ? box : nullptr;
}

// ---- Events that wait ---------------------------------------------------------------------------

void sendText(QAccessibleEvent* e) {
  if (QLineEdit* box = passwordBox(e->object())) deliverMasked(*box, e);
  else deliver(e);
}

// The same event made again later, for `target` (nothing once it is gone):
// a text change, a caret move or a selection change.
std::function<void()> replay(QObject* target, QAccessibleEvent* e) {
  QPointer<QObject> t = target;
  switch (e->type()) {
    case QAccessible::TextInserted: {
      const auto* c = static_cast<QAccessibleTextInsertEvent*>(e);
      return [t, at = c->changePosition(), text = c->textInserted(), caret = c->cursorPosition()] {
        if (!t) return;
        QAccessibleTextInsertEvent again(t.data(), at, text);
        again.setCursorPosition(caret);
        sendText(&again);
      };
    }
    case QAccessible::TextRemoved: {
      const auto* c = static_cast<QAccessibleTextRemoveEvent*>(e);
      return [t, at = c->changePosition(), text = c->textRemoved(), caret = c->cursorPosition()] {
        if (!t) return;
        QAccessibleTextRemoveEvent again(t.data(), at, text);
        again.setCursorPosition(caret);
        sendText(&again);
      };
    }
    case QAccessible::TextUpdated: {
      const auto* c = static_cast<QAccessibleTextUpdateEvent*>(e);
      return [t, at = c->changePosition(), removed = c->textRemoved(), inserted = c->textInserted(),
              caret = c->cursorPosition()] {
        if (!t) return;
        QAccessibleTextUpdateEvent again(t.data(), at, removed, inserted);
        again.setCursorPosition(caret);
        sendText(&again);
      };
    }
    case QAccessible::TextCaretMoved:
      return [t, caret = static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition()] {
        if (!t) return;
        QAccessibleTextCursorEvent again(t.data(), caret);
        deliver(&again);
      };
    default: {
      const auto* c = static_cast<QAccessibleTextSelectionEvent*>(e);
      return [t, start = c->selectionStart(), end = c->selectionEnd(), caret = c->cursorPosition()] {
        if (!t) return;
        QAccessibleTextSelectionEvent again(t.data(), start, end);
        again.setCursorPosition(caret);
        deliver(&again);
      };
    }
  }
}

// ---- The focus first ---------------------------------------------------------------------------

QPointer<QObject> g_lastFocus;  // the control of the last focus event sent on
QPointer<QObject> g_heldFor;    // whose caret, selection and text events wait for its focus event
std::vector<std::function<void()>> g_held;

void flushHeld() {
  auto held = std::exchange(g_held, {});
  g_heldFor = nullptr;
  for (auto& send : held) send();
}

// Keeps an event of `o` that moves its caret until its focus event has gone
// out (or, if none comes, until the program is idle again).
void hold(QObject* o, QAccessibleEvent* e) {
  if (g_heldFor != o) {
    flushHeld();
    g_heldFor = o;
    QMetaObject::invokeMethod(qApp, [] { flushHeld(); }, Qt::QueuedConnection);
  }
  g_held.push_back(replay(o, e));
}

// The control has the keyboard, and its focus event has not gone out yet.
bool takingKeyboard(QObject* o) { return o && o == QApplication::focusWidget() && o != g_lastFocus; }

// ---- Boxes without the keyboard --------------------------------------------------------------

// The box has the keyboard: it is the focus widget, or the focus widget is
// part of it or it part of the focus widget (a drop-down list's text box).
bool hasKeyboard(const QWidget& w) {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == &w || w.isAncestorOf(f) || f->isAncestorOf(&w));
}

QLineEdit* boxWithoutKeyboard(QObject* o) {
  auto* box = qobject_cast<QLineEdit*>(o);
  return box && !hasKeyboard(*box) ? box : nullptr;
}

// A text change that waits, and its box.
struct Waiting {
  QPointer<QLineEdit> box;
  std::function<void()> send;
};
std::deque<Waiting> g_waiting;
bool g_idleQueued = false;
constexpr std::size_t kMostWaiting = 1000;  // past this the oldest goes out

// Sends the text changes that wait, in order; with `all` false only those of
// boxes in `window` (or in a window no longer shown): a box of another window
// keeps waiting, its window's activation sends its focus first.
void sendWaiting(bool all, const QWidget* window = nullptr) {
  std::deque<Waiting> waiting = std::exchange(g_waiting, {});
  std::deque<Waiting> kept;
  for (Waiting& w : waiting) {
    if (!w.box) continue;
    const QWidget* own = w.box->window();
    if (!all && own != window && own->isVisible()) kept.push_back(std::move(w));
    else w.send();
  }
  // Any that came meanwhile (a change made by a watcher of an event) after those kept.
  for (Waiting& w : g_waiting) kept.push_back(std::move(w));
  g_waiting = std::move(kept);
}

void wait(QLineEdit& box, QAccessibleEvent* e) {
  g_waiting.push_back({&box, replay(&box, e)});
  if (g_waiting.size() > kMostWaiting) {
    Waiting oldest = std::move(g_waiting.front());
    g_waiting.pop_front();
    oldest.send();
  }
  if (!g_idleQueued) {
    g_idleQueued = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
          g_idleQueued = false;
          // (The window the program has active: Qt counts any tool window
          // shown without an owner as active too.)
          sendWaiting(false, QApplication::activeWindow());
        },
        Qt::QueuedConnection);
  }
}

void sayHeldIn(const QWidget* window);

void deliverFocus(QAccessibleEvent* e) {
  deliver(e);
  g_lastFocus = e->object();
  if (g_heldFor == e->object()) flushHeld();
  auto* focused = qobject_cast<QWidget*>(e->object());
  // What waits in another window shown goes when that window has the focus:
  // a window the window system activates on the way (the one behind a page
  // that closes) does not send the next page's texts before that page.
  sendWaiting(!focused, focused ? focused->window() : nullptr);
  if (focused) sayHeldIn(focused->window());
}

// The window the window system made active last (the bridge says so as it
// comes). The program's own activation of the window under a dialog, which
// the dialog's closing makes at once, comes before that and counts for
// nothing here.
QPointer<QWidget> g_activatedOnScreen;
bool g_sawActivation = false;

bool activeOnScreen(const QWidget& window) {
  return g_activatedOnScreen == &window && window.windowHandle() &&
         QGuiApplication::focusWindow() == window.windowHandle();
}

// The window the window system activated last has closed (a dialog, a
// modal window): the window system is about to activate another.
bool activationOnItsWay() {
  return g_sawActivation && (!g_activatedOnScreen || !g_activatedOnScreen->isVisible());
}

// ---- Drop-down lists ----------------------------------------------------------------------------

using detail::kToldText;
using detail::rememberTold;

// A list whose chosen item changed: its text changes from what it told to the
// new item's, as a text box's does when its whole text is replaced.
void retell(QComboBox& combo) {
  if (combo.isEditable()) return;  // its text box tells its own text
  const QVariant told = combo.property(kToldText);
  const QString now = combo.currentText();
  combo.setProperty(kToldText, now);
  if (!told.isValid() || told.toString() == now) return;
  QAccessibleTextUpdateEvent changed(&combo, 0, told.toString(), now);
  deliver(&changed);
}

// The list a drop-down list opens takes the keyboard after the toolkit has
// told its chosen item's focus, so a screen reader would hear only "list":
// the chosen item's focus follows the list's, as it does when the arrow keys
// move it.
void focusChosenItem(const QAccessibleEvent& e) {
  if (e.child() >= 0) return;
  auto* view = qobject_cast<QAbstractItemView*>(e.object());
  if (!view || !view->isVisible() || !qobject_cast<QComboBox*>(view->window()->parentWidget())) return;
  const QModelIndex chosen = view->currentIndex();
  if (!chosen.isValid()) return;
  QAccessibleEvent item(view, QAccessible::Focus);
  item.setChild(chosen.row());
  deliver(&item);
}

// ---- Windows told active ------------------------------------------------------------------------

// A window tells whether it is active as its keyboard focus comes and goes,
// also when a drop-down list or menu of its own opens over it and closes
// again: it is the active window all the while, and the bridge would say it
// is activated afresh (a screen reader then reads the window again instead
// of the list's item or the control the keyboard is back on). Only a change
// of what it last told goes out.
constexpr const char* kToldActive = "tavorinToldActive";

bool repeatsActivation(const QAccessibleStateChangeEvent& e) {
  auto* window = qobject_cast<QWidget*>(e.object());
  QAccessibleInterface* iface = e.accessibleInterface();
  if (!e.changedStates().active || !window || !window->isWindow() || !iface) return false;
  const bool active = iface->state().active;
  const QVariant told = window->property(kToldActive);
  window->setProperty(kToldActive, active);
  return told.isValid() && told.toBool() == active;
}

// ---- The filter --------------------------------------------------------------------------------

void filter(QAccessibleEvent* e) {
  detail::guardEditRequests();
  QObject* o = e->object();
  if (e->type() != QAccessible::ValueChanged) rememberTold(o);
  switch (e->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
      if (auto* box = qobject_cast<QLineEdit*>(o)) {
        if (!hasKeyboard(*box)) {
          wait(*box, e);
          return;
        }
        sendWaiting(true);  // what waits came first
        if (takingKeyboard(o)) {
          hold(o, e);
          return;
        }
      }
      sendText(e);
      return;
    case QAccessible::ValueChanged:
      if (QLineEdit* box = passwordBox(o)) {
        deliverMasked(*box, e);
        return;
      }
      break;
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
      if (boxWithoutKeyboard(o)) return;
      if (takingKeyboard(o)) {
        hold(o, e);
        return;
      }
      break;
    case QAccessible::Focus:
      deliverFocus(e);
      focusChosenItem(*e);
      return;
    case QAccessible::ObjectShow:
      sendState(e->accessibleInterface(), "visible", true);
      break;
    case QAccessible::StateChanged:
      if (repeatsActivation(*static_cast<QAccessibleStateChangeEvent*>(e))) return;
      break;
    default: break;
  }
  deliver(e);

  switch (e->type()) {
    case QAccessible::ObjectHide:
      sendState(e->accessibleInterface(), "visible", false);
      break;
    case QAccessible::ValueChanged:
      if (auto* combo = qobject_cast<QComboBox*>(o)) {
        retell(*combo);
        // A closed drop-down list that has the keyboard: its value changed under the person's keys.
        if (combo->hasFocus() && !combo->view()->isVisible() && !combo->currentText().isEmpty())
          announce(*combo, combo->currentText());
      }
      break;
    default: break;
  }
}

QAccessible::UpdateHandler ownHandler() { return &filter; }

// ---- Announcements -------------------------------------------------------------------------------

// One thing said: a notification of the window it is said in, shown once.
class Announcement : public detail::PartAccessible {
 public:
  Announcement(QWidget* window, QString text) : PartAccessible(window), text_(std::move(text)) {}

  bool isValid() const override { return owner(); }
  QRect rect() const override { return QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  QAccessible::State state() const override { return {}; }

 private:
  QString text_;
};

// The announcements kept for a screen reader that reads them a little later.
std::deque<QAccessible::Id> g_said;
constexpr std::size_t kKeptAnnouncements = 16;

void say(QWidget& window, const QString& text) {
  // Each announcement is a new object, so nothing a screen reader remembers
  // of an earlier one stands in for it.
  sendWaiting(true);  // what is said comes after the text changes it follows
  auto* said = new Announcement(&window, text);
  g_said.push_back(QAccessible::registerAccessibleInterface(said));
  while (g_said.size() > kKeptAnnouncements) {
    QAccessible::deleteAccessibleInterface(g_said.front());
    g_said.pop_front();
  }
  QAccessibleEvent shown(said, QAccessible::ObjectShow);
  // With no bridge (no desktop listens) Qt passes nothing on; what is said is
  // still seen by the taps.
  if (QAccessible::isActive()) QAccessible::updateAccessibility(&shown);
  else
    for (AccessibilityEventTap* tap : std::vector<AccessibilityEventTap*>(g_taps)) tap->seen(shown);
}

// What is said once a window shown but not active is active (a message box
// over it just closed, its activation still on its way): said after its
// activation and the focus of its control, as a screen reader hears them
// first. A window that goes meanwhile takes it along.
struct HeldAnnouncement {
  QPointer<QWidget> window;
  QString text;
};
std::deque<HeldAnnouncement> g_heldSaid;

void sayHeldIn(const QWidget* window) {
  if (!activeOnScreen(*window)) return;
  std::deque<HeldAnnouncement> held = std::exchange(g_heldSaid, {});
  for (HeldAnnouncement& h : held) {
    if (!h.window || !h.window->isVisible()) continue;
    if (h.window == window) say(*h.window, h.text);
    else g_heldSaid.push_back(std::move(h));
  }
}

// Follows the window system's activations. Once it activates a window with
// something held, what is held goes after what the activation sends (a
// window with no control to take the keyboard sends no focus).
class ActivationWatch : public QObject {
 public:
  ActivationWatch() : QObject(qApp) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const bool activated = e->type() == QEvent::WindowActivate;
    if ((!activated && e->type() != QEvent::WindowDeactivate) || !e->spontaneous()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow()) return false;
    w->setProperty(kToldActive, activated);  // the bridge tells it as it comes
    if (!activated) return false;
    g_activatedOnScreen = w;
    g_sawActivation = true;
    if (!g_heldSaid.empty()) {
      QPointer<QWidget> window = w;
      QMetaObject::invokeMethod(
          qApp, [window] { if (window) sayHeldIn(window); }, Qt::QueuedConnection);
    }
    return false;
  }
};
QPointer<ActivationWatch> g_activationWatch;

// Once there is an application; the watch goes with it.
void watchActivations() {
  if (!g_activationWatch && qApp) g_activationWatch = new ActivationWatch;
}

}  // namespace

AccessibilityEventTap::AccessibilityEventTap(std::function<void(const QAccessibleEvent&)> seen) : seen_(std::move(seen)) {
  installAccessibleControls();
  g_taps.push_back(this);
}

AccessibilityEventTap::~AccessibilityEventTap() { std::erase(g_taps, this); }

void AccessibilityEventTap::seen(const QAccessibleEvent& e) const { seen_(e); }

void announce(QWidget& where, const QString& text) {
  installAccessibleControls();
  if (text.trimmed().isEmpty()) return;
  say(*where.window(), text);
}

void announceOnceActive(QWidget& where, const QString& text) {
  installAccessibleControls();
  if (text.trimmed().isEmpty()) return;
  QWidget* window = where.window();
  watchActivations();
  if (!window->isVisible() || activeOnScreen(*window) || !activationOnItsWay()) return say(*window, text);
  g_heldSaid.push_back({.window = window, .text = text});
  if (g_heldSaid.size() > kKeptAnnouncements) g_heldSaid.pop_front();
}

namespace detail {

void rememberTold(QObject* list) {
  auto* combo = qobject_cast<QComboBox*>(list);
  if (combo && !combo->isEditable() && !combo->property(kToldText).isValid())
    combo->setProperty(kToldText, combo->currentText());
}

void installEventFilter() {
  g_next = QAccessible::installUpdateHandler(&filter);
  watchActivations();
}

}  // namespace detail

}  // namespace ui
