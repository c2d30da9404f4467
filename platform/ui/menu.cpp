#include "menu.h"

#include "form.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

MenuItem::MenuItem(MenuBar& bar, QAction* action, QMenu* menu)
    : QObject(&bar), bar_(bar), action_(action), menu_(menu) {
  connect(action_, &QAction::triggered, this, &MenuItem::Click);
}

QString MenuItem::Caption() const { return action_->text(); }
void MenuItem::setCaption(const QString& caption) { action_->setText(caption); }
bool MenuItem::Checked() const { return action_->isChecked(); }
void MenuItem::setChecked(bool on) {
  action_->setCheckable(true);
  action_->setChecked(on);
}
bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::setEnabled(bool on) { action_->setEnabled(on); }
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::setVisible(bool on) { action_->setVisible(on); }
QKeySequence MenuItem::Shortcut() const { return action_->shortcut(); }

MenuItem& MenuItem::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
  Q_ASSERT(menu_);
  QAction* a = menu_->addAction(caption);
  if (caption == QLatin1String("-")) a->setSeparator(true);
  bar_.setShortcut(a, shortcut);
  return bar_.adopt(name, a, nullptr);
}

MenuItem& MenuItem::addSubMenu(const QString& name, const QString& caption) {
  Q_ASSERT(menu_);
  QMenu* m = menu_->addMenu(caption);
  return bar_.adopt(name, m->menuAction(), m);
}

void MenuItem::addSeparator() {
  Q_ASSERT(menu_);
  menu_->addSeparator();
}

namespace {

// Alt pressed and released alone gives a menu bar the keyboard, and again
// takes it back. With a screen reader listening for keys, the toolkit holds
// each key the person types, asks the reader, and then hands a copy of it to
// the window, which passes it to whatever control has the focus by then. The
// bars have already followed Alt as typed, so when the reader answers after
// Alt was released, the copy would reach the bar that has just taken the
// keyboard and take it straight back. A copy of Alt alone is therefore
// dropped at the window (a copy is the only key a window is handed that the
// window system did not send): one Alt toggles a bar once, whenever the
// reader answers, and with no reader nothing changes.
class AltCopies : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && !event->spontaneous() && watched->isWindowType()) {
      const int k = static_cast<const QKeyEvent*>(event)->key();
      if (k == Qt::Key_Alt || k == Qt::Key_Meta) return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

MenuBar::MenuBar(Form& form) : QObject(&form), form_(form), bar_(new QMenuBar(&form)) {
  static const bool altCopies = (qApp->installEventFilter(new AltCopies(qApp)), true);
  (void)altCopies;
  bar_->setNativeMenuBar(false);
  bar_->setGeometry(0, 0, form.width(), bar_->sizeHint().height());
  bar_->show();
  form.setClientTop(bar_->sizeHint().height());
  form.installEventFilter(this);
}

MenuItem& MenuBar::addMenu(const QString& name, const QString& caption) {
  QMenu* m = bar_->addMenu(caption);
  MenuItem& item = adopt(name, m->menuAction(), m);
  fitBar();
  return item;
}

MenuItem& MenuBar::addCommand(const QString& name, const QString& caption, const QKeySequence& shortcut) {
  QAction* a = bar_->addAction(caption);
  setShortcut(a, shortcut);
  MenuItem& item = adopt(name, a, nullptr);
  fitBar();
  return item;
}

void MenuBar::fitBar() {
  const int h = bar_->sizeHint().height();
  bar_->setGeometry(0, 0, form_.width(), h);
  form_.setClientTop(h);
}

void MenuBar::setShortcut(QAction* action, const QKeySequence& shortcut) {
  if (shortcut.isEmpty()) return;
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WindowShortcut);
  form_.addAction(action);  // the key works whether or not the menu is open
}

MenuItem* MenuBar::item(const QString& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

MenuItem& MenuBar::adopt(const QString& name, QAction* action, QMenu* menu) {
  auto* item = new MenuItem(*this, action, menu);
  item->setObjectName(name);
  if (!name.isEmpty()) items_[name] = item;
  return *item;
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_ && event->type() == QEvent::Resize) bar_->setGeometry(0, 0, form_.width(), bar_->height());
  return QObject::eventFilter(watched, event);
}
