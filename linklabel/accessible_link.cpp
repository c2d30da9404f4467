#include "linklabel/accessible_link.h"

#include "linklabel/hyperlink.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace navlet {

class HyperLinkAccessible : public QAccessibleWidget {
 public:
  explicit HyperLinkAccessible(HyperLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return link()->Caption();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      if (widget()->isEnabled()) link()->clickFromAssistant();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  HyperLink* link() const { return static_cast<HyperLink*>(widget()); }
};

namespace {
QAccessibleInterface* linkInterface(const QString& className, QObject* object) {
  auto* link = qobject_cast<HyperLink*>(object);
  if (!link || className != QLatin1String(HyperLink::staticMetaObject.className())) return nullptr;
  return new HyperLinkAccessible(link);
}
}  // namespace

void installAccessibleLinks() {
  static const bool installed = (QAccessible::installFactory(&linkInterface), true);
  (void)installed;
}

}  // namespace navlet
