#include "accessible.h"

#include "controls.h"

#include <QAccessibleWidget>
#include <QKeySequence>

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

namespace {

// An option button: a radio button to assistive tools. Its toggle and press
// actions choose it exactly as a click does, so the window's Click handler
// runs and the other options of its container are cleared.
class OptionButtonAccessible : public QAccessibleWidget {
 public:
  explicit OptionButtonAccessible(OptionButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        if (widget()->accessibleName().isEmpty()) return readableCaption(button()->text());
        break;
      case QAccessible::Accelerator:
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
      default: break;
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << toggleAction() << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == toggleAction() || action == pressAction()) {
      if (widget()->isEnabled()) button()->click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == toggleAction() || action == pressAction()) {
      const QKeySequence key = QKeySequence::mnemonic(button()->text());
      if (!key.isEmpty()) return {key.toString(QKeySequence::NativeText)};
    }
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 private:
  OptionButton* button() const { return static_cast<OptionButton*>(widget()); }
};

QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(OptionButton::staticMetaObject.className())) {
    if (auto* b = qobject_cast<OptionButton*>(object)) return new OptionButtonAccessible(b);
  }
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
