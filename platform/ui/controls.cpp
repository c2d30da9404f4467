#include "controls.h"

#include "accessible.h"

#include "data/convert.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace ui {

void placeTwips(QWidget& w, const QRectF& twips) {
  QRect px = geometry::toPixels(twips.left(), twips.top(), twips.width(), twips.height());
  if (auto* form = qobject_cast<Form*>(w.parentWidget())) px.translate(0, form->clientTop());
  w.setProperty("tavorinPlaced", true);
  w.setGeometry(px);
}

QFont font(const QString& family, double pointSize, bool bold, bool italic, bool underline) {
  QFont f(family);
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

namespace {
void paintRoles(QWidget& w, std::initializer_list<QPalette::ColorRole> roles, std::uint32_t bgr) {
  QPalette p = w.palette();
  for (QPalette::ColorRole r : roles) p.setColor(r, geometry::colorFromBgr(bgr));
  w.setPalette(p);
}
}  // namespace

void setForeColor(QWidget& w, std::uint32_t bgr) {
  paintRoles(w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, bgr);
}

void setBackColor(QWidget& w, std::uint32_t bgr) {
  paintRoles(w, {QPalette::Window, QPalette::Base, QPalette::Button}, bgr);
  w.setAutoFillBackground(true);
}

std::uint32_t foreColor(const QWidget& w) { return geometry::bgrFromColor(w.palette().color(QPalette::WindowText)); }

std::uint32_t backColor(const QWidget& w) { return geometry::bgrFromColor(w.palette().color(QPalette::Window)); }

bool editFieldKeepsKey(const QKeyEvent& key, bool editable) {
  // As the desktop binds them (Ctrl+C, Ctrl+Insert...), not as letters.
  static constexpr QKeySequence::StandardKey kReading[] = {
      QKeySequence::Copy,
      QKeySequence::SelectAll,
      QKeySequence::Deselect,
      QKeySequence::MoveToNextChar,
      QKeySequence::MoveToPreviousChar,
      QKeySequence::MoveToNextWord,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine,
      QKeySequence::MoveToStartOfBlock,
      QKeySequence::MoveToEndOfBlock,
      QKeySequence::MoveToStartOfDocument,
      QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectNextChar,
      QKeySequence::SelectPreviousChar,
      QKeySequence::SelectNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::SelectStartOfLine,
      QKeySequence::SelectEndOfLine,
      QKeySequence::SelectStartOfBlock,
      QKeySequence::SelectEndOfBlock,
      QKeySequence::SelectStartOfDocument,
      QKeySequence::SelectEndOfDocument,
  };
  static constexpr QKeySequence::StandardKey kEditing[] = {
      QKeySequence::Cut,
      QKeySequence::Paste,
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::Delete,
      QKeySequence::Backspace,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteEndOfLine,
      QKeySequence::DeleteCompleteLine,
  };
  for (QKeySequence::StandardKey k : kReading)
    if (key.matches(k)) return true;
  if (!editable) return false;
  for (QKeySequence::StandardKey k : kEditing)
    if (key.matches(k)) return true;
  // A key that types a character.
  const bool commandKey = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return !commandKey && !key.text().isEmpty() && key.text().at(0).isPrint();
}

bool menuTakesKey(const QWidget& field, const QKeyEvent& key, bool editable) {
  if (editFieldKeepsKey(key, editable)) return false;
  const QKeySequence pressed(key.keyCombination());
  for (const QAction* a : field.window()->actions()) {
    if (a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut && a->shortcuts().contains(pressed)) return true;
  }
  return false;
}

namespace {
// Handles the question the window system asks before a shortcut key acts:
// true when the key was left to the window's menu.
bool leaveKeyToMenu(QWidget& field, QEvent* e, bool editable) {
  if (e->type() != QEvent::ShortcutOverride || !menuTakesKey(field, *static_cast<QKeyEvent*>(e), editable))
    return false;
  e->ignore();  // not overridden: the window's shortcut runs
  return true;
}
}  // namespace

}  // namespace ui

// ---- Label -----------------------------------------------------------------------

Label::Label(QWidget* parent, const QString& caption) : Placed<QLabel>(parent) {
  QLabel::setText(caption);
  setWordWrap(true);
  QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  if (autoSize_) {
    adjustSize();
    syncSize();
  }
  emit Change();
}

void Label::setAlignment(Align a) {
  Qt::Alignment h = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
  QLabel::setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  if (on) {
    setWordWrap(false);
    adjustSize();
    syncSize();
  }
}

void Label::setTransparent(bool on) {
  setAutoFillBackground(!on);
  setAttribute(Qt::WA_TranslucentBackground, on);
}

void ui::ClickTracker::press(const QMouseEvent& e) { pressed_ = e.button() == Qt::LeftButton; }

bool ui::ClickTracker::release(const QMouseEvent& e, const QWidget& w) {
  const bool click = pressed_ && e.button() == Qt::LeftButton && w.rect().contains(e.position().toPoint());
  pressed_ = false;
  return click;
}

void Label::mousePressEvent(QMouseEvent* e) {
  click_.press(*e);
  QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = click_.release(*e, *this);
  QLabel::mouseReleaseEvent(e);
  if (click) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
  QLabel::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

// ---- CommandButton ---------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent, const QString& caption) : Placed<QPushButton>(parent) {
  setText(caption);
  // Enter on a focused button presses it, as it does in a dialog.
  setAutoDefault(true);
  connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setDefaultButton(bool on) {
  if (on && parentWidget()) {
    for (auto* b : window()->findChildren<CommandButton*>()) b->setProperty("tavorinDefault", false);
  }
  setProperty("tavorinDefault", on);
}

void CommandButton::setCancelButton(bool on) {
  if (on && parentWidget()) {
    for (auto* b : window()->findChildren<CommandButton*>()) b->setProperty("tavorinCancel", false);
  }
  setProperty("tavorinCancel", on);
}

bool CommandButton::event(QEvent* e) {
  // The caption's mnemonic presses the button at once (Qt would animate the
  // press and click only after a delay).
  if (e->type() == QEvent::Shortcut) {
    if (isEnabled()) {
      setFocus(Qt::ShortcutFocusReason);
      // A letter two buttons of the window share moves the focus between
      // them and presses neither, as on every desktop.
      if (!static_cast<QShortcutEvent*>(e)->isAmbiguous()) click();
    }
    return true;
  }
  return QPushButton::event(e);
}

// ---- TextBox ---------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : Placed<QLineEdit>(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TextBox::setPasswordChar(QChar c) {
  if (c.isNull()) {
    setEchoMode(QLineEdit::Normal);
    setStyleSheet(QString());
    return;
  }
  setEchoMode(QLineEdit::Password);
  setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(c.unicode()));
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int start) {
  deselect();
  setCursorPosition(start);
}

void TextBox::setSelLength(int length) {
  const int start = SelStart();
  if (length <= 0) setSelStart(start);
  else setSelection(start, length);
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}

void TextBox::mousePressEvent(QMouseEvent* e) {
  click_.press(*e);
  QLineEdit::mousePressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
  const bool click = click_.release(*e, *this);
  QLineEdit::mouseReleaseEvent(e);
  if (click) emit Click();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

bool TextBox::event(QEvent* e) {
  if (ui::leaveKeyToMenu(*this, e, !isReadOnly())) return true;
  return Placed<QLineEdit>::event(e);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  if (typed.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const int original = typed[0].unicode();
    int key = original;
    emit KeyPress(key);
    if (key == 0) {
      e->accept();
      return;
    }
    if (key != original && key >= 32) {
      insert(QString(QChar(key)));
      e->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

// ---- CheckBox --------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, const QString& caption) : Placed<QCheckBox>(parent) {
  setText(caption);
  connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::setValue(int value) {
  if (value == 2) {
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
  } else {
    setCheckState(value ? Qt::Checked : Qt::Unchecked);
  }
}

// ---- OptionButton ----------------------------------------------------------------

OptionButton::OptionButton(QWidget* parent, const QString& caption) : Placed<QRadioButton>(parent) {
  ui::installAccessibleControls();
  setText(caption);
  // The options of one container are one exclusive group (Qt's own
  // auto-exclusivity would also take in the options of frames inside it).
  setAutoExclusive(false);
  joinContainerGroup();
  connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
  ui::useOwnAccessibleInterface(*this);
}

void OptionButton::joinContainerGroup() {
  if (QButtonGroup* old = group()) old->removeButton(this);
  QWidget* container = parentWidget();
  if (!container) return;
  auto* g = container->findChild<QButtonGroup*>(QStringLiteral("tavorinOptions"), Qt::FindDirectChildrenOnly);
  if (!g) {
    g = new QButtonGroup(container);
    g->setObjectName(QStringLiteral("tavorinOptions"));
    g->setExclusive(true);
  }
  g->addButton(this);
}

void OptionButton::changeEvent(QEvent* e) {
  Placed<QRadioButton>::changeEvent(e);
  if (e->type() == QEvent::ParentChange) joinContainerGroup();
}

void OptionButton::setValue(bool selected) {
  if (selected) {
    const bool changed = !isChecked();
    setChecked(true);
    if (changed) emit Click();
    return;
  }
  // Code may leave a container with no option chosen.
  QButtonGroup* g = group();
  if (g) g->setExclusive(false);
  setChecked(false);
  if (g) g->setExclusive(true);
}

// ---- ComboBox --------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent) : Placed<QComboBox>(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) emit Click();
  });
  connect(this, &QComboBox::editTextChanged, this, [this] { emit Change(); });
}

namespace {
// The focus moving between windows (the list's own drop-down among them), not
// between the controls of one window.
bool windowChange(const QFocusEvent& e) {
  return e.reason() == Qt::PopupFocusReason || e.reason() == Qt::ActiveWindowFocusReason;
}
}  // namespace

void ComboBox::focusInEvent(QFocusEvent* e) {
  Placed<QComboBox>::focusInEvent(e);
  if (!windowChange(*e)) emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e) {
  Placed<QComboBox>::focusOutEvent(e);
  const bool dropDownOpen = view() && view()->isVisible();
  if (!windowChange(*e) && !dropDownOpen) emit LostFocus();
}

bool ComboBox::event(QEvent* e) {
  if (isEditable() && ui::leaveKeyToMenu(*this, e, true)) return true;
  return Placed<QComboBox>::event(e);
}

bool DatePicker::event(QEvent* e) {
  if (ui::leaveKeyToMenu(*this, e, !isReadOnly())) return true;
  return Placed<QDateEdit>::event(e);
}

DatePicker::DatePicker(QWidget* parent) : Placed<QDateEdit>(parent) {
  setCalendarPopup(true);
  setDisplayFormat(data::ShortDateFormat());
  connect(this, &QDateEdit::dateChanged, this, [this] { emit Change(); });
}

void ComboBox::AddItem(const QString& item) {
  // Qt chooses the first item of an empty list by itself; the program's lists
  // start with nothing chosen and raise no Click for it.
  const bool nothingChosen = currentIndex() < 0;
  const QString typed = currentText();
  const QSignalBlocker quiet(this);
  addItem(item);
  if (nothingChosen && currentIndex() >= 0) {
    setCurrentIndex(-1);
    if (isEditable()) setEditText(typed);
  }
}

// ---- Frame -----------------------------------------------------------------------

Frame::Frame(QWidget* parent, const QString& caption) : Placed<QGroupBox>(parent) { setTitle(caption); }

// ---- PictureBox ------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : Placed<QWidget>(parent) {}

void PictureBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureBox::setStretch(bool on) {
  stretch_ = on;
  update();
}

void PictureBox::setPainter(std::function<void(QPainter&, const QRect&)> paint) {
  paint_ = std::move(paint);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) {
    if (stretch_) p.drawPixmap(rect(), picture_);
    else p.drawPixmap(0, 0, picture_);
  }
  if (paint_) paint_(p, rect());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

void ui::paintEtchedLine(QPainter& p, const QRect& r) {
  p.fillRect(r.adjusted(0, 0, 0, -r.height() / 2), QColor(0x80, 0x80, 0x80));
  p.fillRect(r.adjusted(0, r.height() / 2, 0, 0), Qt::white);
}
