#pragma once
// What the program says to assistive tools through ui::announce while one
// lives, in order: each announcement's text as a screen reader reads it.
#include "ui/accessible.h"

#include <QAccessible>
#include <QStringList>

class Announcements {
 public:
  QStringList said;

 private:
  ui::AccessibilityEventTap tap_{[this](const QAccessibleEvent& e) {
    QAccessibleInterface* i = e.accessibleInterface();
    if (e.type() == QAccessible::ObjectShow && i && i->role() == QAccessible::Notification)
      said << i->text(QAccessible::Name);
  }};
};
