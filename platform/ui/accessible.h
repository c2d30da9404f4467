#pragma once
// What assistive tools (screen readers, the accessibility bus) are told about
// the controls, and what they may do with them. An assistive tool's action is
// a person's click: pressing, toggling, typing into, choosing from or focusing
// a control, or choosing a menu item, acts only when a person could click it
// (reachableByPerson); otherwise it does nothing, as a click would. What the
// tools read (names, roles, states, texts) is what the controls show, except
// that a password box never tells its text. Option buttons are radio buttons
// whose every action runs their Click, and a control without a caption of its
// own is named by the label that captions it.
#include <QString>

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

// Installs the interfaces of our own controls; called by the controls that
// need one, and at start-up.
void installAccessibleControls();
// Makes sure assistive tools see `button` through our interface.
void useOwnAccessibleInterface(OptionButton& button);

}  // namespace ui
