#include "accessible.h"

#include "controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <QWindow>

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

void nameByCaption(QWidget& control, const Label& caption) {
  control.setAccessibleName(readableCaption(caption.Caption()));
}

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

// The menu or menu bar that lists `item`.
QWidget* listOwner(const QAction& item) {
  for (QObject* o : item.associatedObjects()) {
    if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return static_cast<QWidget*>(o);
  }
  return nullptr;
}

}  // namespace

bool reachableByPerson(const QWidget& control) {
  // isVisible and isEnabled take in every parent up to the window.
  return control.isVisible() && control.isEnabled() && control.window()->isVisible() && !blockedByModal(control);
}

bool reachableByPerson(const QAction& item) {
  const QAction* a = &item;
  for (int depth = 0; a && depth < 32; ++depth) {
    if (!a->isEnabled() || !a->isVisible()) return false;
    QWidget* owner = listOwner(*a);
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

namespace {

// The access key of a caption as assistive tools read it ("Alt+N").
QString hotKey(const QString& caption) {
  for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
       i = caption.indexOf(QLatin1Char('&'), i + 2)) {
    if (caption[i + 1] != QLatin1Char('&'))
      return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption[i + 1];
  }
  return QString();
}

// ---- Interfaces -------------------------------------------------------------------------

// A control whose every action goes through the one check: when a person could
// not click the control, the action does nothing. Subclasses say what an
// action does in act(); what they read is never gated.
class ControlAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  void doAction(const QString& action) final {
    if (reachable()) act(action);
  }

 protected:
  bool reachable() const { return widget() && reachableByPerson(*widget()); }
  // The focus action as Qt does it (the window activated, the control focused).
  virtual void act(const QString& action) { QAccessibleWidget::doAction(action); }
};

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
    if (t == QAccessible::Name) s = widget()->accessibleName().isEmpty() ? readableCaption(button()->text()) : widget()->accessibleName();
    else if (t == QAccessible::Accelerator) s = hotKey(button()->text());
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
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

// A command button: its press clicks it once the bus call has returned, as a
// click by Qt's own interface does, so a handler that opens a modal window
// does not hold the assistive tool's call. The button is checked again then.
class CommandButtonAccessible : public ButtonAccessible {
 public:
  explicit CommandButtonAccessible(CommandButton* b) : ButtonAccessible(b, QAccessible::Button, {pressAction()}) {}

 protected:
  void act(const QString& action) override {
    if (action != pressAction()) return ControlAccessible::act(action);
    QPointer<QAbstractButton> b = button();
    QMetaObject::invokeMethod(
        b, [b] { if (b && reachableByPerson(*b)) b->click(); }, Qt::QueuedConnection);
  }
};

// A check box: toggling it raises its Click, as a click does.
class CheckBoxAccessible : public ButtonAccessible {
 public:
  explicit CheckBoxAccessible(CheckBox* box) : ButtonAccessible(box, QAccessible::CheckBox, {toggleAction()}) {}

 protected:
  void act(const QString& action) override {
    if (action == toggleAction()) button()->toggle();
    else if (action == pressAction()) button()->click();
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
    if (action == toggleAction() || action == pressAction()) button()->click();
    else ControlAccessible::act(action);
  }
};

// A text box. Reading: its text, except that a password box tells only how
// many characters it holds (as stars) and never the characters. Changing the
// text, the caret or the selection is typing, so it needs a box a person could
// type into: reachable, and not read-only.
class TextBoxAccessible : public ControlAccessible,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
 public:
  explicit TextBoxAccessible(TextBox* box) : ControlAccessible(box, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Value) {
      if (!hidesText()) s = box()->text();
      else if (box()->echoMode() != QLineEdit::NoEcho) s = QString(box()->text().size(), QLatin1Char('*'));
    }
    if (s.isEmpty()) s = QAccessibleWidget::text(t);
    if (s.isEmpty() && t == QAccessible::Description) s = box()->placeholderText();
    return s;
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
    if (!typable()) return;
    QString checked = text;
    int pos = 0;
    if (const QValidator* v = box()->validator(); v && v->validate(checked, pos) != QValidator::Acceptable) return;
    box()->setText(checked);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    if (box()->isReadOnly()) s.readOnly = true;
    if (hidesText()) s.passwordEdit = true;
    s.selectableText = true;
    return s;
  }

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0 && reachable()) box()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0 && reachable()) box()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override {
    if (reachable()) box()->setCursorPosition(position);
  }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset || hidesText()) return QString();
    return box()->text().mid(startOffset, endOffset - startOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    if (hidesText()) return nothing(startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(at(offset), type, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    if (hidesText()) return nothing(startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(at(offset), type, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    if (hidesText()) return nothing(startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(at(offset), type, startOffset, endOffset);
  }
  int characterCount() const override { return static_cast<int>(box()->text().size()); }
  QRect characterRect(int offset) const override {
    const QString ch = text(offset, offset + 1);
    if (ch.isEmpty()) return QRect();
    // Where the text starts inside the box's frame (a scrolled box is not followed).
    QStyleOptionFrame opt;
    opt.initFrom(box());
    opt.rect = box()->contentsRect();
    const QRect area = box()->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box());
    const QFontMetrics fm(box()->font());
    const QMargins m = box()->textMargins();
    const int x = area.x() + m.left() + 2 + fm.horizontalAdvance(box()->text().left(offset));
    const int y = area.y() + m.top() + (area.height() - fm.height()) / 2;
    return QRect(box()->mapToGlobal(QPoint(x, y)), QSize(fm.horizontalAdvance(ch), fm.height()));
  }
  int offsetAtPoint(const QPoint& point) const override { return box()->cursorPositionAt(box()->mapFromGlobal(point)); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    if (!reachable()) return;
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return QString();
  }

  // QAccessibleEditableTextInterface
  void deleteText(int startOffset, int endOffset) override {
    if (typable()) box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override {
    if (typable()) box()->setText(box()->text().insert(offset, text));
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (typable()) box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
  bool hidesText() const { return box()->echoMode() != QLineEdit::Normal; }
  bool typable() const { return reachable() && !box()->isReadOnly(); }
  int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
  static QString nothing(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return QString();
  }
};

// A drop-down list: opening it is a click on it. Read as Qt reads a list:
// the chosen item's text, the list (and the text box of an editable one) as
// its children.
class ComboBoxAccessible : public ControlAccessible {
 public:
  explicit ComboBoxAccessible(ComboBox* combo) : ControlAccessible(combo, QAccessible::ComboBox) {}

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
    // On this desktop a list is named by its chosen text; the label beside it
    // is its relation.
    if (t == QAccessible::Name || t == QAccessible::Value)
      s = combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    else if (t == QAccessible::Accelerator)
      s = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    return s.isEmpty() ? QAccessibleWidget::text(t) : s;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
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
};

// A menu item (or a menu's title in its bar or in the menu above). Choosing it
// triggers it at once, as Qt's own menu item does; an item of a closed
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
      action_->trigger();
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

template <class C>
C* exactly(const QString& className, QObject* object) {
  return className == QLatin1String(C::staticMetaObject.className()) ? qobject_cast<C*>(object) : nullptr;
}

QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
  if (auto* b = exactly<CommandButton>(className, object)) return new CommandButtonAccessible(b);
  if (auto* b = exactly<OptionButton>(className, object)) return new OptionButtonAccessible(b);
  if (auto* b = exactly<CheckBox>(className, object)) return new CheckBoxAccessible(b);
  if (auto* b = exactly<TextBox>(className, object)) return new TextBoxAccessible(b);
  if (auto* b = exactly<ComboBox>(className, object)) return new ComboBoxAccessible(b);
  if (auto* a = exactly<QAction>(className, object)) {
    if (QWidget* owner = listOwner(*a)) return new MenuItemAccessible(owner, a);
    return nullptr;
  }
  // A window, a picture box, a painted area: what Qt gives a plain widget,
  // its focus action checked.
  if (className == QLatin1String("QWidget") && object->isWidgetType())
    return new ControlAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

void installAccessibleControls() {
  static const bool installed = (QAccessible::installFactory(&controlInterface), true);
  (void)installed;
}

void useOwnAccessibleInterface(OptionButton& button) {
  // An event sent while the button was being made may have left Qt's own
  // interface in the cache (a check box, to Qt); ours replaces it.
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&button);
  if (i && !dynamic_cast<OptionButtonAccessible*>(i)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    QAccessible::queryAccessibleInterface(&button);
  }
}

}  // namespace ui
