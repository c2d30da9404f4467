#include "linklabel/accessible_link.h"

#include "linklabel/hyperlink.h"
// Header only, with nothing of the program behind it: the link reads its
// caption through the same boundary code as the program's texts, without
// linking the program.
#include "platform/ui/accessible_text.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

namespace navlet {

namespace {
// An assistive tool's action is a person's click: it reaches the link only
// when a person could click it (shown and enabled, in a shown window that no
// modal window blocks, the modal window itself and the windows it opened
// aside). The module depends on nothing of the program, so it has its own check.
bool reachableByPerson(const QWidget& link) {
  if (!link.isVisible() || !link.isEnabled() || !link.window()->isVisible()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return true;
  for (const QWidget* p = &link; p; p = p->parentWidget())
    if (p == modal) return true;
  return false;
}
}  // namespace

class HyperLinkAccessible : public QAccessibleWidget, public accessibletext::ReadOnlyText {
 public:
  explicit HyperLinkAccessible(HyperLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return link()->Caption();
    return QAccessibleWidget::text(t);
  }
  // Its text: the caption it shows.
  QString content() const override { return link()->Caption(); }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (!reachableByPerson(*widget())) return;
    if (action == pressAction()) link()->clickFromAssistant();
    else QAccessibleWidget::doAction(action);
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
