// The interfaces assistive tools see for the controls, ours and the
// toolkit's own (the boxes, buttons, lists, sliders and tabs of the print,
// file and input dialogs and of the report viewer): each reads as Qt's own
// would, answers every text request through accessibletext (accessible_text.h),
// and acts only where reachableByPerson allows (ControlAccessible).
#include "accessible.h"
#include "accessible_control.h"
#include "accessible_p.h"
#include "accessible_text.h"
#include "controls.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDial>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QValidator>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

namespace ui {

namespace detail {

bool hidesText(const QLineEdit& box) { return box.echoMode() != QLineEdit::Normal; }

QString exposedText(const QLineEdit& box) {
  if (!hidesText(box)) return box.text();
  if (box.echoMode() == QLineEdit::NoEcho) return QString();
  return QString(box.text().size(), QLatin1Char('*'));
}

void typeInto(QLineEdit& box, int startOffset, int endOffset, const QString& text) {
  if (!reachableByPerson(box) || box.isReadOnly()) return;
  const int n = static_cast<int>(box.text().size());
  const int start = std::clamp(startOffset, 0, n);
  const int end = endOffset < 0 || endOffset > n ? n : endOffset;
  if (end < start) return;
  if (end > start) {
    box.setSelection(start, end - start);
  } else {
    box.deselect();
    box.setCursorPosition(start);
  }
  if (text.isEmpty()) {
    if (end > start) box.del();
    return;
  }
  // At the cost of a paste: a TextBox's window sees each key and may change
  // or drop it; what it lets through goes in at once, through the box's own
  // editing (its validator, mask and length limit).
  ui::typeText(box, text);
}

}  // namespace detail

namespace {

using detail::exposedText;
using detail::hidesText;
using detail::hotKey;

// Does `act` to `control` once the assistive tool's call has returned, as
// Qt's own press does: what it sets off (a Click handler, a menu command) may
// open a modal window, and the tool's call is answered at once all the same.
// The control is checked again then.
template <class Control, class Act>
void later(Control* control, Act act) {
  QPointer<Control> c = control;
  QMetaObject::invokeMethod(
      c, [c, act] { if (c && reachableByPerson(*c)) act(*c); }, Qt::QueuedConnection);
}

void clickLater(QAbstractButton* button) {
  later(button, [](QAbstractButton& b) { b.click(); });
}

// ---- Buttons ------------------------------------------------------------------------------

// A push button, a check box or an option button, read as the window shows it.
// `actions` are its own actions, listed while it is enabled.
class ButtonAccessible : public ControlAccessible {
 public:
  ButtonAccessible(QAbstractButton* button, QAccessible::Role role, QStringList actions)
      : ControlAccessible(button, role), actions_(std::move(actions)) {}

  QStringList actionNames() const override {
    return (widget()->isEnabled() ? actions_ : QStringList()) + QAccessibleWidget::actionNames();
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {button()->shortcut().toString()};
    return {};
  }

  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Name) {
      s = widget()->accessibleName();
      if (s.isEmpty()) s = readableCaption(button()->text());
      // A tool button that shows only a picture is named by its tip.
      if (s.isEmpty() && qobject_cast<QToolButton*>(button())) s = widget()->toolTip();
    } else if (t == QAccessible::Accelerator) {
      s = hotKey(button()->text());
    }
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }

  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    QAbstractButton* b = button();
    if (b->isCheckable()) s.checkable = true;
    if (b->isChecked()) s.checked = true;
    if (auto* box = qobject_cast<QCheckBox*>(b); box && box->checkState() == Qt::PartiallyChecked)
      s.checkStateMixed = true;
    if (b->isDown()) s.pressed = true;
    if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault()) s.defaultButton = true;
    return s;
  }

 protected:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

 private:
  QStringList actions_;
};

// A command button: its press clicks it once the bus call has returned.
class CommandButtonAccessible : public ButtonAccessible {
 public:
  explicit CommandButtonAccessible(CommandButton* b) : ButtonAccessible(b, QAccessible::Button, {pressAction()}) {}

 protected:
  void act(const QString& action) override {
    if (action == pressAction()) clickLater(button());
    else ControlAccessible::act(action);
  }
};

// A check box: toggling it raises its Click, as a click does, once the call
// has returned.
class CheckBoxAccessible : public ButtonAccessible {
 public:
  explicit CheckBoxAccessible(CheckBox* box) : ButtonAccessible(box, QAccessible::CheckBox, {toggleAction()}) {}

 protected:
  void act(const QString& action) override {
    if (action == toggleAction()) later(button(), [](QAbstractButton& b) { b.toggle(); });
    else if (action == pressAction()) clickLater(button());
    else ControlAccessible::act(action);
  }
};

// An option button: a radio button to assistive tools. Its toggle and press
// actions choose it exactly as a click does, so the window's Click handler
// runs and the other options of its container are cleared.
class OptionButtonAccessible : public ButtonAccessible {
 public:
  explicit OptionButtonAccessible(OptionButton* b)
      : ButtonAccessible(b, QAccessible::RadioButton, {toggleAction(), pressAction()}) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Accelerator)
      return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    return ButtonAccessible::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = ButtonAccessible::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == toggleAction() || action == pressAction()) {
      const QKeySequence key = QKeySequence::mnemonic(button()->text());
      if (!key.isEmpty()) return {key.toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 protected:
  void act(const QString& action) override {
    if (action == toggleAction() || action == pressAction()) clickLater(button());
    else ControlAccessible::act(action);
  }
};

// The toolkit's own buttons (in its dialogs), with the roles and actions Qt
// gives them: a press or a toggle is a click, a menu button opens its menu,
// each once the bus call has returned.
class PlainButtonAccessible : public ButtonAccessible {
 public:
  explicit PlainButtonAccessible(QAbstractButton* b) : ButtonAccessible(b, roleOf(*b), actionsOf(*b)) {}

 protected:
  void act(const QString& action) override {
    if (action == showMenuAction()) {
      QPointer<QAbstractButton> b = button();
      QMetaObject::invokeMethod(
          b,
          [b] {
            if (!b || !reachableByPerson(*b)) return;
            if (auto* push = qobject_cast<QPushButton*>(b.data())) push->showMenu();
            else if (auto* tool = qobject_cast<QToolButton*>(b.data())) tool->showMenu();
          },
          Qt::QueuedConnection);
    } else if (action == pressAction() || action == toggleAction()) {
      clickLater(button());
    } else {
      ControlAccessible::act(action);
    }
  }

 private:
  static bool hasMenu(const QAbstractButton& b) {
    if (auto* push = qobject_cast<const QPushButton*>(&b)) return push->menu();
    if (auto* tool = qobject_cast<const QToolButton*>(&b)) return tool->menu();
    return false;
  }
  static QAccessible::Role roleOf(const QAbstractButton& b) {
    if (qobject_cast<const QCheckBox*>(&b)) return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton*>(&b)) return QAccessible::RadioButton;
    if (hasMenu(b)) return QAccessible::ButtonMenu;
    if (b.isCheckable()) return b.autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
  }
  static QStringList actionsOf(const QAbstractButton& b) {
    if (hasMenu(b)) return {showMenuAction()};
    if (b.isCheckable() || qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b))
      return {toggleAction()};
    return {pressAction()};
  }
};

// ---- Text boxes ---------------------------------------------------------------------------

// The text of a text box (or of a spin box's box) as assistive tools read and
// type it: its text, except that a box that shows password characters reads as
// those characters (one star each), never the password. Changing the text, the
// caret or the selection is typing, so it needs a box a person could type into,
// and the text typed passes the box's own checks (typeInto).
class BoxText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
 public:
  // The box (none: nothing to read); whether a person could act on it now.
  virtual QLineEdit* textBox() const = 0;
  virtual bool mayAct() const = 0;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    QLineEdit* b = textBox();
    if (selectionIndex != 0 || !b) return;
    *startOffset = b->selectionStart();
    *endOffset = *startOffset + b->selectionLength();
  }
  int selectionCount() const override { return textBox() && textBox()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (QLineEdit* b = acting(); b && selectionIndex == 0) b->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    QLineEdit* b = acting();
    if (!b || selectionIndex != 0) return;
    // Kept to the text: a start outside it at its nearer end, an end outside
    // it (or negative) at its end; an end before the start selects back to it.
    const int n = static_cast<int>(b->text().size());
    const int start = std::clamp(startOffset, 0, n);
    const int end = endOffset < 0 || endOffset > n ? n : endOffset;
    b->setSelection(start, end - start);
  }
  int cursorPosition() const override { return textBox() ? textBox()->cursorPosition() : 0; }
  void setCursorPosition(int position) override {
    if (QLineEdit* b = acting()) b->setCursorPosition(position);
  }
  QString text(int startOffset, int endOffset) const override { return accessibletext::slice(shown(), startOffset, endOffset); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    return accessibletext::item(shown(), at(offset), type, accessibletext::Side::Before, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    return accessibletext::item(shown(), at(offset), type, accessibletext::Side::After, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return accessibletext::item(shown(), at(offset), type, accessibletext::Side::At, startOffset, endOffset);
  }
  int characterCount() const override { return static_cast<int>(shown().size()); }
  QRect characterRect(int offset) const override {
    QLineEdit* b = textBox();
    if (!b || hidesText(*b) || offset < 0 || offset >= b->text().size()) return QRect();
    const QString ch = b->text().mid(offset, 1);
    // Where the text starts inside the box's frame (a scrolled box is not followed).
    QStyleOptionFrame opt;
    opt.initFrom(b);
    opt.rect = b->contentsRect();
    const QRect area = b->style()->subElementRect(QStyle::SE_LineEditContents, &opt, b);
    const QFontMetrics fm(b->font());
    const QMargins m = b->textMargins();
    const int x = area.x() + m.left() + 2 + fm.horizontalAdvance(b->text().left(offset));
    const int y = area.y() + m.top() + (area.height() - fm.height()) / 2;
    return QRect(b->mapToGlobal(QPoint(x, y)), QSize(fm.horizontalAdvance(ch), fm.height()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    QLineEdit* b = textBox();
    return b ? b->cursorPositionAt(b->mapFromGlobal(point)) : -1;
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    QLineEdit* b = acting();
    if (!b) return;
    b->setCursorPosition(endIndex);
    b->setCursorPosition(startIndex);
  }
  // One run of plain text over the whole text, so a reader that reads by runs
  // reads to the last character.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

  // Offered only while a person could type into the box: a tool's edit of a
  // disabled, hidden, blocked or read-only box changes nothing and is
  // answered false on the bus (accessible_bridge.cpp).
  QAccessibleEditableTextInterface* editable() {
    QLineEdit* b = textBox();
    return b && mayAct() && !b->isReadOnly() ? this : nullptr;
  }

  void deleteText(int startOffset, int endOffset) override { type(startOffset, endOffset, {}); }
  // An offset outside the text inserts at its end (a negative one would
  // otherwise stand for the end of a range, and the text would go over the
  // whole box).
  void insertText(int offset, const QString& text) override {
    const int n = textBox() ? static_cast<int>(textBox()->text().size()) : 0;
    const int at = offset < 0 || offset > n ? n : offset;
    type(at, at, text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override { type(startOffset, endOffset, text); }

 protected:
  void type(int startOffset, int endOffset, const QString& text) {
    if (QLineEdit* b = textBox()) detail::typeInto(*b, startOffset, endOffset, text);
  }

 private:
  QString shown() const { return textBox() ? exposedText(*textBox()) : QString(); }
  QLineEdit* acting() const { return mayAct() ? textBox() : nullptr; }
  int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// A text box, ours or the toolkit's.
class LineEditAccessible : public ControlAccessible, public BoxText {
 public:
  explicit LineEditAccessible(QLineEdit* box) : ControlAccessible(box, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return editable();
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Value) s = exposedText(*box());
    if (s.isEmpty()) s = QAccessibleWidget::text(t);
    if (s.isEmpty() && t == QAccessible::Description) s = box()->placeholderText();
    return s;
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    type(0, -1, text);
  }

  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    s.editable = true;
    if (box()->isReadOnly()) s.readOnly = true;
    if (hidesText(*box())) s.passwordEdit = true;
    s.selectableText = true;
    return s;
  }

  QLineEdit* textBox() const override { return box(); }
  bool mayAct() const override { return reachable(); }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

// A spin box or a date box: a value with a text box inside. Its text reads and
// types as a text box's; its value is set only where a person could set it.
class SpinBoxAccessible : public ControlAccessible, public QAccessibleValueInterface, public BoxText {
 public:
  explicit SpinBoxAccessible(QAbstractSpinBox* spin) : ControlAccessible(spin, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return editable();
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return spin()->text();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    type(0, -1, text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    s.editable = !spin()->isReadOnly();
    if (spin()->isReadOnly()) s.readOnly = true;
    return s;
  }

  // QAccessibleValueInterface
  QVariant currentValue() const override { return spin()->property("value"); }
  void setCurrentValue(const QVariant& value) override {
    if (reachable() && !spin()->isReadOnly()) spin()->setProperty("value", value);
  }
  QVariant maximumValue() const override { return spin()->property("maximum"); }
  QVariant minimumValue() const override { return spin()->property("minimum"); }
  QVariant minimumStepSize() const override { return spin()->property("singleStep"); }

  QLineEdit* textBox() const override {
    return spin()->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"), Qt::FindDirectChildrenOnly);
  }
  bool mayAct() const override { return reachable(); }

 private:
  QAbstractSpinBox* spin() const { return static_cast<QAbstractSpinBox*>(widget()); }
};

// ---- Lists, sliders, frames, labels, tabs -------------------------------------------------

// A drop-down list: named by its label, its value and its text the chosen
// item's (a screen reader reads a list's text as what it shows); an editable
// one's text is read through its text box. Opening it is a click on it. Its
// children: the list (and the text box of an editable one).
class ComboBoxAccessible : public ControlAccessible, public accessibletext::ReadOnlyText {
 public:
  explicit ComboBoxAccessible(QComboBox* combo) : ControlAccessible(combo, QAccessible::ComboBox) {
    detail::rememberTold(combo);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && !combo()->isEditable()) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString content() const override { return combo()->currentText(); }
  // The chosen item's text stands where the list shows it.
  QRect characterRect(int offset) const override {
    return accessibletext::characterInLine(content(), offset, combo()->fontMetrics(), shownText(),
                                           Qt::AlignLeft | Qt::AlignVCenter);
  }
  int offsetAtPoint(const QPoint& point) const override {
    return accessibletext::offsetInLine(content(), point, combo()->fontMetrics(), shownText(),
                                        Qt::AlignLeft | Qt::AlignVCenter);
  }

  int childCount() const override { return combo()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->isEditable()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == combo()->view()) return 0;
    if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* edit = combo()->isEditable() ? combo()->lineEdit() : nullptr;
    if (edit && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y)))) return child(1);
    return nullptr;
  }

  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Value)
      s = combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    else if (t == QAccessible::Accelerator)
      s = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }

  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    s.expandable = true;
    s.expanded = combo()->view()->isVisible();
    s.editable = combo()->isEditable();
    return s;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  QString localizedActionDescription(const QString& action) const override {
    if (action == showMenuAction() || action == pressAction()) return QComboBox::tr("Open the combo box selection popup");
    return QString();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  void act(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (combo()->view()->isVisible()) combo()->hidePopup();
    else combo()->showPopup();
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
  // Where the closed list draws its chosen item's text, on the screen.
  QRect shownText() const {
    QStyleOptionComboBox opt;
    opt.initFrom(combo());
    opt.editable = combo()->isEditable();
    opt.frame = combo()->hasFrame();
    opt.currentText = combo()->currentText();
    opt.currentIcon = combo()->itemIcon(combo()->currentIndex());
    opt.iconSize = combo()->iconSize();
    QRect r = combo()->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo());
    if (!opt.currentIcon.isNull()) r.setLeft(r.left() + opt.iconSize.width() + 4);
    return r.adjusted(1, 0, -1, 0).translated(combo()->mapToGlobal(QPoint(0, 0)));
  }
};

// A scroll bar, a slider or a dial: a value moved only where a person could move it.
class SliderAccessible : public ControlAccessible, public QAccessibleValueInterface {
 public:
  explicit SliderAccessible(QAbstractSlider* slider) : ControlAccessible(slider, roleOf(*slider)) {
    addControllingSignal(QStringLiteral("valueChanged(int)"));
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(slider()->value());
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return slider()->value(); }
  void setCurrentValue(const QVariant& value) override {
    if (reachable()) slider()->setValue(value.toInt());
  }
  QVariant maximumValue() const override { return slider()->maximum(); }
  QVariant minimumValue() const override { return slider()->minimum(); }
  QVariant minimumStepSize() const override { return slider()->singleStep(); }

 private:
  static QAccessible::Role roleOf(const QAbstractSlider& s) {
    if (qobject_cast<const QScrollBar*>(&s)) return QAccessible::ScrollBar;
    if (qobject_cast<const QDial*>(&s)) return QAccessible::Dial;
    return QAccessible::Slider;
  }
  QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(widget()); }
};

// A frame with a caption (a check box when it can be switched off), which
// labels the controls in it.
class GroupBoxAccessible : public ControlAccessible {
 public:
  explicit GroupBoxAccessible(QGroupBox* box) : ControlAccessible(box, QAccessible::Grouping) {}

  QAccessible::Role role() const override { return box()->isCheckable() ? QAccessible::CheckBox : QAccessible::Grouping; }
  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Name) {
      s = widget()->accessibleName();
      if (s.isEmpty()) s = readableCaption(box()->title());
    } else if (t == QAccessible::Description) {
      s = widget()->accessibleDescription();
      if (s.isEmpty()) s = widget()->toolTip();
    } else if (t == QAccessible::Accelerator) {
      s = hotKey(box()->title());
    }
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    if (box()->isCheckable()) {
      s.checkable = true;
      s.checked = box()->isChecked();
    }
    return s;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override {
    auto rels = ControlAccessible::relations(match);
    if ((match & QAccessible::Labelled) && !box()->title().isEmpty())
      for (QWidget* w : box()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
          if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w)) rels.append({i, QAccessible::Labelled});
    return rels;
  }
  QStringList actionNames() const override {
    return (box()->isCheckable() && box()->isEnabled() ? QStringList{toggleAction()} : QStringList()) +
           QAccessibleWidget::actionNames();
  }

 protected:
  void act(const QString& action) override {
    if (action == toggleAction() && box()->isCheckable()) box()->setChecked(!box()->isChecked());
    else ControlAccessible::act(action);
  }

 private:
  QGroupBox* box() const { return static_cast<QGroupBox*>(widget()); }
};

// A label: static text (or a picture) whose text reads through the text
// interface too; it labels the control it captions.
class LabelAccessible : public ControlAccessible, public accessibletext::ReadOnlyText, public QAccessibleImageInterface {
 public:
  explicit LabelAccessible(QLabel* label) : ControlAccessible(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessible::Role role() const override {
    if (!label()->pixmap().isNull()) return QAccessible::Graphic;
    if (label()->movie()) return QAccessible::Animation;
    return QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Name) {
      s = widget()->accessibleName();
      if (s.isEmpty()) s = content();
    }
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override {
    auto rels = ControlAccessible::relations(match);
    if (match & QAccessible::Labelled) {
      for (QWidget* control : {label()->buddy(), detail::captionedBy(*label())})
        if (QAccessibleInterface* i = control ? QAccessible::queryAccessibleInterface(control) : nullptr) {
          const QPair<QAccessibleInterface*, QAccessible::Relation> rel{i, QAccessible::Labelled};
          if (!rels.contains(rel)) rels.append(rel);
        }
    }
    return rels;
  }

  // The text the label shows.
  QString content() const override {
    QString s = label()->text();
    if (label()->textFormat() == Qt::RichText || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(s))) {
      QTextDocument doc;
      doc.setHtml(s);
      s = doc.toPlainText();
    }
    return label()->buddy() ? readableCaption(s) : s;
  }

  // QAccessibleImageInterface
  QString imageDescription() const override { return widget()->toolTip(); }
  QSize imageSize() const override { return label()->pixmap().size() / label()->pixmap().devicePixelRatio(); }
  QPoint imagePosition() const override { return label()->pixmap().isNull() ? QPoint() : label()->mapToGlobal(QPoint(0, 0)); }

 private:
  QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// One tab of a tab bar: choosing it (its press) shows its page, where a person
// could click the tab.
class TabAccessible : public detail::PartAccessible, public QAccessibleActionInterface {
 public:
  TabAccessible(QTabBar* bar, int index) : PartAccessible(bar), bar_(bar), index_(index) {}

  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QRect rect() const override {
    if (!isValid()) return QRect();
    return bar_->tabRect(index_).translated(bar_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    switch (t) {
      case QAccessible::Name: return readableCaption(bar_->tabText(index_));
      case QAccessible::Description: return bar_->tabToolTip(index_);
      case QAccessible::Accelerator: return hotKey(bar_->tabText(index_));
      default: return QString();
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.selectable = true;
    s.focusable = true;
    if (!bar_->isVisible() || !bar_->isTabVisible(index_)) s.invisible = true;
    if (!bar_->isTabEnabled(index_)) s.disabled = true;
    if (bar_->currentIndex() == index_) s.selected = true;
    if (bar_->currentIndex() == index_ && bar_->hasFocus()) s.focused = true;
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid() && reachableByPerson(*bar_) && bar_->isTabEnabled(index_))
      bar_->setCurrentIndex(index_);
  }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

// A tab bar: its tabs, then its own buttons (the scroll arrows).
class TabBarAccessible : public ControlAccessible {
 public:
  explicit TabBarAccessible(QTabBar* bar) : ControlAccessible(bar, QAccessible::PageTabList) {}
  ~TabBarAccessible() override {
    for (const auto& [index, id] : tabs_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return bar()->count() + static_cast<int>(buttons().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < bar()->count()) {
      if (auto it = tabs_.find(index); it != tabs_.end()) return QAccessible::accessibleInterface(it->second);
      auto* tab = new TabAccessible(bar(), index);
      tabs_[index] = QAccessible::registerAccessibleInterface(tab);
      return tab;
    }
    const QList<QWidget*> b = buttons();
    index -= bar()->count();
    return index < b.size() ? QAccessible::queryAccessibleInterface(b[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    for (const auto& [index, id] : tabs_)
      if (QAccessible::accessibleInterface(id) == child) return index < bar()->count() ? index : -1;
    const int b = static_cast<int>(buttons().indexOf(qobject_cast<QWidget*>(child->object())));
    return b < 0 ? -1 : bar()->count() + b;
  }
  QAccessibleInterface* focusChild() const override {
    return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
  }

 private:
  QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
  QList<QWidget*> buttons() const { return bar()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }
  mutable std::map<int, QAccessible::Id> tabs_;
};

// A plain widget: a window, or a picture or a painted area inside one. A
// window is a dialog where it is one to the eye (a dialog's or a tool
// window's border: a notice, a prompt, a wizard's page) or while it is modal,
// so a screen reader reads its texts when it opens; any other is a frame.
class WidgetAccessible : public ControlAccessible {
 public:
  explicit WidgetAccessible(QWidget* w) : ControlAccessible(w, QAccessible::Client) {}

  QAccessible::Role role() const override {
    if (!widget()->isWindow()) return QAccessible::Client;
    if (widget()->isModal()) return QAccessible::Dialog;
    const auto* form = dynamic_cast<const Form*>(widget());
    const bool dialogBorder = form && (form->borderStyle() == Form::BorderStyle::FixedDialog ||
                                       form->borderStyle() == Form::BorderStyle::FixedToolWindow);
    return dialogBorder ? QAccessible::Dialog : QAccessible::Window;
  }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    if (widget()->isWindow() && widget()->isModal()) s.modal = true;
    return s;
  }
};

// ---- Menus ----------------------------------------------------------------------------------

// A menu item (or a menu's title in its bar or in the menu above). Choosing it
// triggers it once the assistive tool's call has returned (a command that
// opens a modal window does not hold the call); an item of a closed
// drop-down can be chosen as long as its window could be clicked.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

  bool isValid() const override { return action_ && owner_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    if (!owner_) return nullptr;
    if (QWindow* w = owner_->windowHandle()) return w;
    const QWidget* native = owner_->nativeParentWidget();
    return native ? native->windowHandle() : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->role() == QAccessible::PopupMenu && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = childCount() - 1; i >= 0; --i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }

  QRect rect() const override {
    if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()))
      return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
    if (auto* menu = qobject_cast<QMenu*>(owner_.data()))
      return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
    return QRect();
  }
  QAccessible::Role role() const override { return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return readableCaption(action_->text());
    if (t == QAccessible::Accelerator) {
      const QKeySequence key = action_->shortcut();
      return key.isEmpty() ? hotKey(action_->text()) : key.toString();
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::State state() const override {
    QAccessible::State s;
    if (owner_ && (!owner_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible())) s.invisible = true;
    if (auto* menu = qobject_cast<QMenu*>(owner_.data()); menu && menu->activeAction() == action_) s.focused = true;
    if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()); bar && bar->activeAction() == action_) s.focused = true;
    if (owner_ && owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking)) s.hotTracked = true;
    if (action_->isSeparator() || !action_->isEnabled()) s.disabled = true;
    if (action_->isCheckable()) s.checkable = true;
    if (action_->isChecked()) s.checked = true;
    return s;
  }

  // QAccessibleActionInterface
  QStringList actionNames() const override {
    if (!action_ || action_->isSeparator()) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    if (!action_ || !reachableByPerson(*action_)) return;
    if (name == pressAction()) {
      // Triggered once the call has returned: the command may open a modal window.
      later(action_.data(), [](QAction& a) { a.trigger(); });
    } else if (name == showMenuAction()) {
      QMenu* sub = action_->menu();
      if (sub && sub->isVisible()) sub->hide();
      else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) bar->setActiveAction(action_);
      else if (auto* menu = qobject_cast<QMenu*>(owner_.data())) menu->setActiveAction(action_);
    }
  }

 private:
  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
};

// ---- The classes ------------------------------------------------------------------------------

template <class C>
C* exactly(const QString& className, QObject* object) {
  return className == QLatin1String(C::staticMetaObject.className()) ? qobject_cast<C*>(object) : nullptr;
}

using Maker = std::function<QAccessibleInterface*(QWidget*)>;

// The toolkit's classes whose interface is ours, by the class name Qt asks for.
const QHash<QString, Maker>& toolkitClasses() {
  static const QHash<QString, Maker> classes = [] {
    QHash<QString, Maker> c;
    const Maker button = [](QWidget* w) { return new PlainButtonAccessible(static_cast<QAbstractButton*>(w)); };
    for (const char* name : {"QAbstractButton", "QPushButton", "QCheckBox", "QRadioButton", "QToolButton"})
      c.insert(QString::fromLatin1(name), button);
    c.insert(QStringLiteral("QLineEdit"), [](QWidget* w) -> QAccessibleInterface* {
      // A spin box's own box is read through the spin box, as Qt does.
      if (w->objectName() == QLatin1String("qt_spinbox_lineedit")) return nullptr;
      return new LineEditAccessible(static_cast<QLineEdit*>(w));
    });
    const Maker spin = [](QWidget* w) { return new SpinBoxAccessible(static_cast<QAbstractSpinBox*>(w)); };
    for (const char* name : {"QAbstractSpinBox", "QSpinBox", "QDoubleSpinBox"}) c.insert(QString::fromLatin1(name), spin);
    c.insert(QStringLiteral("QComboBox"), [](QWidget* w) { return new ComboBoxAccessible(static_cast<QComboBox*>(w)); });
    const Maker slider = [](QWidget* w) { return new SliderAccessible(static_cast<QAbstractSlider*>(w)); };
    for (const char* name : {"QAbstractSlider", "QSlider", "QScrollBar", "QDial"}) c.insert(QString::fromLatin1(name), slider);
    c.insert(QStringLiteral("QGroupBox"), [](QWidget* w) { return new GroupBoxAccessible(static_cast<QGroupBox*>(w)); });
    c.insert(QStringLiteral("QLabel"), [](QWidget* w) { return new LabelAccessible(static_cast<QLabel*>(w)); });
    c.insert(QStringLiteral("QTabBar"), [](QWidget* w) { return new TabBarAccessible(static_cast<QTabBar*>(w)); });
    c.insert(QStringLiteral("QCalendarWidget"), [](QWidget* w) { return new ControlAccessible(w, QAccessible::Table); });
    // A dialog's button panel, a group as Qt has it, focused only where its buttons are not.
    c.insert(QStringLiteral("QDialogButtonBox"), [](QWidget* w) { return new ControlAccessible(w, QAccessible::Grouping); });
    c.insert(QStringLiteral("QWidget"), [](QWidget* w) { return new WidgetAccessible(w); });
    return c;
  }();
  return classes;
}

}  // namespace

namespace detail {

bool isOptionButtonInterface(const QAccessibleInterface& i) { return dynamic_cast<const OptionButtonAccessible*>(&i); }

QAccessibleInterface* widgetInterface(const QString& className, QObject* object) {
  if (auto* b = exactly<CommandButton>(className, object)) return new CommandButtonAccessible(b);
  if (auto* b = exactly<OptionButton>(className, object)) return new OptionButtonAccessible(b);
  if (auto* b = exactly<CheckBox>(className, object)) return new CheckBoxAccessible(b);
  if (auto* a = exactly<QAction>(className, object)) {
    if (QWidget* owner = detail::listOwner(*a)) return new MenuItemAccessible(owner, a);
    return nullptr;
  }
  if (!object || !object->isWidgetType()) return nullptr;
  const auto& classes = toolkitClasses();
  const auto it = classes.find(className);
  return it == classes.end() ? nullptr : (*it)(static_cast<QWidget*>(object));
}

}  // namespace detail

}  // namespace ui
