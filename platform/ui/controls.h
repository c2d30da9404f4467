#pragma once
// The controls the windows are made of: thin Qt widgets placed in twips,
// with the captions, colours (&HBBGGRR) and events the windows use.
#include "form.h"
#include "geometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace ui {

// Places `w` in twips inside its parent (below a form's menu bar).
void placeTwips(QWidget& w, const QRectF& twips);
// A font as the windows name it: "Arial", 9.75 pt, bold...
QFont font(const QString& family, double pointSize, bool bold = false, bool italic = false, bool underline = false);
void setForeColor(QWidget& w, std::uint32_t bgr);
void setBackColor(QWidget& w, std::uint32_t bgr);
std::uint32_t foreColor(const QWidget& w);
std::uint32_t backColor(const QWidget& w);

// The keys an edit field keeps for itself while it has the focus, even where
// the window's menu gives the same key to an item: the desktop's standard
// editing keys. An editable field keeps cut, copy, paste, select all, undo,
// redo, the keys that move the caret or extend the selection, those that
// delete, and the keys that type text; a read-only one keeps copy, select all
// and the moving and selecting keys. Every other shortcut key of the window's
// menu acts while the field has the focus.
bool editFieldKeepsKey(const QKeyEvent& key, bool editable);
// True when `key`, pressed in the edit field `field`, belongs to an enabled
// menu item of the field's window rather than to the field.
bool menuTakesKey(const QWidget& field, const QKeyEvent& key, bool editable);

// Whether typing can put `c` into a one-line box: no control character (C0,
// DEL, C1) and no line or paragraph separator ever goes in; a key that would
// type one edits, moves the focus or does nothing.
bool typableInOneLine(QChar c);
// Whether every character of `text` could be typed into a one-line box.
bool typableInOneLine(const QString& text);
// `text` without the characters typing cannot put into a one-line box.
QString typableKeys(const QString& text);

// Puts `keys` into `box` over its selection (or at its caret) as typed keys
// would leave it, at the cost of one paste: the characters no key types into
// a one-line box and the keys its validator would refuse one at a time left
// out (where it refuses the whole), the rest cut to the room its length limit
// leaves and put in at once through the box's own editing. False when no key
// went in (the box is left as it was).
bool typeAsKeys(QLineEdit& box, const QString& keys);
// The same for any one-line box, ours or the toolkit's: a TextBox's window
// sees each key first (TextBox::typeKeys).
bool typeText(QLineEdit& box, const QString& keys);
// From now on a paste into any one-line box of the program (Ctrl+V or
// Shift+Insert, the box's menu's Paste, the middle button's paste of the
// selection) puts the pasted text in as typeText would, and so does a text
// dropped on one (from another program or another box) at the place it was
// dropped. Set up once at start-up (setUpAppearance does).
void pasteAsTyped();
// How many keys typed over the selection of `box` (or at its caret) can go
// in before its length limit refuses the rest (a masked box: all of them).
qsizetype typingRoom(const QLineEdit& box, qsizetype keys);

// A click as the program's windows count one: the left button pressed on the
// widget and released over it.
class ClickTracker {
 public:
  void press(const QMouseEvent& e);
  // True when this release completes a click on `w`.
  bool release(const QMouseEvent& e, const QWidget& w);

 private:
  bool pressed_ = false;
};

}  // namespace ui

// Position and size in twips for any widget class.
template <class W>
class Placed : public W {
 public:
  using W::W;
  // Held as whole twips (geometry::wholeTwips).
  void Move(double left, double top, double width, double height) {
    using geometry::wholeTwips;
    twips_ = QRectF(wholeTwips(left), wholeTwips(top), wholeTwips(width), wholeTwips(height));
    ui::placeTwips(*this, twips_);
  }
  void Move(double left, double top) { Move(left, top, Width(), Height()); }
  // A window's designed control: its name and where it stands.
  void Place(const QString& name, double left, double top, double width, double height) {
    this->setObjectName(name);
    Move(left, top, width, height);
  }
  double Left() const { return twips_.left(); }
  double Top() const { return twips_.top(); }
  double Width() const { return twips_.width() > 0 ? twips_.width() : geometry::toTwips(this->width()); }
  double Height() const { return twips_.height() > 0 ? twips_.height() : geometry::toTwips(this->height()); }

  std::uint32_t ForeColor() const { return ui::foreColor(*this); }
  void setForeColor(std::uint32_t bgr) { ui::setForeColor(*this, bgr); }
  std::uint32_t BackColor() const { return ui::backColor(*this); }
  void setBackColor(std::uint32_t bgr) { ui::setBackColor(*this, bgr); }

 protected:
  // Keeps the twips size in step after the widget sized itself.
  void syncSize() {
    twips_.setWidth(geometry::toTwips(this->width()));
    twips_.setHeight(geometry::toTwips(this->height()));
  }

 private:
  QRectF twips_;
};

class Label : public Placed<QLabel> {
  Q_OBJECT

 public:
  enum class Align { Left = 0, Right = 1, Center = 2 };

  explicit Label(QWidget* parent = nullptr, const QString& caption = QString());

  QString Caption() const { return text(); }
  // Raises Change() only when the caption really changes.
  void setCaption(const QString& caption);
  using QLabel::setAlignment;
  void setAlignment(Align a);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  // A transparent label shows its parent's background.
  void setTransparent(bool on);

 signals:
  void Change();
  void Click();
  void DblClick();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  bool autoSize_ = false;
  ui::ClickTracker click_;
};

class CommandButton : public Placed<QPushButton> {
  Q_OBJECT

 public:
  explicit CommandButton(QWidget* parent = nullptr, const QString& caption = QString());

  QString Caption() const { return text(); }
  void setCaption(const QString& caption) { setText(caption); }
  // Enter anywhere in the window presses the default button, Esc the cancel button.
  void setDefaultButton(bool on);
  void setCancelButton(bool on);
  bool isDefaultButton() const { return property("tavorinDefault").toBool(); }
  bool isCancelButton() const { return property("tavorinCancel").toBool(); }

 signals:
  void Click();

 protected:
  bool event(QEvent* e) override;
};

class TextBox : public Placed<QLineEdit> {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  // While typeKeys offers its keys to KeyPress, the text, caret and
  // selection as the keys taken so far have left them.
  QString Text() const { return typing_.active ? typing_.text : text(); }
  // The text it already holds changes nothing (its caret and selection stay,
  // and nothing is told to assistive tools).
  void setText(const QString& text) {
    if (text != QLineEdit::text()) QLineEdit::setText(text);
  }
  // A non-empty character hides the typed text behind it ("*").
  void setPasswordChar(QChar c);
  int SelStart() const;
  int SelLength() const { return typing_.active ? 0 : static_cast<int>(selectedText().size()); }
  // Types `keys` over the selection (or at the caret) as a person's keys go
  // in, at the cost of one paste: what no key types into a one-line box (a
  // control character, a line break) is dropped; KeyPress sees each other key, with the box as the
  // keys before it have left it, and may change or drop it; at most as many
  // keys as the length limit leaves room for are taken, and they go in at
  // once through the box's own editing (validator, mask, length limit).
  // Returns false when no key was taken (the box is left as it was).
  bool typeKeys(const QString& keys);
  void setSelStart(int start);
  void setSelLength(int length);
  // Selects the whole text, as Home then Shift+End would.
  void selectAllText() { setSelStart(0), setSelLength(text().size()); }

 signals:
  void Change();
  void GotFocus();
  void LostFocus();
  // A typed character's code; the handler may change it or set it to 0 to drop it.
  void KeyPress(int& keyAscii);
  // Raised after the box has placed the cursor (or selected the word) itself.
  void Click();
  void DblClick();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  // The box keeps its editing keys (Ctrl+C copies, Ctrl+X cuts, Ctrl+A
  // selects all) where the window's menu has the same keys; the menu's other
  // shortcut keys act while the box has the focus (editFieldKeepsKey).
  bool event(QEvent* e) override;

 private:
  ui::ClickTracker click_;
  struct Typing {
    bool active = false;
    QString text;
    int caret = 0;
  } typing_;
};

class CheckBox : public Placed<QCheckBox> {
  Q_OBJECT

 public:
  explicit CheckBox(QWidget* parent = nullptr, const QString& caption = QString());

  QString Caption() const { return text(); }
  void setCaption(const QString& caption) { setText(caption); }
  // 0 unchecked, 1 checked, 2 grayed. Setting a different value raises Click().
  int Value() const;
  void setValue(int value);

 signals:
  void Click();
};

// Option buttons sharing one parent (the form, a frame or a picture box) form
// a group: at most one is selected, and none may be. Every way of choosing one
// (mouse, keyboard, an assistive tool's action) raises its Click(); selecting
// one from code with setValue does too. To assistive tools it is a radio button.
// The keyboard enters a group at its selected option (with none selected, at
// the one last focused, else at the first in the tab order), and the arrow
// keys move the choice: each selects the next option (Down, Right) or the one
// before (Up, Left), round the group, as a click on it does.
class OptionButton : public Placed<QRadioButton> {
  Q_OBJECT

 public:
  explicit OptionButton(QWidget* parent = nullptr, const QString& caption = QString());

  QString Caption() const { return text(); }
  void setCaption(const QString& caption) { setText(caption); }
  bool Value() const { return isChecked(); }
  void setValue(bool selected);

 signals:
  void Click();

 protected:
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void joinContainerGroup();
};

class ComboBox : public Placed<QComboBox> {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr);

  // Adds an item; it chooses nothing (an empty list stays at ListIndex -1).
  void AddItem(const QString& item);
  void Clear() { clear(); }
  int ListCount() const { return count(); }
  QString List(int index) const { return itemText(index); }
  // -1 when nothing is chosen.
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int index) { setCurrentIndex(index); }
  QString Text() const { return currentText(); }

 signals:
  void Click();
  void Change();
  // The focus comes to or leaves the list from another control of its window
  // (its own drop-down opening and closing, or another window becoming
  // active, does not count).
  void GotFocus();
  void LostFocus();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // An editable list's text field keeps its editing keys as a text box does.
  bool event(QEvent* e) override;
};

// A date with a drop-down calendar, shown as the short date with a four-digit
// year. Value is the date alone (no time of day); Change is raised when it changes.
class DatePicker : public Placed<QDateEdit> {
  Q_OBJECT

 public:
  explicit DatePicker(QWidget* parent = nullptr);

  QDate Value() const { return date(); }
  void setValue(const QDate& d) { setDate(d); }

 signals:
  void Change();

 protected:
  // The date's field keeps its editing keys as a text box does.
  bool event(QEvent* e) override;
};

class Frame : public Placed<QGroupBox> {
  Q_OBJECT

 public:
  explicit Frame(QWidget* parent = nullptr, const QString& caption = QString());
  QString Caption() const { return title(); }
  void setCaption(const QString& caption) { setTitle(caption); }
};

// A picture or a painted area: shows a pixmap scaled to its size (or at its
// own size when not stretched) and then calls the paint hook, if any.
class PictureBox : public Placed<QWidget> {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  QPixmap Picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  void setStretch(bool on);
  void setPainter(std::function<void(QPainter&, const QRect&)> paint);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPixmap picture_;
  bool stretch_ = true;
  std::function<void(QPainter&, const QRect&)> paint_;
};

// An image is a picture box without a frame of its own; they differ in name only.
using Image = PictureBox;

namespace ui {
// The painter of a sunken horizontal line (a picture box standing for a line
// control): its upper half grey, its lower half white.
void paintEtchedLine(QPainter& p, const QRect& r);
}  // namespace ui
