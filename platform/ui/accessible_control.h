#pragma once
// The base of every interface the accessible layer gives a widget (its own
// controls, the toolkit's own and the report's page area): whatever an
// assistive tool asks it to do goes through the one check, reachableByPerson,
// and does nothing where a person could not click the control. What the
// tools read is never gated.
#include <QAccessibleWidget>

namespace ui {

class ControlAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  void doAction(const QString& action) final {
    if (reachable()) act(action);
  }
  // Focused only where the keyboard's focus is on the control itself, or on
  // a part of it that assistive tools do not meet on its own (a spin box's
  // box): a panel whose focus goes on to one of its buttons is not focused,
  // the button is.
  QAccessible::State state() const override;
  // A control captioned by a label (nameByCaption) is labelled by it.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match = QAccessible::AllRelations) const override;

 protected:
  bool reachable() const;
  // The focus action as Qt does it (the window activated, the control focused).
  virtual void act(const QString& action) { QAccessibleWidget::doAction(action); }
};

}  // namespace ui
