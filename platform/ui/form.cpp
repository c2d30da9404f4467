#include "form.h"

#include "controls.h"
#include "desktop.h"
#include "forms.h"
#include "geometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// Shift+F10 opens the context menu wherever the Menu key does, for a keyboard
// that has no Menu key: in every window of the program, the toolkit's own
// dialogs included. The key is taken where the window hands it (the focused
// control, or the list or menu open over the window), and not again as it
// passes on to the controls holding that one; with a screen reader listening
// that is after the key went round the accessibility bus, as for any key.
// That control is asked for its menu as the Menu key asks it: by the
// keyboard, at its caret or its middle.
class MenuFromShiftF10 : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w != keysGoTo(*w->window())) return false;
    const QPoint at = w->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, w->mapToGlobal(at), key->modifiers());
    QCoreApplication::sendEvent(w, &menu);
    event->accept();
    return true;
  }

 private:
  // Where a window hands a key.
  static QWidget* keysGoTo(QWidget& window) {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return &window;
  }
};

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {
  static const bool menuKey = (qApp->installEventFilter(new MenuFromShiftF10(qApp)), true);
  (void)menuKey;
}

Form::~Form() {
  // The window is no longer whole: what QWidget's destructor still does (hiding,
  // moving the focus) must not reach the handlers of the class that is gone.
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  forms::detail::formDestroyed(this);
}

void Form::setInnerSizeTwips(double width, double height) {
  innerW_ = width;
  innerH_ = height;
  const QSize px = geometry::toPixels(QSizeF(width, height));
  const QSize outer(px.width(), px.height() + clientTop_);
  if (fixed_) setFixedSize(outer);
  else resize(outer);
}

double Form::InnerWidthTwips() const { return innerW_ >= 0 ? innerW_ : geometry::toTwips(width()); }

double Form::InnerHeightTwips() const {
  return innerH_ >= 0 ? innerH_ : geometry::toTwips(height() - clientTop_);
}

void Form::setBorderStyle(BorderStyle style) {
  Qt::WindowFlags f = Qt::Window;
  switch (style) {
    case BorderStyle::None: f |= Qt::FramelessWindowHint; break;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
      f |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case BorderStyle::FixedToolWindow:
      // A small title bar with a close box only, kept above its owner.
      f |= Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case BorderStyle::Sizable:
      if (!maxButton_)
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
      break;
  }
  setWindowFlags(f);
  borderStyle_ = style;
  fixed_ = style != BorderStyle::Sizable;
  if (!fixed_) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(size());
  }
}

void Form::setBackColor(std::uint32_t bgr) { ui::setBackColor(*this, bgr); }

void Form::setClientTop(int pixels) {
  const int delta = pixels - clientTop_;
  if (delta == 0) return;
  clientTop_ = pixels;
  // Everything placed in twips moves with the client area.
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow() && w->property("tavorinPlaced").toBool()) w->move(w->x(), w->y() + delta);
  }
  if (innerW_ >= 0) setInnerSizeTwips(innerW_, innerH_);
}

void Form::Show() {
  if (forms::shuttingDown()) return;
  // A window already shown is brought to the front: for a modal step that
  // is as good as opening it (View again over an open report).
  if (!isVisible()) setVisible(true);
  else forms::detail::formShown(this);
  desktop::bringToFront(this);
  forms::detail::frontChosen();
}

void Form::ShowModal(const std::function<void()>& beforeReturn) {
  if (forms::shuttingDown()) return;
  QPointer<Form> opener = forms::activeForm();
  QPointer<Form> self = this;
  modal_ = true;
  setWindowModality(Qt::ApplicationModal);
  Show();
  const std::uint64_t shownBefore = forms::showCount();
  desktop::services().runModal(*this);
  if (self) {
    self->modal_ = false;
    self->setWindowModality(Qt::NonModal);
  }
  if (beforeReturn) beforeReturn();
  if (opener && opener != self && opener->isVisible()) forms::activate(opener);
  else forms::activateRecent();
  // The window system is asked too, so the keyboard works in that window at
  // once: its access keys and shortcuts, its focused control. A window the
  // modal step opened (a report, the wizard's first page), or showed again
  // when it was open already (View again over the report), stays in front of
  // the opener: that is where the person goes on, and it is the program's
  // active window too. The window system may already have made it the
  // active one while the modal step ran (with no window manager it often
  // does), and then tells nothing more: left counting the opener, the
  // program would open that window's dialogs over the opener and hand the
  // keyboard back there when they close.
  QWidget* front = forms::activeForm();
  Form* opened = forms::showCount() != shownBefore ? forms::lastShown() : nullptr;
  if (opened && opened != self && opened->isVisible() && !opened->isUnloading()) {
    forms::activate(opened);
    front = opened;
  }
  desktop::bringToFront(front);
  forms::detail::frontChosen();
}

bool Form::Unload() { return forms::unload(*this, Code); }

bool Form::framed() const { return frameGeometry() != geometry(); }

QMargins Form::frameMarginsOrAllowance() const {
  if (!framed()) return kFrameAllowance;
  const QRect frame = frameGeometry(), client = geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

void Form::placeFirstTime() {
  placed_ = true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect desk = screen ? screen->availableGeometry() : QRect();
  const QMargins frame = frameMarginsOrAllowance();
  if (preferred_.isValid() && !desk.isEmpty())
    resize(preferred_.boundedTo(desk.size().shrunkBy(frame)).expandedTo(QSize(1, 1)));
  if (testAttribute(Qt::WA_Moved)) return;  // the window chose its own place
  QRect area;
  const Form* opener = modal_ ? forms::activeForm() : nullptr;
  if (opener && opener != this && opener->isVisible()) area = opener->frameGeometry();
  else area = desk;
  if (area.isEmpty()) return;
  // The frame's top-left corner: centred, then inside the screen's free area
  // (right and bottom where the window fits, left and top always, where the
  // title bar and its close box are).
  const QSize outer = size().grownBy(frame);
  QPoint topLeft = area.center() - rect().center();
  if (!desk.isEmpty()) {
    topLeft.setX(std::max(std::min(topLeft.x(), desk.right() + 1 - outer.width()), desk.left()));
    topLeft.setY(std::max(std::min(topLeft.y(), desk.bottom() + 1 - outer.height()), desk.top()));
  }
  // Qt places a window by its frame when the window is not made yet or has its
  // frame; one made but not framed yet (its native window asked for early) by
  // its client area, which then goes below the room for the title bar.
  const bool byClientArea = testAttribute(Qt::WA_WState_Created) && !framed();
  move(byClientArea ? topLeft + QPoint(frame.left(), frame.top()) : topLeft);
}

void Form::setVisible(bool visible) {
  if (visible && forms::shuttingDown()) return;
  const bool was = isVisible();
  if (visible && !was && !placed_) placeFirstTime();
  QWidget::setVisible(visible);
  if (visible && !was) forms::detail::formShown(this);
  if (!visible && was) {
    forms::detail::formHidden(this);
    emit closedOrHidden();
  }
}

void Form::closeEvent(QCloseEvent* event) {
  // The close box goes through the same path as unloading from code.
  event->ignore();
  if (!unloading_) forms::unload(*this, CloseBox);
}

bool Form::event(QEvent* event) {
  // A window under a modal one does not become the active form: the window
  // system may hand it the focus (with no window manager it does), but its
  // activation must not run while the modal window has the program's state.
  if (event->type() == QEvent::WindowActivate && isVisible() && !unloading_ && !blockedByModal())
    forms::activate(this);
  return QWidget::event(event);
}

bool Form::blockedByModal() const {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != this && !modal->isAncestorOf(this);
}

void Form::keyPressEvent(QKeyEvent* event) {
  // Enter presses the default button, Esc the cancel button.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool esc = event->key() == Qt::Key_Escape;
  if ((enter || esc) && event->modifiers() == Qt::NoModifier) {
    const char* role = enter ? "tavorinDefault" : "tavorinCancel";
    for (QPushButton* b : findChildren<QPushButton*>()) {
      if (b->window() == this && b->property(role).toBool() && b->isVisible() && b->isEnabled()) {
        b->click();
        event->accept();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}
