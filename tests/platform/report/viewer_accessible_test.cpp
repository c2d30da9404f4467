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

#include <QAbstractItemView>
#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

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
  QAccessibleTextInterface* pageArea() {
    auto* area = v.findChild<QScrollArea*>();
    QAccessibleInterface* i = area ? iface(area) : nullptr;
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
  box->editableTextInterface()->insertText(0, QStringLiteral("x"));
  box->editableTextInterface()->replaceText(0, static_cast<int>(w.v.pageBox.text().size()), QStringLiteral("4"));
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
