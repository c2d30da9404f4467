#pragma once
// The roads a text takes into a one-line box other than key presses: an input
// method's commit (a compose key, a character picker), a paste (Ctrl+V), a
// drag from another program dropped on the box, and an assistive tool's
// set-text. Each replaces the box's whole text, as a person who selects it
// all first does, except a drop, which goes in where it lands.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <string>

namespace roads {

enum class Road { InputMethod, Paste, Drop, Tool };
inline constexpr Road kAll[] = {Road::InputMethod, Road::Paste, Road::Drop, Road::Tool};

inline std::string name(Road road) {
  switch (road) {
    case Road::InputMethod: return "an input method";
    case Road::Paste: return "a paste";
    case Road::Drop: return "a drop";
    case Road::Tool: return "a tool";
  }
  return {};
}

// A drag from another program that ends over `target` at `at`: it enters,
// moves and drops. Whether the drop was accepted (a drag that moves text
// deletes it at its source only then).
inline bool drop(QWidget& target, const QString& text, QPoint at) {
  QMimeData mime;
  mime.setText(text);
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &move);
  QDropEvent dropped(QPointF(at), actions, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &dropped);
  return dropped.isAccepted();
}

// The point of `box` past the end of its text (a drop there goes in last).
inline QPoint end(const QLineEdit& box) { return QPoint(box.width() - 3, box.height() / 2); }

// `text` given to `box` by `road`; a drop on an emptied box.
inline void give(QLineEdit& box, Road road, const QString& text) {
  box.setFocus();
  box.selectAll();
  switch (road) {
    case Road::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(&box, &commit);
      break;
    }
    case Road::Paste:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      break;
    case Road::Drop:
      box.clear();
      drop(box, text, end(box));
      break;
    case Road::Tool:
      QAccessible::queryAccessibleInterface(&box)->setText(QAccessible::Value, text);
      break;
  }
}

}  // namespace roads
