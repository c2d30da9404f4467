#pragma once
// What assistive tools (screen readers, the accessibility bus) are told about
// the controls, and what they may do with them. An assistive tool's action is
// a person's click: pressing, toggling, typing into, choosing from, moving or
// focusing a control, or choosing a menu item, acts only when a person could
// click it (reachableByPerson), for our controls and the toolkit's own alike;
// otherwise it does nothing, as a click would. Text typed by a tool passes
// the checks typed keys pass. What the tools read (names, roles, states,
// texts) is what the controls show, except that a box showing password
// characters reads, and tells in every event, only those characters. Every
// text request (the word at an offset...) is answered at once. Option buttons
// are radio buttons whose every action runs their Click; a control without a
// caption of its own is named by the label that captions it; windows are
// frames, and dialogs while they are modal.
#include <QString>

#include <functional>

class QAccessibleEvent;
class QAction;
class QWidget;
class Label;
class OptionButton;

namespace ui {

// A caption as a screen reader reads it: access-key markers dropped ("&&" is a
// literal "&").
QString readableCaption(const QString& caption);

// Names `control` for assistive tools by the label that captions it.
void nameByCaption(QWidget& control, const Label& caption);

// A person could click `control` now: it is shown and enabled, and its window
// is shown and not blocked by a modal window (a message box, a modal form)
// other than itself or one it opened.
bool reachableByPerson(const QWidget& control);
// A person could choose the menu item now: it is enabled and visible, and so
// is every menu that leads to it, up to an open menu or to a menu bar in a
// window a person could click (the drop-down itself need not be open).
bool reachableByPerson(const QAction& item);

// Installs the interfaces of the controls and the filter of the events sent
// to assistive tools; called by the controls that need one, and at start-up.
void installAccessibleControls();

// Says `text` to assistive tools, once, as a notification of the window of
// `where` (a screen reader speaks it when it comes): for what changes where
// the person is not (a new question, whether an answer was right).
void announce(QWidget& where, const QString& text);
// The same, for a window the window system is about to make active again (a
// message box or a modal window over it has just closed): while the window it
// activated last is closed and this one not yet active, said once this one is
// active and the control with its keyboard has been announced, so a screen
// reader hears the window and the control first; otherwise said at once.
void announceOnceActive(QWidget& where, const QString& text);

// While one lives, `seen` sees every accessibility event on its way to the
// desktop's bridge, as it goes there (after the filter: password characters
// masked, the focus before what a control does on taking it). Qt sends events
// only while a bridge listens; what announce() says is seen either way.
class AccessibilityEventTap {
 public:
  explicit AccessibilityEventTap(std::function<void(const QAccessibleEvent&)> seen);
  ~AccessibilityEventTap();
  AccessibilityEventTap(const AccessibilityEventTap&) = delete;
  AccessibilityEventTap& operator=(const AccessibilityEventTap&) = delete;
  void seen(const QAccessibleEvent& e) const;

 private:
  std::function<void(const QAccessibleEvent&)> seen_;
};
// Makes sure assistive tools see `button` through our interface.
void useOwnAccessibleInterface(OptionButton& button);

}  // namespace ui
