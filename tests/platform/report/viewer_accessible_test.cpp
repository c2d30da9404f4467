// The report viewer as assistive tools meet it: the page area reads as the
// page shown (laid out as printed, a row's texts with their columns'
// headings), a turned page is said, and the toolkit's
// own controls of the viewer (the page box, the scroll bars, the zoom list's
// items) take a tool's action only where a person could act, the page box
// only the digits its keys take.
#include "report/page_area_accessible.h"
#include "report/report.h"
#include "report/viewer.h"
#include "report_rows.h"
#include "scripted_desktop.h"
#include "announcements.h"
#include "ui/desktop.h"
#include "ui/geometry.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

using report::ControlKind;
using report::SectionKind;

namespace {

report::Control text(const QString& name, const QString& caption, double left, ControlKind kind = ControlKind::Label) {
  report::Control c;
  c.name = name;
  c.kind = kind;
  c.text = caption;
  c.left = left;
  c.top = 144;
  c.width = 3000;
  c.height = 240;
  return c;
}

// A header, a page heading of two columns, rows of a number and a text, a
// page footer: 20 rows on the first page, 26 on the others.
report::Design design() {
  report::Design d;
  d.width = 10035;
  d.sections = {
      {QStringLiteral("Section4"), SectionKind::ReportHeader, 3120, {text(QStringLiteral("lblName"), QStringLiteral("Ann Lee"), 144)}},
      {QStringLiteral("Section2"), SectionKind::PageHeader, 570,
       {text(QStringLiteral("Head1"), QStringLiteral("Measurement"), 144), text(QStringLiteral("Head2"), QStringLiteral("Ruler"), 4000)}},
      {QStringLiteral("Section1"), SectionKind::Detail, 510,
       {text(QStringLiteral("txtText"), QStringLiteral("Text"), 144, ControlKind::Field),
        text(QStringLiteral("lblRuler"), QStringLiteral("English"), 4000)}},
      {QStringLiteral("Section3"), SectionKind::PageFooter, 429,
       {text(QStringLiteral("lblPage"), QStringLiteral("Page %1 of %2"), 144, ControlKind::PageNumber)}},
  };
  return d;
}

QAccessibleInterface* iface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

struct Viewer {
  report::Report r{design()};
  report::ReportViewer v;
  explicit Viewer(int rows) {
    r.setRows(std::make_shared<Rows>(rows));
    v.resize(700, 500);
    v.setReport(&r);
    v.show();
  }
  // The scroll area that shows the page.
  QScrollArea* area() { return v.findChild<QScrollArea*>(); }
  QAccessibleTextInterface* pageArea() {
    QAccessibleInterface* i = area() ? iface(area()) : nullptr;
    return i ? i->textInterface() : nullptr;
  }
};

// The rows as read: the field under its heading, the label beside it as it is.
QString rowLines(int first, int end) {
  QStringList lines;
  for (int i = first; i < end; ++i) lines << QStringLiteral("Measurement: row %1\tEnglish").arg(i);
  return lines.join(QLatin1Char('\n'));
}

TEST(ReportViewerAccessibility, ThePageAreaReadsThePageShownLaidOutAsPrinted) {
  Viewer w(30);
  QAccessibleTextInterface* t = w.pageArea();
  ASSERT_NE(t, nullptr);
  const QString first = QStringLiteral("Ann Lee\nMeasurement\tRuler\n") + rowLines(0, 20) + QStringLiteral("\nPage 1 of 2");
  EXPECT_EQ(t->text(0, t->characterCount()), first);
  int start = 0, end = 0;
  EXPECT_EQ(t->textAtOffset(10, QAccessible::LineBoundary, &start, &end), QStringLiteral("Measurement\tRuler\n"));
  EXPECT_EQ(t->textAtOffset(t->characterCount(), QAccessible::WordBoundary, &start, &end), QStringLiteral("2"));

  w.v.setPage(1);
  EXPECT_EQ(t->text(0, t->characterCount()),
            QStringLiteral("Measurement\tRuler\n") + rowLines(20, 30) + QStringLiteral("\nPage 2 of 2"));
  EXPECT_EQ(report::pageReading(w.r, 2), QString()) << "a page the report does not have";
}

// A row prints each answer under "Correct" or under "Wrong", the other
// column blank: by ear the two are told apart by the heading read with the
// text. A field under no heading keeps its cell; the printed texts stay as
// they were.
TEST(ReportViewerAccessibility, ARowSaysWhichColumnEachOfItsTextsIsIn) {
  class Answers : public report::RowSource {
   public:
    int rowCount() const override { return 3; }
    int column(const QString& name) const override {
      const QStringList columns{QStringLiteral("Correct"), QStringLiteral("Wrong"), QStringLiteral("Ruler"),
                                QStringLiteral("Note")};
      return static_cast<int>(columns.indexOf(name));
    }
    QString text(int row, int column) const override {
      if (column == 2) return QStringLiteral("English");
      if (column == 3) return row == 2 ? QStringLiteral("late") : QString();
      return (row % 2 == 0) == (column == 0) ? QStringLiteral("2 7/8 ") : QString();
    }
  };
  report::Design d;
  d.width = 10035;
  auto field = [](const char* name, const char* column, double left, double width) {
    report::Control c = text(QString::fromLatin1(name), QString::fromLatin1(column), left, ControlKind::Field);
    c.width = width;
    return c;
  };
  d.sections = {
      {QStringLiteral("Section2"), SectionKind::PageHeader, 570,
       {text(QStringLiteral("Head1"), QStringLiteral("Correct"), 144), text(QStringLiteral("Head2"), QStringLiteral("Wrong"), 3200),
        text(QStringLiteral("Head3"), QStringLiteral("Ruler"), 6300)}},
      // The wrong answer's field starts a little right of its heading; the
      // note stands under no heading.
      {QStringLiteral("Section1"), SectionKind::Detail, 510,
       {field("txtCorrect", "Correct", 144, 3000), field("txtWrong", "Wrong", 3300, 2800),
        field("txtRuler", "Ruler", 6300, 2400), field("txtNote", "Note", 8800, 1200)}},
  };
  report::Report r(d);
  r.setRows(std::make_shared<Answers>());
  EXPECT_EQ(report::pageReading(r, 0), QStringLiteral("Correct\tWrong\tRuler\n"
                                                     "Correct: 2 7/8\tRuler: English\t\n"
                                                     "Wrong: 2 7/8\tRuler: English\t\n"
                                                     "Correct: 2 7/8\tRuler: English\tlate"));
  QStringList printed;
  for (const report::PrintedText& t : r.pageTexts(0)) printed << t.text;
  EXPECT_EQ(printed.join(QLatin1Char('|')), QStringLiteral("Correct|Wrong|Ruler|"
                                                          "2 7/8 ||English||"
                                                          "|2 7/8 |English||"
                                                          "2 7/8 ||English|late"));
}

// Where the texts of printed line `line` (0-based, as read) of page `page`
// are painted on the screen: each text's box, and the line's box around them.
struct PaintedLine {
  std::vector<QRect> cells;
  QRect line;
};
PaintedLine paintedLine(Viewer& w, int page, const QString& firstText) {
  auto* view = w.v.findChild<report::PageView*>();
  const double s = w.v.zoom() / geometry::twipsPerPixel();
  PaintedLine out;
  std::vector<report::PrintedText> texts = w.r.pageTexts(page);
  const auto first = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == firstText; });
  if (first == texts.end() || !view) return out;
  for (const report::PrintedText& t : texts) {
    if (std::abs(t.box.top() - first->box.top()) > 1 || t.text.isEmpty()) continue;
    const QRect cell = QRectF(t.box.left() * s, t.box.top() * s, t.box.width() * s, t.box.height() * s)
                           .toAlignedRect()
                           .translated(view->mapToGlobal(QPoint(0, 0)));
    out.cells.push_back(cell);
    out.line = out.line.united(cell);
  }
  return out;
}

// Scrolls the page area so the row printed with `text` is shown.
void scrollToRow(Viewer& w, const QString& text) {
  QScrollArea* area = w.area();
  const double s = w.v.zoom() / geometry::twipsPerPixel();
  for (const report::PrintedText& t : w.r.pageTexts(w.v.page()))
    if (t.text == text) area->ensureVisible(0, static_cast<int>(t.box.center().y() * s), 0, 100);
}

// Where dark pixels are in `r` (screen pixels) of the page area as painted:
// the leftmost and rightmost columns with ink, or an empty range.
std::pair<int, int> inkColumns(QScrollArea& area, const QImage& shot, const QRect& r) {
  const QPoint origin = area.viewport()->mapToGlobal(QPoint(0, 0));
  int left = INT_MAX, right = INT_MIN;
  for (int x = r.left(); x <= r.right(); ++x)
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const QPoint at = QPoint(x, y) - origin;
      if (shot.rect().contains(at) && qGray(shot.pixel(at)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  return {left, right};
}

// Each character of the page area stands where it is painted: a row's
// characters over their glyphs, the column's heading read before the text
// (which is not printed) where the text begins, each cell's text over its
// own; a point on a row gives that row's text, at any zoom and with the page
// scrolled.
TEST(ReportViewerAccessibility, ThePageAreasTextStandsWhereItIsPainted) {
  Viewer w(30);
  w.v.resize(1500, 500);  // a row's texts shown whole, at either zoom
  QAccessibleTextInterface* t = w.pageArea();
  ASSERT_NE(t, nullptr);
  QScrollArea* area = w.area();
  for (double zoom : {1.0, 2.0}) {
    w.v.setZoom(zoom);
    for (int row : {0, 5, 19}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", row " << row);
      const QString printed = QStringLiteral("row %1").arg(row);
      scrollToRow(w, printed);
      const QString read = QStringLiteral("Measurement: row %1\tEnglish").arg(row);
      const int start = static_cast<int>(t->text(0, -1).indexOf(read));
      ASSERT_GE(start, 0);
      const int end = start + static_cast<int>(read.size());
      const int english = start + static_cast<int>(read.indexOf(QLatin1String("English")));
      const int text = start + static_cast<int>(read.indexOf(printed));
      const PaintedLine painted = paintedLine(w, 0, printed);
      ASSERT_EQ(painted.cells.size(), 2u);
      for (int offset = start; offset < end; ++offset) {
        const QRect ch = t->characterRect(offset);
        EXPECT_FALSE(ch.isEmpty()) << offset - start;
        EXPECT_TRUE(painted.line.contains(ch)) << offset - start;
      }
      // The painted glyphs: the text's first character where its ink
      // begins, its last where it ends; the heading read before it where
      // it begins, with no width to speak of.
      const QImage shot = area->viewport()->grab().toImage();
      for (const auto& [first, last] : {std::pair{text, english - 2}, std::pair{english, end - 1}}) {
        const QRect from = t->characterRect(first), to = t->characterRect(last);
        const auto [inkLeft, inkRight] = inkColumns(*area, shot, from.united(to).adjusted(-40, 0, 40, 0));
        ASSERT_LE(inkLeft, inkRight) << "no ink around " << t->text(first, last + 1).toStdString();
        EXPECT_NEAR(from.left(), inkLeft, 2) << t->text(first, last + 1).toStdString();
        EXPECT_NEAR(to.right(), inkRight, 2) << t->text(first, last + 1).toStdString();
        const auto [ownLeft, ownRight] = inkColumns(*area, shot, from);
        EXPECT_LE(ownLeft, ownRight) << "no ink in the box of " << t->text(first, first + 1).toStdString();
      }
      for (int offset = start; offset < text; ++offset) {
        const QRect heading = t->characterRect(offset);
        EXPECT_LE(heading.width(), 1) << offset - start;
        EXPECT_EQ(heading.left(), t->characterRect(text).left()) << offset - start;
      }
      // A cell's text over its cell: "Measurement: row 5" over the field, "English" over the label.
      EXPECT_TRUE(painted.cells[0].contains(t->characterRect(start)));
      EXPECT_TRUE(painted.cells[1].contains(t->characterRect(english)));
      EXPECT_TRUE(painted.cells[1].contains(t->characterRect(end - 1)));
      // Characters go from left to right.
      EXPECT_LT(t->characterRect(text).left(), t->characterRect(text + 2).left());
      // A point on the row gives its text; on each cell, that cell's.
      const int onField = t->offsetAtPoint(t->characterRect(text + 1).center());
      EXPECT_EQ(onField, text + 1);
      const int onLabel = t->offsetAtPoint(painted.cells[1].center());
      EXPECT_GE(onLabel, english);
      EXPECT_LT(onLabel, end);
    }
  }
  // Above the first printed line, and beside the page: no text.
  area->ensureVisible(0, 0);
  auto* view = w.v.findChild<report::PageView*>();
  EXPECT_EQ(t->offsetAtPoint(view->mapToGlobal(QPoint(2, 2))), -1);
  EXPECT_EQ(t->characterRect(t->characterCount()), QRect());
}

// A row scrolled out of the area has no place on the screen, as scrolled-out
// text of any text view: its characters stand off the screen (not under the
// viewer's bar above the area or beside it), a range of it has no extents,
// and no point of the bar gives its text.
TEST(ReportViewerAccessibility, ARowScrolledOutOfViewHasNoPlaceOnTheScreen) {
  Viewer w(30);
  w.v.setZoom(2.0);
  QAccessibleTextInterface* t = w.pageArea();
  ASSERT_NE(t, nullptr);
  QScrollArea* area = w.area();
  area->ensureVisible(0, area->widget()->height());  // the bottom of the page shown
  const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
  const QRect screen = area->screen()->virtualGeometry();
  const QString all = t->text(0, -1);
  for (const int row : {0, 5}) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const int start = static_cast<int>(all.indexOf(QStringLiteral("Measurement: row %1\t").arg(row)));
    ASSERT_GE(start, 0);
    for (int offset = start; offset < start + 20; ++offset) {
      const QRect ch = t->characterRect(offset);
      EXPECT_FALSE(screen.intersects(ch)) << offset - start;
      EXPECT_FALSE(ch.contains(QPoint(0, 0))) << offset - start;
    }
  }
  // The last row is shown: it stands on the area.
  const int last = static_cast<int>(all.indexOf(QStringLiteral("Measurement: row 19")));
  ASSERT_GE(last, 0);
  EXPECT_TRUE(shown.intersects(t->characterRect(last + 13)));
  // The bar above the area: no text of the page there.
  const QPoint onBar = w.v.zoomBox.mapToGlobal(w.v.zoomBox.rect().center());
  EXPECT_EQ(t->offsetAtPoint(onBar), -1);
  EXPECT_EQ(t->offsetAtPoint(shown.topLeft() - QPoint(0, 5)), -1);
}

// The caret Up and Down move from one printed line to the next, the page
// scrolled to show it; the line at the caret reads as Say All reads it, and a
// turned page puts the caret at its start.
TEST(ReportViewerAccessibility, UpAndDownStepTheCaretRowByRow) {
  Viewer w(30);
  w.v.setZoom(2.0);
  QAccessibleTextInterface* t = w.pageArea();
  ASSERT_NE(t, nullptr);
  QScrollArea* area = w.area();
  w.v.focusPageArea();
  auto lineAtCaret = [&] {
    int start = 0, end = 0;
    return t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &start, &end);
  };
  auto press = [&](Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) QTest::keyClick(area, key);
  };
  EXPECT_TRUE(iface(area)->text(QAccessible::Description).endsWith(QLatin1String("Up and Down read the page line by line")))
      << "told when the area takes the focus";
  EXPECT_EQ(t->cursorPosition(), 0);
  EXPECT_EQ(lineAtCaret(), QStringLiteral("Ann Lee\n"));
  press(Qt::Key_Down, 1);
  EXPECT_EQ(lineAtCaret(), QStringLiteral("Measurement\tRuler\n"));
  press(Qt::Key_Down, 6);
  EXPECT_EQ(lineAtCaret(), QStringLiteral("Measurement: row 5\tEnglish\n"));
  int start = 0, end = 0;
  t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &start, &end);
  EXPECT_EQ(t->cursorPosition(), start) << "the caret at the row's start";
  press(Qt::Key_Up, 2);
  EXPECT_EQ(lineAtCaret(), QStringLiteral("Measurement: row 3\tEnglish\n"));
  // To the last line and no further; the caret's line is on the screen.
  press(Qt::Key_Down, 40);
  EXPECT_EQ(lineAtCaret(), QStringLiteral("Page 1 of 2"));
  EXPECT_EQ(w.v.page(), 0) << "Down moves the caret, not the page";
  const QRect shown(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
  EXPECT_TRUE(shown.intersects(t->characterRect(t->cursorPosition())));
  press(Qt::Key_Up, 40);
  EXPECT_EQ(t->cursorPosition(), 0);
  press(Qt::Key_Down, 3);
  QTest::keyClick(area, Qt::Key_PageDown);
  EXPECT_EQ(w.v.page(), 1);
  EXPECT_EQ(t->cursorPosition(), 0);
  EXPECT_EQ(lineAtCaret(), QStringLiteral("Measurement\tRuler\n"));
}

// The zoom list's text is the item it shows, standing where it is drawn.
TEST(ReportViewerAccessibility, TheZoomListsTextStandsWhereItIsShown) {
  Viewer w(3);
  QAccessibleInterface* list = iface(&w.v.zoomBox);
  QAccessibleTextInterface* t = list->textInterface();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->text(0, -1), QStringLiteral("100%"));
  const QRect box(w.v.zoomBox.mapToGlobal(QPoint(0, 0)), w.v.zoomBox.size());
  QRect before;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QRect ch = t->characterRect(i);
    EXPECT_FALSE(ch.isEmpty());
    EXPECT_TRUE(box.contains(ch));
    if (i > 0) {
      EXPECT_GE(ch.left(), before.right());
    }
    EXPECT_EQ(t->offsetAtPoint(ch.center()), i);
    before = ch;
  }
  EXPECT_EQ(t->characterRect(4), QRect());
  EXPECT_EQ(t->offsetAtPoint(box.topLeft() - QPoint(5, 5)), -1);
}

TEST(ReportViewerAccessibility, ATurnedPageIsSaid) {
  Viewer w(100);
  const Announcements announcements;
  QTest::mouseClick(&w.v.nextButton, Qt::LeftButton);
  QTest::keyClick(&w.v.nextButton, Qt::Key_End);
  w.v.pageBox.setFocus();
  w.v.pageBox.selectAll();
  QTest::keyClicks(&w.v.pageBox, QStringLiteral("3"));
  QTest::keyClick(&w.v.pageBox, Qt::Key_Return);
  QTest::mouseClick(&w.v.lastButton, Qt::LeftButton);  // already there: no turn
  EXPECT_EQ(announcements.said, (QStringList{QStringLiteral("Page 2 of 5"), QStringLiteral("Page 5 of 5"), QStringLiteral("Page 3 of 5"),
                               QStringLiteral("Page 5 of 5")}));
}

// What a tool's actions on the viewer's own controls did.
struct Outcome {
  QString pageBox;
  int scrolled = 0;
  bool zoomItemSelected = false;
};

Outcome actOnTheViewer(Viewer& w) {
  QAccessibleInterface* box = iface(&w.v.pageBox);
  box->setText(QAccessible::Value, QStringLiteral("ZZattack"));
  // A box a person could not type into offers no editing: the edit fails.
  if (QAccessibleEditableTextInterface* edit = box->editableTextInterface()) {
    edit->insertText(0, QStringLiteral("x"));
    edit->replaceText(0, static_cast<int>(w.v.pageBox.text().size()), QStringLiteral("4"));
  }
  QScrollBar* bar = w.v.findChild<QScrollArea*>()->verticalScrollBar();
  const int before = bar->value();
  iface(bar)->valueInterface()->setCurrentValue(bar->maximum());
  QAccessibleInterface* zoomItem = iface(w.v.zoomBox.view())->child(0);
  zoomItem->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  return {w.v.pageBox.text(), bar->value() - before, zoomItem->state().selected != 0};
}

TEST(ReportViewerAccessibility, TheViewersOwnControlsActOnlyWhereAPersonCould) {
  struct Case {
    const char* name;
    int rows;
    bool zoomListOpen;
    bool underMessageBox;
    Outcome expected;
  };
  const Case cases[] = {
      // Digits only, as the box's keys; the scroll bar moves; the closed
      // list's items are out of reach.
      {"shown", 100, false, false, {QStringLiteral("4"), 1, false}},
      {"the zoom list open", 100, true, false, {QStringLiteral("4"), 1, true}},
      // One page: the page box is disabled.
      {"one page", 3, false, false, {QStringLiteral("1"), 1, false}},
      {"under a message box", 100, true, true, {QStringLiteral("1"), 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Viewer w(c.rows);
    w.v.setZoom(2.0);  // a page larger than the area: its scroll bars show
    w.v.zoomBox.view()->selectionModel()->clearSelection();
    if (c.zoomListOpen) w.v.zoomBox.showPopup();
    Outcome o;
    if (c.underMessageBox) {
      ScriptedDesktop desk;
      desk.expectMessage(desktop::Answer::OK, QString(), [&] { o = actOnTheViewer(w); });
      desktop::services().messageBox(QStringLiteral("Saving"), desktop::Buttons::OK, desktop::Icon::Information,
                                     QString());
    } else {
      o = actOnTheViewer(w);
    }
    w.v.zoomBox.hidePopup();
    EXPECT_EQ(o.pageBox, c.expected.pageBox);
    EXPECT_EQ(o.scrolled > 0, c.expected.scrolled > 0);
    EXPECT_EQ(o.zoomItemSelected, c.expected.zoomItemSelected);
  }
}

}  // namespace
