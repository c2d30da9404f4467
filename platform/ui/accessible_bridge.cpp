// Requests from assistive tools reach the desktop's bridge (Qt's) through one
// object on its connection to the accessibility bus, which answers every
// edit of a text as done: for a control that offers no editing it falls back
// to setting the control's value, and says true whatever came of it. An edit
// that the control refuses (it offers editing only where a person could
// type, accessible_widgets.cpp) is answered false here, before the bridge
// sees it; everything else goes on to the bridge as it came.
#include "accessible_p.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QStringList>

namespace ui::detail {

namespace {

constexpr char kObjectsPath[] = "/org/a11y/atspi/accessible";  // where the bridge serves every object

class EditGuard : public QDBusVirtualObject {
 public:
  explicit EditGuard(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (refused(message)) {
      connection.send(message.createReply(false));
      return true;
    }
    return bridge_ && bridge_->handleMessage(message, connection);
  }

 private:
  // An edit of an object that offers no editing now.
  static bool refused(const QDBusMessage& m) {
    static const QStringList edits = {QStringLiteral("SetTextContents"), QStringLiteral("InsertText"),
                                      QStringLiteral("DeleteText"), QStringLiteral("CutText"),
                                      QStringLiteral("PasteText")};
    if (m.interface() != QLatin1String("org.a11y.atspi.EditableText") || !edits.contains(m.member())) return false;
    bool isId = false;
    const QAccessible::Id id = m.path().section(QLatin1Char('/'), -1).toUInt(&isId);
    QAccessibleInterface* i = isId ? QAccessible::accessibleInterface(id) : nullptr;
    return !i || !i->isValid() || !i->editableTextInterface();
  }

  QPointer<QDBusVirtualObject> bridge_;
};

QPointer<EditGuard> g_guard;

}  // namespace

void guardEditRequests() {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  QObject* serving = bus.objectRegisteredAt(QLatin1String(kObjectsPath));
  if (!serving || serving == g_guard) return;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(serving);
  if (!bridge) return;
  bus.unregisterObject(QLatin1String(kObjectsPath), QDBusConnection::UnregisterNode);
  delete g_guard.data();
  g_guard = new EditGuard(bridge);
  if (!bus.registerVirtualObject(QLatin1String(kObjectsPath), g_guard, QDBusConnection::SubPath))
    bus.registerVirtualObject(QLatin1String(kObjectsPath), bridge, QDBusConnection::SubPath);
}

}  // namespace ui::detail
