// A tool's requests that take offsets, lengths and ranges of a box's text,
// sent on the accessibility bus as any program of the desktop may send them
// (part of a11y_under_x: app_a11y_bus_test starts an X server and the bus and
// runs it there). Whatever the numbers, each request is answered at once, the
// box holds only what was sent, and no answer carries a character the box
// does not show.
#include "a11y_bus.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "whole_program.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace {

using a11ybus::BusListener;
using a11ybus::kPatience;

// Longer than any answer takes, even on a busy machine; far shorter than the
// bridge's own pad of INT_MAX characters took.
constexpr int kAnswerBound = 5000;  // ms

// Every text and number an answer carries, however nested.
void collect(const QVariant& v, QStringList& texts, QList<qlonglong>& numbers) {
  if (v.userType() == qMetaTypeId<QDBusVariant>())
    return collect(v.value<QDBusVariant>().variant(), texts, numbers);
  if (v.userType() == qMetaTypeId<QDBusArgument>()) {
    const QDBusArgument arg = v.value<QDBusArgument>();
    switch (arg.currentType()) {
      case QDBusArgument::StructureType:
        arg.beginStructure();
        while (!arg.atEnd()) collect(arg.asVariant(), texts, numbers);
        arg.endStructure();
        return;
      case QDBusArgument::ArrayType:
        arg.beginArray();
        while (!arg.atEnd()) collect(arg.asVariant(), texts, numbers);
        arg.endArray();
        return;
      case QDBusArgument::MapType:
        arg.beginMap();
        while (!arg.atEnd()) {
          arg.beginMapEntry();
          collect(arg.asVariant(), texts, numbers);
          collect(arg.asVariant(), texts, numbers);
          arg.endMapEntry();
        }
        arg.endMap();
        return;
      default: return;
    }
  }
  if (v.userType() == QMetaType::QString) texts << v.toString();
  else if (v.canConvert<qlonglong>() && v.userType() != QMetaType::Bool) numbers << v.toLongLong();
}

bool onlyOf(const QString& text, const QString& allowed) {
  for (const QChar c : text)
    if (!allowed.contains(c)) return false;
  return true;
}

class TextRequests : public WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    tool = std::make_unique<BusListener>();
    ASSERT_TRUE(tool->ready()) << "the program's events do not reach the accessibility bus";
    ASSERT_TRUE(startAtTheHomeWindow());
    corner = &forms::get<frmTeacherCorner>();
    corner->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == corner; }, kPatience));
  }
  void TearDown() override {
    if (corner) QTest::mouseClick(&corner->cmdCancel, Qt::LeftButton);
    tool.reset();
    WholeProgram::TearDown();
  }

  struct Answer {
    bool inTime = false;  // a reply or an error, within the bound
    bool error = false;
    QVariantList values;
  };
  Answer send(QWidget& box, const char* interface, const char* method, const QVariantList& args) {
    QElapsedTimer took;
    took.start();
    bool answered = false;
    Answer a;
    a.values = tool->call(BusListener::pathOf(&box), QStringLiteral("org.a11y.atspi.") + QLatin1String(interface),
                          QString::fromLatin1(method), args, &answered, kAnswerBound);
    a.inTime = took.elapsed() < kAnswerBound;
    a.error = !answered;
    return a;
  }

  std::unique_ptr<BusListener> tool;
  frmTeacherCorner* corner = nullptr;
};

}  // namespace

// An insert puts in the characters sent, as many as the length asks for and
// never more: a length beyond the text, negative or past the box's limit
// adds nothing; a position outside the text (negative, past its end) puts
// it at the end, over nothing of the box.
TEST_F(TextRequests, AnInsertPutsInOnlyTheTextSent) {
  TextBox& box = corner->txtFields(0);
  box.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &box; }, kPatience));
  const QString face = QString::fromUcs4(U"\U0001F600");
  struct Row {
    const char* what;
    QString before;
    int position;
    QString text;
    int length;
    QString after;
    int maxLength = 32767;
  };
  const Row rows[] = {
      {.what = "nothing sent, 24 asked", .before = "", .position = 0, .text = "", .length = 24, .after = ""},
      {.what = "one sent, 3 asked", .before = "xy", .position = 1, .text = "a", .length = 3, .after = "xay"},
      {.what = "a shorter length", .before = "xy", .position = 1, .text = "abc", .length = 2, .after = "xaby"},
      {.what = "length 0", .before = "xy", .position = 1, .text = "abc", .length = 0, .after = "xy"},
      {.what = "length -1", .before = "xy", .position = 1, .text = "abc", .length = -1, .after = "xabcy"},
      {.what = "INT_MIN", .before = "xy", .position = 1, .text = "abc", .length = INT_MIN, .after = "xabcy"},
      {.what = "INT_MAX", .before = "xy", .position = 1, .text = "abc", .length = INT_MAX, .after = "xabcy"},
      {.what = "INT_MAX into nothing", .before = "", .position = 0, .text = "", .length = INT_MAX, .after = ""},
      {.what = "past the end", .before = "xy", .position = INT_MAX, .text = "ab", .length = 2, .after = "xyab"},
      {.what = "before the start", .before = "xy", .position = INT_MIN, .text = "ab", .length = 2, .after = "xyab"},
      {.what = "at -1", .before = "xy", .position = -1, .text = "ab", .length = 2, .after = "xyab"},
      {.what = "a character of two units", .before = "xy", .position = 1, .text = face + "b", .length = 1,
       .after = "x" + face + "y"},
      {.what = "past the box's limit", .before = "xy", .position = 2, .text = "abcdef", .length = INT_MAX,
       .after = "xyabc", .maxLength = 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    box.setMaxLength(row.maxLength);
    box.setText(row.before);
    const Answer a = send(box, "EditableText", "InsertText", {row.position, row.text, row.length});
    EXPECT_TRUE(a.inTime);
    EXPECT_FALSE(a.error);
    EXPECT_TRUE(a.values.value(0).toBool());
    EXPECT_EQ(box.text(), row.after);
  }
  box.setMaxLength(32767);
}

// Every request that takes an offset, a length or a range, with offsets in
// the text, at its end, far beyond it, negative and the largest integers, on
// a box ("Zoë") and, for what is read, a password box; the extents of a
// label's ranges too: each is answered within the bound (an
// error for a request the bridge does not offer), the box then holds only
// characters it held or was sent, and no answer (nor what a cut or a copy
// puts on the clipboard) carries a character the box does not show.
TEST_F(TextRequests, EveryOffsetAndRangeStaysInTheText) {
  const int offsets[] = {INT_MIN, -1, 0, 2, 3, 4, INT_MAX};  // the text's end is 3
  using Args = std::function<QVariantList(int, int)>;
  struct Request {
    const char* interface;
    const char* method;
    Args args;
    bool range = false;  // takes a start and an end
  };
  auto one = [](QVariantList rest = {}) {
    return Args([rest](int a, int) { return QVariantList{a} + rest; });
  };
  auto two = [](QVariantList rest = {}) {
    return Args([rest](int a, int b) { return QVariantList{a, b} + rest; });
  };
  std::vector<Request> requests;
  for (uint boundary = 0; boundary <= 6; ++boundary)
    for (const char* m : {"GetTextBeforeOffset", "GetTextAtOffset", "GetTextAfterOffset"})
      requests.push_back({"Text", m, one({boundary})});
  for (uint granularity = 0; granularity <= 4; ++granularity)
    requests.push_back({"Text", "GetStringAtOffset", one({granularity})});
  for (uint coords = 0; coords <= 2; ++coords) {
    requests.push_back({"Text", "GetCharacterExtents", one({coords})});
    requests.push_back({"Text", "GetRangeExtents", two({coords}), true});
  }
  requests.push_back({"Text", "ScrollSubstringTo", two({0u}), true});
  requests.push_back({"Text", "GetText", two(), true});
  requests.push_back({"Text", "GetCharacterAtOffset", one()});
  requests.push_back({"Text", "GetAttributes", one()});
  requests.push_back({"Text", "GetAttributeRun", one({true})});
  requests.push_back({"Text", "GetAttributeValue", one({QStringLiteral("weight")})});
  requests.push_back({"Text", "GetOffsetAtPoint", one({INT_MAX, 0u})});
  requests.push_back({"Text", "GetBoundedRanges", one({0, INT_MAX, INT_MAX, 0u, 0u, 0u})});
  requests.push_back({"Text", "GetSelection", one()});
  requests.push_back({"Text", "AddSelection", two(), true});
  requests.push_back({"Text", "SetSelection", Args([](int a, int b) { return QVariantList{0, a, b}; }), true});
  requests.push_back({"Text", "RemoveSelection", one()});
  requests.push_back({"Text", "SetCaretOffset", one()});
  requests.push_back({"EditableText", "CopyText", two(), true});
  requests.push_back({"EditableText", "CutText", two(), true});
  requests.push_back({"EditableText", "DeleteText", two(), true});
  requests.push_back({"EditableText", "PasteText", one()});
  requests.push_back({"EditableText", "InsertText", one({QString(), INT_MAX})});
  requests.push_back({"EditableText", "InsertText", one({QStringLiteral("k"), INT_MAX})});

  const QString pasted = QStringLiteral("P");
  struct Box {
    const char* what;
    TextBox* box;
    QString text;
    QString shown;
  };
  const Box boxes[] = {{"a box", &corner->txtFields(0), QStringLiteral("Zoë"), QStringLiteral("Zoë")},
                       {"a password box", &corner->txtFields(3), QStringLiteral("S3ë"), QStringLiteral("***")}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.what);
    b.box->setEnabled(true);  // the password boxes open only on some rows
    b.box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == b.box; }, kPatience));
    const QRect onScreen(b.box->mapToGlobal(QPoint(0, 0)), b.box->size());
    for (const Request& r : requests) {
      // A password box reads as a box does; its edits are a box's.
      if (b.shown != b.text && QLatin1String(r.interface) == QLatin1String("EditableText")) continue;
      for (int start : offsets) {
        for (int end : offsets) {
          if (!r.range && end != offsets[0]) break;
          const QVariantList args = r.args(start, end);
          SCOPED_TRACE(testing::Message() << r.method << " " << start << ", " << end);
          b.box->setText(b.text);
          const bool edit = QLatin1String(r.interface) == QLatin1String("EditableText");
          if (edit) QGuiApplication::clipboard()->setText(pasted);
          const Answer a = send(*b.box, r.interface, r.method, args);
          ASSERT_TRUE(a.inTime) << "no answer within " << kAnswerBound << " ms";
          // What the box holds: its own characters, what was pasted, and the k sent.
          EXPECT_TRUE(onlyOf(b.box->text(), b.text + pasted + QLatin1Char('k'))) << b.box->text().toStdString();
          EXPECT_LE(b.box->text().size(), b.text.size() + 1);
          QStringList texts;
          QList<qlonglong> numbers;
          for (const QVariant& v : a.values) collect(v, texts, numbers);
          if (a.error) continue;
          for (const QString& t : texts)
            EXPECT_TRUE(onlyOf(t, b.shown) || QLatin1String(r.method) == QLatin1String("GetAttributeRun"))
                << '"' << t.toStdString() << '"';
          if (edit) {
            const QString clip = QGuiApplication::clipboard()->text();
            EXPECT_TRUE(clip == pasted || onlyOf(clip, b.shown)) << clip.toStdString();
          }
          if (QLatin1String(r.method) == QLatin1String("GetCharacterAtOffset")) {
            const qlonglong c = numbers.value(0);
            EXPECT_TRUE(c == 0 || b.shown.toUcs4().contains(static_cast<uint>(c))) << c;
          }
          // Extents on the screen lie on the box, or are none.
          const bool extents = QLatin1String(r.method).endsWith(QLatin1String("Extents"));
          if (extents && numbers.size() == 4 && args.last().toUInt() == 0u) {
            const QRect at(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
                           static_cast<int>(numbers[3]));
            EXPECT_TRUE(at.isEmpty() || onScreen.contains(at)) << at.x() << ',' << at.y() << ' ' << at.width() << 'x'
                                                                << at.height();
          }
        }
      }
    }
  }
  // A label's text, read and never edited: the extents of its ranges.
  Label& label = corner->lblFields(0);
  for (int start : offsets) {
    for (int end : offsets) {
      SCOPED_TRACE(testing::Message() << "a label's GetRangeExtents " << start << ", " << end);
      EXPECT_TRUE(send(label, "Text", "GetRangeExtents", {start, end, 0u}).inTime);
    }
  }
}

// A request short of its arguments, or with others than it takes, is an
// error; the program goes on answering.
TEST_F(TextRequests, ARequestWithoutItsArgumentsIsAnError) {
  TextBox& box = corner->txtFields(0);
  box.setText(QStringLiteral("xy"));
  struct Row {
    const char* interface;
    const char* method;
    QVariantList args;
  };
  const Row rows[] = {
      {"Text", "GetText", {}},
      {"Text", "GetText", {0}},
      {"Text", "GetTextAtOffset", {0}},
      {"Text", "GetRangeExtents", {0, 1}},
      {"Text", "GetCharacterAtOffset", {}},
      {"Text", "SetSelection", {0, 1}},
      {"Text", "GetBoundedRanges", {0, 0, 10, 10}},
      {"EditableText", "InsertText", {0, QStringLiteral("a")}},
      {"EditableText", "InsertText", {0, 1, 1}},
      {"EditableText", "DeleteText", {0}},
      {"EditableText", "SetTextContents", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.method << " with " << row.args.size() << " arguments");
    const Answer a = send(box, row.interface, row.method, row.args);
    EXPECT_TRUE(a.inTime);
    EXPECT_TRUE(a.error);
    EXPECT_EQ(box.text(), QStringLiteral("xy"));
  }
  const Answer a = send(box, "Text", "GetText", {0, -1});
  EXPECT_FALSE(a.error);
  EXPECT_EQ(a.values.value(0).toString(), QStringLiteral("xy"));
}

// A table's cells asked for by row and column (or index) beyond the table,
// negative and the largest integers: no such cell, said at once; the cells
// there still answer.
TEST_F(TextRequests, ACellThatIsNotThereIsNone) {
  QStandardItemModel model(2, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c)));
  QTableView view;
  view.setModel(&model);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const int outside[] = {INT_MIN, -1, 2, INT_MAX};
  for (int n : outside) {
    struct Row {
      const char* method;
      QVariantList args;
    };
    const Row rows[] = {{"IsSelected", {n, 0}},         {"IsSelected", {0, n}},      {"GetRowExtentAt", {n, 1}},
                        {"GetColumnExtentAt", {1, n}},  {"GetRowHeader", {n}},       {"GetColumnHeader", {n}},
                        {"GetRowColumnExtentsAtIndex", {n == 2 ? 4 : n}},        {"GetAccessibleAt", {n, n}},
                        {"GetIndexAt", {n, 0}},         {"GetRowAtIndex", {n}},      {"GetColumnAtIndex", {n}},
                        {"GetRowDescription", {n}},     {"IsRowSelected", {n}},      {"AddRowSelection", {n}}};
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << row.method << " " << n);
      const Answer a = send(view, "Table", row.method, row.args);
      ASSERT_TRUE(a.inTime) << "no answer within " << kAnswerBound << " ms";
      if (QLatin1String(row.method) == QLatin1String("GetRowColumnExtentsAtIndex")) {
        EXPECT_FALSE(a.error);
        EXPECT_FALSE(a.values.value(0).toBool()) << "a cell found";
      }
    }
  }
  const Answer extent = send(view, "Table", "GetRowExtentAt", {1, 1});
  EXPECT_FALSE(extent.error);
  EXPECT_EQ(extent.values.value(0).toInt(), 1);
  const Answer at = send(view, "Table", "GetRowColumnExtentsAtIndex", {3});
  EXPECT_TRUE(at.values.value(0).toBool());
  EXPECT_EQ(at.values.value(1).toInt(), 1);
  EXPECT_EQ(at.values.value(2).toInt(), 1);
}
