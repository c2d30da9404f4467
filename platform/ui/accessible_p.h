#pragma once
// Inside the accessible layer: the parts its files share. Nothing outside
// platform/ui includes this.
#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

class QAction;
class QLineEdit;

namespace ui::detail {

// The interface of the accessible layer for `object`, asked for by its class
// `className` (Qt asks for each class from the object's own to QObject), or
// nullptr where Qt's own answers.
QAccessibleInterface* widgetInterface(const QString& className, QObject* object);  // accessible_widgets.cpp
QAccessibleInterface* viewInterface(const QString& className, QObject* object);    // accessible_views.cpp

// The text a drop-down list last told assistive tools (its chosen item's),
// kept on the list from when they first meet it, so that a change tells
// what it replaced.
inline constexpr const char* kToldText = "tavorinToldText";
void rememberTold(QObject* list);  // accessible_events.cpp

// True for the interface the layer gives an OptionButton.
bool isOptionButtonInterface(const QAccessibleInterface& i);  // accessible_widgets.cpp

// Puts the check of a tool's requests (a refused edit is answered false, an
// insert puts in only the text sent, offsets and cells stay in the control)
// before the desktop's bridge, once the bridge serves the bus
// (accessible_bridge.cpp); called as events go out.
void guardEditRequests();

// The filter every accessibility event passes on its way to the desktop's
// bridge (accessible_events.cpp).
void installEventFilter();

// The access key of a caption as assistive tools read it ("Alt+N"), or "".
QString hotKey(const QString& caption);

// The menu or menu bar that lists `item`; nullptr when none does.
QWidget* listOwner(const QAction& item);

// The label that captions `control` (nameByCaption), and the control a label
// captions; nullptr when none.
QWidget* captionLabelOf(const QObject& control);
QWidget* captionedBy(const QObject& label);

// A box that shows its text as password characters: to assistive tools its
// text is the characters it shows (one star each), never the password.
bool hidesText(const QLineEdit& box);
// The text of `box` as assistive tools read it.
QString exposedText(const QLineEdit& box);

// Types `text` over the characters startOffset..endOffset of `box`, through
// the checks a person's keys pass (a TextBox's KeyPress sees each key), at
// the cost of one paste: cut to the room the length limit leaves, and put in
// at once through the box's own editing (validator, input mask, length
// limit), which refuses what it would refuse of a paste. Only where a person
// could type into the box.
void typeInto(QLineEdit& box, int startOffset, int endOffset, const QString& text);

// A part of a widget that is no widget of its own (an item of a list, a tab,
// a heading, an announcement): no children and no object; its parent is the
// widget it belongs to, and so is its window.
class PartAccessible : public QAccessibleInterface {
 public:
  explicit PartAccessible(QWidget* owner) : owner_(owner) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QWidget* owner() const { return owner_.data(); }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace ui::detail
