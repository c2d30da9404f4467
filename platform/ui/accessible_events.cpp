// What the program tells assistive tools as it happens. Every accessibility
// event passes one filter on its way to the desktop's bridge (the one place
// Qt offers: QAccessible::installUpdateHandler):
//   - a box that shows password characters never sends its characters: its
//     text events carry as many stars, and a box that shows nothing sends none;
//   - a control that takes the keyboard is announced before what it does on
//     taking it (a text box selects its text): the caret and selection events
//     wait for its focus event;
//   - a control shown again is "visible" again too (Qt's bridge says only
//     "showing"), and says so first, so a screen reader that remembers states
//     reads it when it hears that it shows;
//   - a drop-down list whose chosen item changes tells its new text (the
//     text it read before removed, the new one inserted), and one whose value
//     the arrow keys change says the new value.
// announce() speaks a text through a notification, which screen readers of
// this desktop read when it shows.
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

// ---- The focus first ---------------------------------------------------------------------------

QPointer<QObject> g_lastFocus;  // the control of the last focus event sent on
QPointer<QObject> g_heldFor;    // whose caret and selection events wait for its focus event
std::vector<std::function<void()>> g_held;

void flushHeld() {
  auto held = std::exchange(g_held, {});
  g_heldFor = nullptr;
  for (auto& send : held) send();
}

// Keeps a caret or selection event of `o` until its focus event has gone out
// (or, if none comes, until the program is idle again).
void hold(QObject* o, QAccessibleEvent* e) {
  if (g_heldFor != o) {
    flushHeld();
    g_heldFor = o;
    QMetaObject::invokeMethod(qApp, [] { flushHeld(); }, Qt::QueuedConnection);
  }
  QPointer<QObject> target = o;
  if (e->type() == QAccessible::TextCaretMoved) {
    const int at = static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition();
    g_held.push_back([target, at] {
      if (!target) return;
      QAccessibleTextCursorEvent again(target, at);
      deliver(&again);
    });
  } else {
    const auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
    const int start = s->selectionStart(), end = s->selectionEnd(), at = s->cursorPosition();
    g_held.push_back([target, start, end, at] {
      if (!target) return;
      QAccessibleTextSelectionEvent again(target, start, end);
      again.setCursorPosition(at);
      deliver(&again);
    });
  }
}

void deliverFocus(QAccessibleEvent* e) {
  deliver(e);
  g_lastFocus = e->object();
  if (g_heldFor == e->object()) flushHeld();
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

// ---- The filter --------------------------------------------------------------------------------

void filter(QAccessibleEvent* e) {
  detail::guardEditRequests();
  QObject* o = e->object();
  if (e->type() != QAccessible::ValueChanged) rememberTold(o);
  switch (e->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::ValueChanged:
      if (QLineEdit* box = passwordBox(o)) {
        deliverMasked(*box, e);
        return;
      }
      break;
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
      if (o && o == QApplication::focusWidget() && o != g_lastFocus) {
        hold(o, e);
        return;
      }
      break;
    case QAccessible::Focus:
      deliverFocus(e);
      return;
    case QAccessible::ObjectShow:
      sendState(e->accessibleInterface(), "visible", true);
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
  // Each announcement is a new object, so nothing a screen reader remembers
  // of an earlier one stands in for it.
  auto* said = new Announcement(where.window(), text);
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

namespace detail {

void rememberTold(QObject* list) {
  auto* combo = qobject_cast<QComboBox*>(list);
  if (combo && !combo->isEditable() && !combo->property(kToldText).isValid())
    combo->setProperty(kToldText, combo->currentText());
}

void installEventFilter() { g_next = QAccessible::installUpdateHandler(&filter); }

}  // namespace detail

}  // namespace ui
