// Requests from assistive tools reach the desktop's bridge (Qt's) through one
// object on its connection to the accessibility bus. Any program on the
// desktop may send them, so that object takes what the bridge gets wrong
// before the bridge sees it:
// - an edit of a text: the bridge answers every edit as done; for a control
//   that offers no editing it falls back to setting the control's value, and
//   says true whatever came of it. An edit that the control refuses (it
//   offers editing only where a person could type, accessible_widgets.cpp)
//   is answered false here.
// - an insert: the bridge pads the text sent to the length sent with memory
//   it never wrote (and a huge length keeps the program busy for as long as
//   it takes to make it). The insert is answered here, with only the text
//   sent.
// - a request short of its arguments (the bridge reads them unchecked) is
//   answered with an error; a range of extents is kept to the text (the
//   bridge asks for every offset of it, INT_MAX included); a character is
//   answered as the character, not as its first byte; the ranges within a
//   rectangle, which the bridge answers with a list it cannot send (so the
//   tool waits for its time-out), are answered with that list, empty.
// - a cell of a table that is not there: the bridge reads the cell it did
//   not find (and the program ends); it is answered here as none.
// Everything else goes on to the bridge as it came.
#include "accessible_p.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace ui::detail {

// A range of a text as the bus carries it: its offsets, its text, and a value.
struct BusTextRange {
  int start = 0;
  int end = 0;
  QString content;
  QDBusVariant value{QString()};
};

}  // namespace ui::detail

Q_DECLARE_METATYPE(ui::detail::BusTextRange)

namespace ui::detail {

QDBusArgument& operator<<(QDBusArgument& a, const BusTextRange& r) {
  a.beginStructure();
  a << r.start << r.end << r.content << r.value;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, BusTextRange& r) {
  a.beginStructure();
  a >> r.start >> r.end >> r.content >> r.value;
  a.endStructure();
  return a;
}

namespace {

constexpr char kObjectsPath[] = "/org/a11y/atspi/accessible";  // where the bridge serves every object
constexpr char kText[] = "org.a11y.atspi.Text";
constexpr char kEditableText[] = "org.a11y.atspi.EditableText";
constexpr char kTable[] = "org.a11y.atspi.Table";

// The arguments each request of the text and table interfaces takes (its
// D-Bus signature).
const QHash<QString, QString>& signatures() {
  static const QHash<QString, QString> all = {
      {QStringLiteral("Text.GetStringAtOffset"), QStringLiteral("iu")},
      {QStringLiteral("Text.GetText"), QStringLiteral("ii")},
      {QStringLiteral("Text.SetCaretOffset"), QStringLiteral("i")},
      {QStringLiteral("Text.GetTextBeforeOffset"), QStringLiteral("iu")},
      {QStringLiteral("Text.GetTextAtOffset"), QStringLiteral("iu")},
      {QStringLiteral("Text.GetTextAfterOffset"), QStringLiteral("iu")},
      {QStringLiteral("Text.GetCharacterAtOffset"), QStringLiteral("i")},
      {QStringLiteral("Text.GetAttributeValue"), QStringLiteral("is")},
      {QStringLiteral("Text.GetAttributes"), QStringLiteral("i")},
      {QStringLiteral("Text.GetAttributeRun"), QStringLiteral("ib")},
      {QStringLiteral("Text.GetCharacterExtents"), QStringLiteral("iu")},
      {QStringLiteral("Text.GetOffsetAtPoint"), QStringLiteral("iiu")},
      {QStringLiteral("Text.GetSelection"), QStringLiteral("i")},
      {QStringLiteral("Text.AddSelection"), QStringLiteral("ii")},
      {QStringLiteral("Text.RemoveSelection"), QStringLiteral("i")},
      {QStringLiteral("Text.SetSelection"), QStringLiteral("iii")},
      {QStringLiteral("Text.GetRangeExtents"), QStringLiteral("iiu")},
      {QStringLiteral("Text.GetBoundedRanges"), QStringLiteral("iiiiuuu")},
      {QStringLiteral("Text.ScrollSubstringTo"), QStringLiteral("iiu")},
      {QStringLiteral("Text.ScrollSubstringToPoint"), QStringLiteral("iiuii")},
      {QStringLiteral("EditableText.SetTextContents"), QStringLiteral("s")},
      {QStringLiteral("EditableText.InsertText"), QStringLiteral("isi")},
      {QStringLiteral("EditableText.CopyText"), QStringLiteral("ii")},
      {QStringLiteral("EditableText.CutText"), QStringLiteral("ii")},
      {QStringLiteral("EditableText.DeleteText"), QStringLiteral("ii")},
      {QStringLiteral("EditableText.PasteText"), QStringLiteral("i")},
      {QStringLiteral("Table.GetAccessibleAt"), QStringLiteral("ii")},
      {QStringLiteral("Table.GetIndexAt"), QStringLiteral("ii")},
      {QStringLiteral("Table.GetRowAtIndex"), QStringLiteral("i")},
      {QStringLiteral("Table.GetColumnAtIndex"), QStringLiteral("i")},
      {QStringLiteral("Table.GetRowDescription"), QStringLiteral("i")},
      {QStringLiteral("Table.GetColumnDescription"), QStringLiteral("i")},
      {QStringLiteral("Table.GetRowExtentAt"), QStringLiteral("ii")},
      {QStringLiteral("Table.GetColumnExtentAt"), QStringLiteral("ii")},
      {QStringLiteral("Table.GetRowHeader"), QStringLiteral("i")},
      {QStringLiteral("Table.GetColumnHeader"), QStringLiteral("i")},
      {QStringLiteral("Table.GetRowColumnExtentsAtIndex"), QStringLiteral("i")},
      {QStringLiteral("Table.IsRowSelected"), QStringLiteral("i")},
      {QStringLiteral("Table.IsColumnSelected"), QStringLiteral("i")},
      {QStringLiteral("Table.IsSelected"), QStringLiteral("ii")},
      {QStringLiteral("Table.AddRowSelection"), QStringLiteral("i")},
      {QStringLiteral("Table.AddColumnSelection"), QStringLiteral("i")},
      {QStringLiteral("Table.RemoveRowSelection"), QStringLiteral("i")},
      {QStringLiteral("Table.RemoveColumnSelection"), QStringLiteral("i")},
  };
  return all;
}

// The first `length` characters of `text`; all of it for a length that is
// negative or reaches past its end.
QString leadingCharacters(const QString& text, int length) {
  const qsizetype n = text.size();
  if (length < 0 || length >= n) return text;
  qsizetype units = 0;
  for (int taken = 0; taken < length && units < n; ++taken)
    units += text[units].isHighSurrogate() && units + 1 < n && text[units + 1].isLowSurrogate() ? 2 : 1;
  return text.left(units);
}

class RequestGuard : public QDBusVirtualObject {
 public:
  explicit RequestGuard(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const bool text = message.interface() == QLatin1String(kText);
    const bool editable = message.interface() == QLatin1String(kEditableText);
    const bool table = message.interface() == QLatin1String(kTable);
    if (!text && !editable && !table) return forward(message, connection);
    const QString expected =
        signatures().value(message.interface().section(QLatin1Char('.'), -1) + QLatin1Char('.') + message.member());
    if (!expected.isNull() && message.signature() != expected) {
      connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                               QStringLiteral("%1 takes (%2)").arg(message.member(), expected)));
      return true;
    }
    QAccessibleInterface* i = interfaceAt(message.path());
    if (editable) return edit(i, message, connection);
    if (table) return cell(i, message, connection);
    QAccessibleTextInterface* t = i ? i->textInterface() : nullptr;
    if (!t) return forward(message, connection);
    const QVariantList a = message.arguments();
    if (message.member() == QLatin1String("GetCharacterAtOffset")) {
      int start = 0, end = 0;
      const QList<uint> character = t->textAtOffset(a[0].toInt(), QAccessible::CharBoundary, &start, &end).toUcs4();
      connection.send(message.createReply(static_cast<int>(character.value(0))));
      return true;
    }
    if (message.member() == QLatin1String("GetBoundedRanges")) {
      connection.send(message.createReply(QVariant::fromValue(QList<BusTextRange>())));
      return true;
    }
    if (message.member() == QLatin1String("GetRangeExtents")) {
      // The bridge unites the extents of every offset from the start to the
      // end: only those of the text.
      const int n = t->characterCount();
      const int start = std::clamp(a[0].toInt(), 0, n);
      const int end = a[1].toInt() < 0 || a[1].toInt() > n ? n : a[1].toInt();
      QDBusMessage kept = message;
      kept.setArguments({start, end, a[2]});
      return forward(kept, connection);
    }
    return forward(message, connection);
  }

 private:
  static QAccessibleInterface* interfaceAt(const QString& path) {
    bool isId = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&isId);
    QAccessibleInterface* i = isId ? QAccessible::accessibleInterface(id) : nullptr;
    return i && i->isValid() ? i : nullptr;
  }

  bool forward(const QDBusMessage& message, const QDBusConnection& connection) {
    return bridge_ && bridge_->handleMessage(message, connection);
  }

  // An edit: refused where the object offers no editing now; an insert puts
  // in the text sent, cut to the length sent, through the object's own
  // editing (a box types it as a paste).
  bool edit(QAccessibleInterface* i, const QDBusMessage& message, const QDBusConnection& connection) {
    static const QStringList edits = {QStringLiteral("SetTextContents"), QStringLiteral("InsertText"),
                                      QStringLiteral("DeleteText"), QStringLiteral("CutText"),
                                      QStringLiteral("PasteText")};
    if (!edits.contains(message.member())) return forward(message, connection);
    QAccessibleEditableTextInterface* e = i ? i->editableTextInterface() : nullptr;
    if (!e) {
      connection.send(message.createReply(false));
      return true;
    }
    if (message.member() != QLatin1String("InsertText")) return forward(message, connection);
    const QVariantList a = message.arguments();
    e->insertText(a[0].toInt(), leadingCharacters(a[1].toString(), a[2].toInt()));
    connection.send(message.createReply(true));
    return true;
  }

  // A request about one cell of a table: answered as none where the table
  // has no such cell.
  bool cell(QAccessibleInterface* i, const QDBusMessage& message, const QDBusConnection& connection) {
    QAccessibleTableInterface* t = i ? i->tableInterface() : nullptr;
    if (!t) return forward(message, connection);
    const QVariantList a = message.arguments();
    const QString& m = message.member();
    int row = 0, column = 0;
    if (m == QLatin1String("IsSelected") || m == QLatin1String("GetRowExtentAt") ||
        m == QLatin1String("GetColumnExtentAt")) {
      row = a[0].toInt();
      column = a[1].toInt();
    } else if (m == QLatin1String("GetRowHeader")) {
      row = a[0].toInt();
    } else if (m == QLatin1String("GetRowColumnExtentsAtIndex") && t->columnCount() > 0) {
      row = a[0].toInt() / t->columnCount();
      column = a[0].toInt() % t->columnCount();
    } else {
      return forward(message, connection);
    }
    QAccessibleInterface* c = t->cellAt(row, column);
    if (c && c->tableCellInterface()) return forward(message, connection);
    if (m == QLatin1String("GetRowColumnExtentsAtIndex"))  // found, row, column, their extents, selected
      connection.send(message.createReply(QVariantList{false, -1, -1, -1, -1, false}));
    else
      connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                               QStringLiteral("no cell at row %1, column %2").arg(row).arg(column)));
    return true;
  }

  QPointer<QDBusVirtualObject> bridge_;
};

QPointer<RequestGuard> g_guard;

}  // namespace

void guardEditRequests() {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(QStringLiteral("a11y"));
  if (!bus.isConnected()) return;
  QObject* serving = bus.objectRegisteredAt(QLatin1String(kObjectsPath));
  if (!serving || serving == g_guard) return;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(serving);
  if (!bridge) return;
  qDBusRegisterMetaType<BusTextRange>();
  qDBusRegisterMetaType<QList<BusTextRange>>();
  bus.unregisterObject(QLatin1String(kObjectsPath), QDBusConnection::UnregisterNode);
  delete g_guard.data();
  g_guard = new RequestGuard(bridge);
  if (!bus.registerVirtualObject(QLatin1String(kObjectsPath), g_guard, QDBusConnection::SubPath))
    bus.registerVirtualObject(QLatin1String(kObjectsPath), bridge, QDBusConnection::SubPath);
}

}  // namespace ui::detail
