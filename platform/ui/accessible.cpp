#include "accessible.h"

#include "accessible_control.h"
#include "accessible_p.h"
#include "controls.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace ui {

QString readableCaption(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
      continue;
    }
    out += caption[i];
  }
  return out;
}

namespace {

// Kept on a control and on the label that captions it: each names the other,
// for the label relations assistive tools read (a screen reader then reads
// the label with its control, and not again among the window's texts).
class CaptionLink : public QObject {
 public:
  enum class Side { Control, Label };
  CaptionLink(QObject* owner, Side side, QWidget* other) : QObject(owner), side(side), other(other) {}
  const Side side;
  QPointer<QWidget> other;
};

CaptionLink* link(const QObject& o, CaptionLink::Side side) {
  for (QObject* c : o.children())
    if (auto* l = dynamic_cast<CaptionLink*>(c); l && l->side == side) return l;
  return nullptr;
}

}  // namespace

void nameByCaption(QWidget& control, const Label& caption) {
  control.setAccessibleName(readableCaption(caption.Caption()));
  delete link(control, CaptionLink::Side::Control);
  new CaptionLink(&control, CaptionLink::Side::Control, const_cast<Label*>(&caption));
  delete link(caption, CaptionLink::Side::Label);
  new CaptionLink(const_cast<Label*>(&caption), CaptionLink::Side::Label, &control);
}

namespace detail {

QWidget* captionLabelOf(const QObject& control) {
  CaptionLink* l = link(control, CaptionLink::Side::Control);
  return l ? l->other.data() : nullptr;
}

QWidget* captionedBy(const QObject& label) {
  CaptionLink* l = link(label, CaptionLink::Side::Label);
  return l ? l->other.data() : nullptr;
}

QString hotKey(const QString& caption) {
  for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
       i = caption.indexOf(QLatin1Char('&'), i + 2)) {
    if (caption[i + 1] != QLatin1Char('&'))
      return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption[i + 1];
  }
  return QString();
}

}  // namespace detail

// ---- What a person could click --------------------------------------------------------

namespace {

// A modal window is up and `w` is neither in it nor in a window it opened
// (a message box over a modal form, a drop-down of its own).
bool blockedByModal(const QWidget& w) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  for (const QWidget* p = &w; p; p = p->parentWidget())
    if (p == modal) return false;
  return true;
}

}  // namespace

namespace detail {

QWidget* listOwner(const QAction& item) {
  for (QObject* o : item.associatedObjects()) {
    if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return static_cast<QWidget*>(o);
  }
  return nullptr;
}

}  // namespace detail

bool reachableByPerson(const QWidget& control) {
  // isVisible and isEnabled take in every parent up to the window.
  return control.isVisible() && control.isEnabled() && control.window()->isVisible() && !blockedByModal(control);
}

bool reachableByPerson(const QAction& item) {
  const QAction* a = &item;
  for (int depth = 0; a && depth < 32; ++depth) {
    if (!a->isEnabled() || !a->isVisible()) return false;
    QWidget* owner = detail::listOwner(*a);
    if (!owner) return false;
    auto* menu = qobject_cast<QMenu*>(owner);
    // A closed drop-down is reached through the menu (or bar) that opens it.
    if (menu && !menu->isVisible()) {
      a = menu->menuAction();
      continue;
    }
    return reachableByPerson(*owner);
  }
  return false;
}

// ---- The base of every interface ----------------------------------------------------------

bool ControlAccessible::reachable() const { return widget() && reachableByPerson(*widget()); }

QAccessible::State ControlAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  QWidget* focus = QApplication::focusWidget();
  if (s.focused && focus && focus != widget()) {
    // The focus went on to another widget (its focus proxy): that one has it,
    // where assistive tools meet it among its parent's children.
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(focus);
    QAccessibleInterface* up = own ? own->parent() : nullptr;
    if (own && own != this && up && up->indexOfChild(own) >= 0) s.focused = false;
  }
  return s;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ControlAccessible::relations(
    QAccessible::Relation match) const {
  auto rels = QAccessibleWidget::relations(match);
  if (match & QAccessible::Label)
    if (QWidget* label = detail::captionLabelOf(*widget()))
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(label)) {
        const QPair<QAccessibleInterface*, QAccessible::Relation> rel{i, QAccessible::Label};
        if (!rels.contains(rel)) rels.append(rel);
      }
  return rels;
}

// ---- Installing --------------------------------------------------------------------------

namespace {

QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) {
    // A menu item is an action, not a widget.
    return detail::widgetInterface(className, object);
  }
  if (QAccessibleInterface* i = detail::viewInterface(className, object)) return i;
  return detail::widgetInterface(className, object);
}

}  // namespace

void installAccessibleControls() {
  static const bool installed = (QAccessible::installFactory(&controlInterface), detail::installEventFilter(), true);
  (void)installed;
}

void useOwnAccessibleInterface(OptionButton& button) {
  // An event sent while the button was being made may have left Qt's own
  // interface in the cache (a check box, to Qt); ours replaces it.
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&button);
  if (i && !detail::isOptionButtonInterface(*i)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    QAccessible::queryAccessibleInterface(&button);
  }
}

}  // namespace ui
