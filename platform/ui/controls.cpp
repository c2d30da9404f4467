#include "controls.h"

#include "accessible.h"

#include "data/convert.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QValidator>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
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

bool typableInOneLine(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:        // C0, DEL, C1
    case QChar::Separator_Line:       // U+2028
    case QChar::Separator_Paragraph:  // U+2029
      return false;
    default:
      return true;
  }
}

bool typableInOneLine(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return typableInOneLine(c); });
}

QString typableKeys(const QString& text) {
  if (typableInOneLine(text)) return text;
  QString kept;
  kept.reserve(text.size());
  for (QChar c : text)
    if (typableInOneLine(c)) kept += c;
  return kept;
}

qsizetype typingRoom(const QLineEdit& box, qsizetype keys) {
  if (!box.inputMask().isEmpty()) return keys;
  const qsizetype kept = box.text().size() - box.selectedText().size();
  return std::clamp<qsizetype>(box.maxLength() - kept, 0, keys);
}

namespace {

// The keys of `keys` that `validator` lets into `text` at `caret` one at a
// time, as typed, until `room` keys are taken (the length limit refuses the
// rest): where it takes a run of keys as one piece each key of the run is
// taken (what a validator takes, it takes as it is typed); where it refuses a
// run, or the run is longer than the room left, the run is tried in halves,
// down to the single keys it refuses. A validator may change the text it
// checks; `text` and `caret` follow. Stops taking keys (as if refused) once
// `budget` characters have been checked, so no text, however long, holds the
// program.
void takeValid(const QValidator& validator, QString& text, int& caret, QStringView keys, QString& taken,
               qsizetype room, qsizetype& budget) {
  if (keys.isEmpty() || budget <= 0 || taken.size() >= room) return;
  if (keys.size() > room - taken.size()) {
    const qsizetype half = keys.size() / 2;
    takeValid(validator, text, caret, keys.first(half), taken, room, budget);
    takeValid(validator, text, caret, keys.sliced(half), taken, room, budget);
    return;
  }
  QString candidate = text;
  candidate.insert(caret, keys);
  int pos = caret + static_cast<int>(keys.size());
  budget -= candidate.size();
  if (validator.validate(candidate, pos) != QValidator::Invalid) {
    text = candidate;
    caret = pos;
    taken += keys;
    return;
  }
  if (keys.size() == 1) return;
  const qsizetype half = keys.size() / 2;
  takeValid(validator, text, caret, keys.first(half), taken, room, budget);
  takeValid(validator, text, caret, keys.sliced(half), taken, room, budget);
}

constexpr qsizetype kValidationBudget = qsizetype(1) << 24;

}  // namespace

bool typeAsKeys(QLineEdit& box, const QString& keys) {
  // What no key types is dropped first, then what the validator refuses; only
  // what is left counts against the length limit, as typed keys do.
  QString taken = typableKeys(keys);
  const qsizetype room = typingRoom(box, taken.size());
  if (room <= 0) return false;
  if (const QValidator* validator = box.validator(); validator && box.inputMask().isEmpty()) {
    QString text = box.text();
    int caret = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    if (box.hasSelectedText()) text.remove(caret, box.selectedText().size());
    const QString kept = text;
    const int at = caret;
    QString valid;
    qsizetype budget = kValidationBudget;
    takeValid(*validator, text, caret, taken, valid, room, budget);
    if (valid.isEmpty()) return false;
    // The validator changed the text as the keys went in (a spin box drops a
    // space): the text the keys left goes in as one piece.
    if (text != QString(kept).insert(at, valid)) {
      box.selectAll();
      box.insert(text);
      box.setCursorPosition(caret);
      return true;
    }
    taken = valid;
  }
  box.insert(taken.left(room));
  return true;
}

bool typeText(QLineEdit& box, const QString& keys) {
  if (auto* textBox = qobject_cast<TextBox*>(&box)) return textBox->typeKeys(keys);
  return typeAsKeys(box, keys);
}

namespace {

// The one-line box a key pressed on `o` edits: the box itself, or the text box
// of a spin box, a date box or an editable drop-down list, which hand their
// keys to it.
QLineEdit* oneLineBoxOf(QObject* o) {
  if (auto* box = qobject_cast<QLineEdit*>(o)) return box;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(o))
    return spin->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"), Qt::FindDirectChildrenOnly);
  if (auto* combo = qobject_cast<QComboBox*>(o)) return combo->lineEdit();
  return nullptr;
}

void pasteInto(QLineEdit& box, QClipboard::Mode mode) {
  if (box.isReadOnly() || !box.isEnabled()) return;
  typeText(box, QGuiApplication::clipboard()->text(mode));
}

// A text dropped on `target` (a one-line box, or the control that holds one)
// goes in as a paste does, at the place it was dropped. Accepted only when
// some of it went in: a drag that moves text from another box leaves it
// there when nothing was taken. A drag inside the box itself is left to the
// box (its text is already the box's own). False when the drop is not ours
// to take.
bool dropAsTyped(QObject* target, QDropEvent& drop) {
  QLineEdit* box = oneLineBoxOf(target);
  auto* widget = qobject_cast<QWidget*>(target);
  if (!box || !widget || box->isReadOnly() || !box->isEnabled() || drop.source() == box ||
      !drop.mimeData()->hasText())
    return false;
  const QPoint at = box->mapFrom(widget, drop.position().toPoint());
  box->deselect();
  box->setCursorPosition(box->cursorPositionAt(at));
  if (typeText(*box, drop.mimeData()->text())) drop.acceptProposedAction();
  else drop.ignore();
  // The caret the drag showed in a box without the focus goes, as after the box's own drop.
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(box, &leave);
  return true;
}

// The toolkit pastes a box's clipboard text as it is, line breaks and all, and
// inserts a dropped text the same way: every paste into a one-line box, and
// every drop on one, is taken over here and typed instead.
class PasteAsTyped : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress: {  // Ctrl+V, Shift+Insert
        auto* key = static_cast<QKeyEvent*>(e);
        QLineEdit* box = oneLineBoxOf(o);
        if (!box || box->isReadOnly()) break;
        if (key->matches(QKeySequence::Paste)) {
          pasteInto(*box, QClipboard::Clipboard);
        } else {
          // The toolkit types a line or paragraph separator as a character;
          // a key that types a control character edits or moves instead.
          const QString text = key->text();
          if (std::none_of(text.begin(), text.end(), [](QChar c) {
                return c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
              }))
            break;
        }
        e->accept();
        return true;
      }
      case QEvent::MouseButtonRelease: {  // the middle button pastes the selection
        auto* box = qobject_cast<QLineEdit*>(o);
        if (!box || static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton || box->isReadOnly() ||
            !QGuiApplication::clipboard()->supportsSelection())
          break;
        box->deselect();
        pasteInto(*box, QClipboard::Selection);
        e->accept();
        return true;
      }
      case QEvent::Drop:  // a text dragged from this or another program
        if (dropAsTyped(o, *static_cast<QDropEvent*>(e))) return true;
        break;
      case QEvent::Show:  // a box's own menu (a spin box's too): its Paste
        if (auto* menu = qobject_cast<QMenu*>(o)) takeOverPaste(*menu);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void takeOverPaste(QMenu& menu) {
    QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(menu.parentWidget());
    if (!box || menu.property("tavorinPasteTyped").toBool()) return;
    menu.setProperty("tavorinPasteTyped", true);
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu.actions()) {
      if (a->objectName() != QLatin1String("edit-paste") && a->text().section(QLatin1Char('\t'), 1) != pasteKey) continue;
      QObject::disconnect(a, &QAction::triggered, box, nullptr);
      QObject::connect(a, &QAction::triggered, box, [box] {
        if (box) pasteInto(*box, QClipboard::Clipboard);
      });
    }
  }
};

}  // namespace

void pasteAsTyped() {
  static const bool installed = [] {
    qApp->installEventFilter(new PasteAsTyped(qApp));
    return true;
  }();
  (void)installed;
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

int TextBox::SelStart() const {
  if (typing_.active) return typing_.caret;
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TextBox::typeKeys(const QString& text) {
  // No key types a control character or a line break into the box: the
  // window never sees one as typed.
  const QString keys = ui::typableKeys(text);
  const QString before = this->text();
  const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  // Keys past the length limit would each be refused (where a validator may
  // still refuse some, it counts them: typeAsKeys cuts what it took).
  const qsizetype room = validator() ? keys.size() : ui::typingRoom(*this, keys.size());
  QString taken;
  taken.reserve(std::min(keys.size(), room));
  const bool filtered = isSignalConnected(QMetaMethod::fromSignal(&TextBox::KeyPress));
  for (qsizetype i = 0; i < keys.size() && taken.size() < room; ++i) {
    QChar typed = keys[i];
    if (filtered) {
      const int original = typed.unicode();
      int key = original;
      emit KeyPress(key);
      if (key == 0) continue;
      if (key != original && key >= 32) typed = QChar(key);
      // The first key taken replaces the selection; each goes in at the caret.
      if (!typing_.active) {
        typing_.text = before;
        typing_.text.remove(selStart, selLength);
        typing_.caret = selStart;
        typing_.active = true;
      }
      typing_.text.insert(typing_.caret++, typed);
    }
    taken += typed;
  }
  typing_ = {};
  return ui::typeAsKeys(*this, taken);
}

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

namespace {

// The options of one container. Only one of them is a tab stop, so the
// keyboard enters the group there: the selected option, or with none
// selected (or none that a person could reach) the one last focused, else
// the first in the window's tab order.
class OptionGroup : public QButtonGroup {
 public:
  static constexpr const char* kName = "tavorinOptions";

  explicit OptionGroup(QWidget* container) : QButtonGroup(container) {
    setObjectName(QString::fromLatin1(kName));
    setExclusive(true);
    connect(this, &QButtonGroup::buttonToggled, this, [this] { keepTabStop(); });
  }

  static OptionGroup* of(const QAbstractButton& b) { return dynamic_cast<OptionGroup*>(b.group()); }

  // The options in the window's tab order.
  QList<OptionButton*> ordered() const {
    QList<OptionButton*> out;
    const QList<QAbstractButton*> members = buttons();
    if (members.isEmpty()) return out;
    QWidget* top = members.first()->window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
      if (auto* b = qobject_cast<OptionButton*>(w); b && b->group() == this) out << b;
    return out;
  }

  // The option `steps` places from `from` (round the group), passing those a
  // person could not reach; nullptr when there is none other.
  OptionButton* neighbour(const OptionButton& from, int steps) const {
    const QList<OptionButton*> list = ordered();
    const int n = static_cast<int>(list.size());
    const int at = static_cast<int>(list.indexOf(&from));
    if (at < 0) return nullptr;
    for (int i = 1; i < n; ++i) {
      OptionButton* b = list[((at + i * steps) % n + n) % n];
      if (usable(*b)) return b;
    }
    return nullptr;
  }

  void focused(OptionButton& b) {
    lastFocused_ = &b;
    keepTabStop();
  }

  void keepTabStop() {
    const QList<OptionButton*> list = ordered();
    OptionButton* stop = nullptr;
    for (OptionButton* b : list)
      if (b->isChecked() && usable(*b)) stop = b;
    if (!stop && lastFocused_ && list.contains(lastFocused_.data()) && usable(*lastFocused_)) stop = lastFocused_;
    for (OptionButton* b : list)
      if (!stop && usable(*b)) stop = b;
    for (OptionButton* b : list) {
      const Qt::FocusPolicy p = b->focusPolicy();
      const Qt::FocusPolicy want = (b == stop || !stop) ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus);
      if (want != p) b->setFocusPolicy(want);
    }
  }

 private:
  static bool usable(const QWidget& b) { return b.isEnabled() && b.isVisibleTo(b.window()); }

  QPointer<OptionButton> lastFocused_;
};

}  // namespace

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
  if (QButtonGroup* old = group()) {
    old->removeButton(this);
    if (auto* g = dynamic_cast<OptionGroup*>(old)) g->keepTabStop();
  }
  QWidget* container = parentWidget();
  if (!container) return;
  auto* g = dynamic_cast<OptionGroup*>(
      container->findChild<QButtonGroup*>(QString::fromLatin1(OptionGroup::kName), Qt::FindDirectChildrenOnly));
  if (!g) g = new OptionGroup(container);
  g->addButton(this);
  g->keepTabStop();
}

void OptionButton::changeEvent(QEvent* e) {
  Placed<QRadioButton>::changeEvent(e);
  if (e->type() == QEvent::ParentChange) joinContainerGroup();
  if (e->type() == QEvent::EnabledChange)
    if (OptionGroup* g = OptionGroup::of(*this)) g->keepTabStop();
}

bool OptionButton::event(QEvent* e) {
  const bool handled = Placed<QRadioButton>::event(e);
  switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Show:
      if (OptionGroup* g = OptionGroup::of(*this)) g->keepTabStop();
      break;
    default: break;
  }
  return handled;
}

void OptionButton::focusInEvent(QFocusEvent* e) {
  Placed<QRadioButton>::focusInEvent(e);
  if (OptionGroup* g = OptionGroup::of(*this)) g->focused(*this);
}

void OptionButton::keyPressEvent(QKeyEvent* e) {
  int steps = 0;
  if (!(e->modifiers() & ~Qt::KeypadModifier)) {
    switch (e->key()) {
      case Qt::Key_Down:
      case Qt::Key_Right: steps = 1; break;
      case Qt::Key_Up:
      case Qt::Key_Left: steps = -1; break;
      default: break;
    }
  }
  OptionGroup* g = steps ? OptionGroup::of(*this) : nullptr;
  if (!g) {
    Placed<QRadioButton>::keyPressEvent(e);
    return;
  }
  e->accept();
  QPointer<OptionButton> next = g->neighbour(*this, steps);
  if (!next) return;
  // Chosen as a click chooses it (its Click runs), then it takes the focus,
  // unless its Click took the person elsewhere.
  QPointer<QWidget> window = this->window();
  const QPointer<QWidget> focus = window->focusWidget();
  next->click();
  if (next && window && window->focusWidget() == focus && ui::reachableByPerson(*next))
    next->setFocus(steps > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
