// Every text assistive tools can read answers the character, word, sentence,
// line and paragraph at, before and after any offset at once, the end of the
// text and an empty text included (Qt's own search never returns for a word
// at the end of a text), and the answers are the text's own pieces.
#include "report/viewer.h"
#include "ui/accessible.h"
#include "ui/accessible_text.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Ends the test program with a message when what it guards has not returned
// within a few seconds: a request that never returns would otherwise hold the
// run until ctest gives up on it, and one that works key by key (a minute for
// a long text) is as much a fault. What a call costs is measured in bench/ui.
class ReturnsAtOnce {
 public:
  static constexpr std::chrono::seconds kBound{5};

  explicit ReturnsAtOnce(std::string what) : what_(std::move(what)), watch_([this] {
    std::unique_lock lock(m_);
    if (!done_cv_.wait_for(lock, kBound, [this] { return done_; })) {
      std::fprintf(stderr, "no answer within %lld s from: %s\n", static_cast<long long>(kBound.count()), what_.c_str());
      std::_Exit(1);
    }
  }) {}
  ~ReturnsAtOnce() {
    {
      std::lock_guard lock(m_);
      done_ = true;
    }
    done_cv_.notify_all();
    watch_.join();
  }

 private:
  std::string what_;
  std::mutex m_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread watch_;
};

QAccessibleInterface* iface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

const char* boundaryName(QAccessible::TextBoundaryType b) {
  switch (b) {
    case QAccessible::CharBoundary: return "character";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::NoBoundary: return "none";
  }
  return "?";
}

// A window holding one control of every kind that shows a text, each made to
// show `text`.
struct EveryTextKind {
  Form form;
  TextBox box{&form};
  TextBox password{&form};
  QLineEdit plain{&form};  // the toolkit's own (the login and input dialogs)
  Label label{&form};
  QLabel qlabel{&form};
  QSpinBox spin{&form};
  ComboBox combo{&form};
  QListView list{&form};
  QStringListModel listModel;
  QTableView table{&form};
  QStandardItemModel tableModel{1, 1};

  explicit EveryTextKind(const QString& text) {
    box.setText(text);
    password.setPasswordChar(QLatin1Char('*'));
    password.setText(text);
    plain.setText(text);
    label.setCaption(text);
    qlabel.setText(text);
    spin.setSpecialValueText(text);  // shown at the minimum, which it stands on
    combo.AddItem(text);
    listModel.setStringList({text});
    list.setModel(&listModel);
    tableModel.setItem(0, 0, new QStandardItem(text));
    table.setModel(&tableModel);
    form.show();
  }

  struct Kind {
    const char* name;
    QAccessibleTextInterface* text;
    QString reads;  // what assistive tools read of it
  };
  // Each kind with the text assistive tools read from it.
  std::vector<Kind> kinds(const QString& text) {
    return {
        {"text box", iface(&box)->textInterface(), text},
        {"password box", iface(&password)->textInterface(), QString(text.size(), QLatin1Char('*'))},
        {"the toolkit's text box", iface(&plain)->textInterface(), text},
        {"label", iface(&label)->textInterface(), text},
        {"the toolkit's label", iface(&qlabel)->textInterface(), text},
        // An empty special text shows the value itself.
        {"spin box", iface(&spin)->textInterface(), text.isEmpty() ? QStringLiteral("0") : text},
        {"drop-down list item", iface(combo.view())->child(0)->textInterface(), text},
        {"list item", iface(&list)->child(0)->textInterface(), text},
        {"table cell", iface(&table)->tableInterface()->cellAt(0, 0)->textInterface(), text},
    };
  }
};

TEST(AccessibleTextBoundaries, EveryKindAnswersEveryBoundaryAtEveryOffsetAtOnce) {
  const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                      QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                      QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
  for (const QString& text : {QString(), QStringLiteral("abc")}) {
    EveryTextKind w(text);
    for (const auto& [kind, t, reads] : w.kinds(text)) {
      SCOPED_TRACE(std::string(kind) + " showing \"" + text.toStdString() + "\"");
      ASSERT_NE(t, nullptr);
      const int n = t->characterCount();
      const QString read = t->text(0, n);
      EXPECT_EQ(read, reads);
      ASSERT_EQ(n, reads.size());
      for (const auto b : boundaries) {
        for (const int offset : {0, n / 2, n, n + 1, -1}) {
          SCOPED_TRACE(std::string(boundaryName(b)) + " at offset " + std::to_string(offset));
          const std::string what = std::string(kind) + ", " + boundaryName(b) + ", offset " + std::to_string(offset);
          int start = -2, end = -2;
          using Ask = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
          for (const Ask ask : {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
                                &QAccessibleTextInterface::textAfterOffset}) {
            QString piece;
            {
              const ReturnsAtOnce guard(what);
              piece = (t->*ask)(offset, b, &start, &end);
            }
            if (offset > n) {
              EXPECT_EQ(start, -1);
              EXPECT_EQ(end, -1);
              EXPECT_TRUE(piece.isEmpty());
              continue;
            }
            ASSERT_GE(start, 0);
            ASSERT_LE(start, end);
            ASSERT_LE(end, n);
            EXPECT_EQ(piece, read.mid(start, end - start));
          }
          // The word a caret at the end of the text stands in is the last one.
          if (b == QAccessible::WordBoundary && (offset == n || offset == -1) && n > 0) {
            EXPECT_EQ(t->textAtOffset(offset, b, &start, &end), read);
          }
        }
      }
    }
  }
}

// The pieces themselves, on a text of two sentences over two lines: a word
// takes the spaces after it, a sentence its spaces, a line its line break;
// before the first and after the last piece there is nothing.
TEST(AccessibleTextBoundaries, PiecesOfAText) {
  const QString text = QStringLiteral("Set the 1 1/2.\nOk now");
  struct Case {
    accessibletext::Side side;
    int offset;
    QAccessible::TextBoundaryType boundary;
    const char* piece;
    int start, end;
  };
  using S = accessibletext::Side;
  const Case cases[] = {
      {S::At, 0, QAccessible::CharBoundary, "S", 0, 1},
      {S::At, 21, QAccessible::CharBoundary, "", 21, 21},
      {S::Before, 21, QAccessible::CharBoundary, "w", 20, 21},
      {S::After, 20, QAccessible::CharBoundary, "", 21, 21},
      {S::At, 1, QAccessible::WordBoundary, "Set ", 0, 4},
      {S::At, 3, QAccessible::WordBoundary, "Set ", 0, 4},
      {S::After, 1, QAccessible::WordBoundary, "the ", 4, 8},
      {S::Before, 1, QAccessible::WordBoundary, "", 0, 0},
      {S::At, 21, QAccessible::WordBoundary, "now", 18, 21},
      {S::Before, 21, QAccessible::WordBoundary, "Ok ", 15, 18},
      {S::After, 21, QAccessible::WordBoundary, "", 21, 21},
      {S::At, 2, QAccessible::SentenceBoundary, "Set the 1 1/2.\n", 0, 15},
      {S::After, 2, QAccessible::SentenceBoundary, "Ok now", 15, 21},
      {S::At, 16, QAccessible::LineBoundary, "Ok now", 15, 21},
      {S::Before, 16, QAccessible::LineBoundary, "Set the 1 1/2.\n", 0, 15},
      {S::At, 16, QAccessible::NoBoundary, "Set the 1 1/2.\nOk now", 0, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(boundaryName(c.boundary)) + " " + std::to_string(static_cast<int>(c.side)) + " offset " +
                 std::to_string(c.offset));
    int start = -2, end = -2;
    EXPECT_EQ(accessibletext::item(text, c.offset, c.boundary, c.side, &start, &end), QString::fromUtf8(c.piece));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

// The boxes a tool types into: a text box, one whose window lets only digits
// through (a KeyPress filter), a spin box and the report's page box (digits,
// by its validator), each holding "12" and limited to `limit` characters
// (0: the toolkit's own limit).
struct TypedBoxes {
  Form form;
  TextBox name{&form};
  TextBox digits{&form};
  QSpinBox spin{&form};
  report::ReportViewer viewer{&form};

  explicit TypedBoxes(int limit) {
    QObject::connect(&digits, &TextBox::KeyPress, [](int& key) {
      if (key < '0' || key > '9') key = 0;
    });
    spin.setRange(0, 1000000);
    viewer.pageBox.setEnabled(true);  // as a report of more than one page has it
    form.show();
    for (const auto& b : boxes()) {
      if (limit > 0) b.edit->setMaxLength(limit);
      b.edit->setText(QStringLiteral("12"));
    }
  }
  struct Box {
    const char* name;
    QWidget* control;  // what the tool and the keys reach
    QLineEdit* edit;   // where the text stands
  };
  std::vector<Box> boxes() {
    return {{"text box", &name, &name},
            {"digits-only text box", &digits, &digits},
            {"spin box", &spin, spin.findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"))},
            {"page box", &viewer.pageBox, &viewer.pageBox}};
  }
};

// Text a tool sets goes in at the cost of a paste, however long, and leaves
// the box as the same keys typed would: cut at the length limit, without the
// keys the window's filter or the box's validator refuses.
TEST(AccessibleTextTyping, TextSetByAToolLeavesTheBoxAsTypedKeysWouldAtOnce) {
  constexpr int kLimit = 8;
  const QString zeros = QStringLiteral("0");
  // The last ones longer than the limit with refused keys among them: what is
  // refused is dropped first, the rest cut to the limit, as typed keys go.
  const QString texts[] = {zeros.repeated(kLimit - 3), zeros.repeated(kLimit - 2), zeros.repeated(kLimit - 1),
                           QStringLiteral("1a2b3"), QStringLiteral("x-y"), QStringLiteral("9 9"),
                           QStringLiteral("a1b2c3d4e5f6"), QStringLiteral("x1x2x3x4x5x6x7x8x9")};
  for (const QString& text : texts) {
    for (const bool replacing : {true, false}) {  // the whole text set, or typed in after "1"
      TypedBoxes byTool(kLimit), byKeys(kLimit);
      const std::vector<TypedBoxes::Box> tool = byTool.boxes(), keys = byKeys.boxes();
      for (std::size_t i = 0; i < tool.size(); ++i) {
        SCOPED_TRACE(std::string(tool[i].name) + (replacing ? " set to \"" : " given \"") + text.toStdString() + "\"");
        QAccessibleInterface* box = iface(tool[i].control);
        ASSERT_TRUE(box && box->editableTextInterface());
        {
          const ReturnsAtOnce guard(tool[i].name);
          if (replacing) box->setText(QAccessible::Value, text);
          else box->editableTextInterface()->insertText(1, text);
        }
        if (replacing) keys[i].edit->selectAll();
        else keys[i].edit->setCursorPosition(1);
        QTest::keyClicks(keys[i].control, text);
        EXPECT_EQ(tool[i].edit->text(), keys[i].edit->text());
      }
    }
  }

  // Far past the limit, here the toolkit's own: the box full, and the answer at once.
  TypedBoxes w(0);
  for (const TypedBoxes::Box& b : w.boxes()) {
    SCOPED_TRACE(b.name);
    const int limit = b.edit->maxLength();
    for (const int length : {limit - 1, limit, limit + 1, 100000}) {
      SCOPED_TRACE(length);
      const ReturnsAtOnce guard(std::string(b.name) + " given " + std::to_string(length) + " zeros");
      iface(b.control)->setText(QAccessible::Value, zeros.repeated(length));
      EXPECT_EQ(b.edit->text(), zeros.repeated(std::min(length, limit)));
    }
  }
}

// What a paste or a tool puts into a one-line box holds no character typing
// never puts there: control characters (C0, DEL, C1) and line and paragraph
// separators are dropped, and the rest goes in as the same text without them
// does, and as those keys typed would (a date box takes typed keys section by
// section, a paste as a whole).
// Over a name or login box, a password box, a box whose window lets only
// digits through (a grade scale's number), a spin box, a date box and the
// report's page box: the box's text replaced by a paste (Ctrl+V, Shift+Insert,
// the box's menu's Paste) or by a tool with a text holding each kind.
TEST(AccessibleTextTyping, APasteOrAToolPutsNoControlCharacterIntoAOneLineBox) {
  const QString kinds[] = {QStringLiteral("\t"),     QStringLiteral("\n"),     QStringLiteral("\r\n"),
                           QString(QChar(0x01)),    QString(QChar(0x1B)),    QString(QChar(0x7F)),
                           QString(QChar(0x85)),    QString(QChar(0x9F)),    QString(QChar(0x2028)),
                           QString(QChar(0x2029))};
  struct Boxes : TypedBoxes {
    TextBox password{&form};
    QDateEdit date{QDate(2026, 12, 11), &form};
    Boxes() : TypedBoxes(0) {
      password.setPasswordChar(QLatin1Char('*'));
      password.setText(QStringLiteral("12"));
      date.setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
      password.show();
      date.show();
    }
    std::vector<Box> all() {
      std::vector<Box> b = boxes();
      b.push_back({"password box", &password, &password});
      b.push_back({"date box", &date, date.findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"))});
      return b;
    }
  };
  // What each box holds after "4", the character, "5x", the character, "6"
  // (a date for the date box: "01/0", the character, "2/2027"): the same as
  // after that text without the character, typed or given.
  const std::map<std::string, std::pair<QString, QString>> holds = {
      // box: {the text without the character, what the box then holds}
      {"text box", {QStringLiteral("45x6"), QStringLiteral("45x6")}},
      {"password box", {QStringLiteral("45x6"), QStringLiteral("45x6")}},
      {"digits-only text box", {QStringLiteral("45x6"), QStringLiteral("456")}},
      {"spin box", {QStringLiteral("45x6"), QStringLiteral("456")}},
      {"page box", {QStringLiteral("45x6"), QStringLiteral("456")}},
      {"date box", {QStringLiteral("01/02/2027"), QStringLiteral("01/02/2027")}},
  };
  enum class Way { Tool, PasteKey, ShiftInsert, MenuPaste };
  const std::pair<Way, const char*> ways[] = {{Way::Tool, "a tool's text"},
                                              {Way::PasteKey, "Ctrl+V"},
                                              {Way::ShiftInsert, "Shift+Insert"},
                                              {Way::MenuPaste, "the menu's Paste"}};
  for (const QString& kind : kinds) {
    for (const auto& [way, wayName] : ways) {
      Boxes given, clean, typed;
      const std::vector<TypedBoxes::Box> boxes = given.all(), cleans = clean.all(), keys = typed.all();
      ASSERT_EQ(boxes.size(), holds.size());
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const bool date = QLatin1String(boxes[i].name) == QLatin1String("date box");
        const QString text = date ? QStringLiteral("01/0") + kind + QStringLiteral("2/2027")
                                  : QStringLiteral("4") + kind + QStringLiteral("5x") + kind + QStringLiteral("6");
        const auto& [without, expected] = holds.at(boxes[i].name);
        SCOPED_TRACE(std::string(boxes[i].name) + " given " + wayName + " with U+" +
                     QString::number(kind.back().unicode(), 16).toStdString());
        const auto give = [&](const TypedBoxes::Box& box, const QString& text) {
          QWidget* control = box.control;
          QLineEdit* edit = box.edit;
          QApplication::setActiveWindow(control->window());  // a person pastes into the window in front
          control->setFocus();
          edit->selectAll();
          switch (way) {
            case Way::Tool: {
              const ReturnsAtOnce guard(box.name);
              iface(control)->setText(QAccessible::Value, text);
              break;
            }
            case Way::PasteKey:
            case Way::ShiftInsert:
              QGuiApplication::clipboard()->setText(text);
              if (way == Way::PasteKey) QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
              else QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
              break;
            case Way::MenuPaste: {
              QGuiApplication::clipboard()->setText(text);
              // The box's menu, as the menu key opens it, and its Paste chosen.
              // A spin box's menu (a date box's too) waits in a loop of its
              // own: its Paste is chosen from inside that loop.
              bool chosen = false;
              const auto choosePaste = [&chosen] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                for (QAction* a : menu->actions()) {
                  if (!chosen && a->isEnabled() && a->text().startsWith(QLatin1String("&Paste"))) {
                    a->trigger();
                    chosen = true;
                  }
                }
                menu->close();
              };
              const bool ownLoop = qobject_cast<QAbstractSpinBox*>(control) != nullptr;
              QWidget* opener = ownLoop ? control : edit;
              if (ownLoop) QMetaObject::invokeMethod(qApp, choosePaste, Qt::QueuedConnection);
              QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), opener->mapToGlobal(QPoint(2, 2)));
              QApplication::sendEvent(opener, &menuKey);
              if (!ownLoop) choosePaste();
              EXPECT_TRUE(chosen) << "no Paste to choose in the box's menu";
              break;
            }
          }
        };
        give(boxes[i], text);
        EXPECT_EQ(boxes[i].edit->text(), expected);
        // The same text without the character, given and typed.
        give(cleans[i], without);
        EXPECT_EQ(cleans[i].edit->text(), expected);
        if (date) continue;
        keys[i].control->setFocus();
        keys[i].edit->selectAll();
        QTest::keyClicks(keys[i].control, without);
        EXPECT_EQ(keys[i].edit->text(), expected);
        // A key that types a separator (the toolkit would take it) types nothing.
        if (kind.front().category() == QChar::Separator_Line || kind.front().category() == QChar::Separator_Paragraph) {
          QTest::sendKeyEvent(QTest::Click, keys[i].control, Qt::Key_unknown, kind, Qt::NoModifier);
          EXPECT_EQ(keys[i].edit->text(), expected);
        }
      }
    }
  }
}

}  // namespace
