// The banded report: pages by arithmetic, each page painting only its own
// rows, texts clipped to their boxes, PDF and printing through the desktop,
// and the viewer that shows one page at a time.
#include "report/report.h"
#include "report/viewer.h"
#include "report_rows.h"
#include "announcements.h"
#include "data/connection.h"
#include "scripted_desktop.h"
#include "ui/scheduler.h"

#include <QAbstractItemView>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

using report::ControlKind;
using report::SectionKind;

namespace {

report::Control label(const QString& name, const QString& text, double left, double top, double width,
                      ControlKind kind = ControlKind::Label) {
  report::Control c;
  c.name = name;
  c.kind = kind;
  c.text = text;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = 240;
  return c;
}

// The student report's heights on Letter: 20 rows on the first page, 26 on the others.
report::Design design(double reportFooter = 51) {
  report::Design d;
  d.width = 10035;
  d.sections = {
      {QStringLiteral("Section4"), SectionKind::ReportHeader, 3120,
       {label(QStringLiteral("lblName"), QStringLiteral("A name"), 144, 144, 1500)}},
      {QStringLiteral("Section2"), SectionKind::PageHeader, 570, {label(QStringLiteral("Head"), QStringLiteral("Text"), 144, 144, 1500)}},
      {QStringLiteral("Section1"), SectionKind::Detail, 510,
       {label(QStringLiteral("txtText"), QStringLiteral("Text"), 144, 144, 3000, ControlKind::Field)}},
      {QStringLiteral("Section3"), SectionKind::PageFooter, 429,
       {label(QStringLiteral("lblPage"), QStringLiteral("Page %1 of %2"), 144, 144, 3000, ControlKind::PageNumber)}},
      {QStringLiteral("Section5"), SectionKind::ReportFooter, reportFooter, {}},
  };
  return d;
}

QImage paint(const report::Report& r, int page) {
  QImage image(816, 1056, QImage::Format_RGB32);  // Letter at 15 twips a pixel
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(1.0 / 15, 1.0 / 15);
  r.paintPage(p, page);
  return image;
}

}  // namespace

TEST(Report, PagesAreCountedFromTheSectionHeights) {
  struct Case {
    int rows;
    double reportFooter;
    int pages;
    std::pair<int, int> lastPageRows;
  };
  const Case cases[] = {
      {0, 51, 1, {0, 0}},
      {1, 51, 1, {0, 1}},
      {20, 51, 1, {0, 20}},
      {21, 51, 2, {20, 21}},
      {46, 51, 2, {20, 46}},
      {47, 51, 3, {46, 47}},
      {100000, 51, 3847, {99990, 100000}},
      // A report footer that no longer fits under the last row takes a page of its own.
      {20, 200, 2, {20, 20}},
      {46, 200, 3, {46, 46}},
      {45, 200, 2, {20, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, footer " << c.reportFooter);
    report::Report r(design(c.reportFooter));
    r.setRows(std::make_shared<Rows>(c.rows));
    EXPECT_EQ(r.rowsOnFirstPage(), 20);
    EXPECT_EQ(r.rowsPerPage(), 26);
    EXPECT_EQ(r.pageCount(), c.pages);
    EXPECT_EQ(r.rowsOfPage(c.pages - 1), c.lastPageRows);
  }
}

TEST(Report, APageReadsOnlyItsOwnRowsAndNumbersItself) {
  report::Report r(design());
  auto rows = std::make_shared<Rows>(100000);
  r.setRows(rows);
  for (int page : {0, 2999, 3846}) {
    SCOPED_TRACE(page);
    rows->asked.clear();
    paint(r, page);
    const auto [first, end] = r.rowsOfPage(page);
    ASSERT_FALSE(rows->asked.empty());
    EXPECT_EQ(*rows->asked.begin(), first);
    EXPECT_EQ(*rows->asked.rbegin(), end - 1);
    EXPECT_EQ(static_cast<int>(rows->asked.size()), end - first);
  }
  rows->asked.clear();
  paint(r, 3847);  // beyond the last page: nothing
  EXPECT_TRUE(rows->asked.empty());
}

TEST(Report, CaptionsAreFoundByTheirSectionAndNameAndLongTextsStayInTheirBoxes) {
  report::Report r(design());
  EXPECT_TRUE(r.setCaption(QStringLiteral("Section4"), QStringLiteral("lblName"), QString(200, QLatin1Char('W'))));
  EXPECT_FALSE(r.setCaption(QStringLiteral("Section2"), QStringLiteral("lblName"), QStringLiteral("x")));
  EXPECT_EQ(r.caption(QStringLiteral("Section4"), QStringLiteral("lblName")), QString(200, QLatin1Char('W')));
  const QImage page = paint(r, 0);
  // The box: left 720 + 144 twips, 1500 wide, top 720 + 144, 240 high.
  const int boxRight = (720 + 144 + 1500) / 15, top = (720 + 144) / 15, bottom = (720 + 144 + 240) / 15;
  int inside = 0, outside = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) > 128) continue;
      (x <= boxRight ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST(Report, APdfHoldsEveryPageAndAnUnwritablePathIsRefused) {
  QTemporaryDir dir;
  report::Report r(design());
  r.setRows(std::make_shared<Rows>(100));
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  ASSERT_TRUE(report::writePdf(r, path, QStringLiteral("Report")));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString pdf = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(pdf.startsWith(QLatin1String("%PDF")));
  EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), r.pageCount());
  EXPECT_EQ(r.pageCount(), 5);

  EXPECT_FALSE(report::writePdf(r, dir.filePath(QStringLiteral("no such folder/report.pdf")), QStringLiteral("Report")));
}

TEST(Report, PrintingPaintsTheChosenPagesAndCancelPaintsNone) {
  report::Report r(design());
  auto rows = std::make_shared<Rows>(100);
  r.setRows(rows);
  struct Case {
    desktop::PrintResult result;
    int from, to;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {desktop::PrintResult::Printed, 0, 0, {0, 1, 2, 3, 4}},
      {desktop::PrintResult::Printed, 2, 3, {1, 2}},
      {desktop::PrintResult::Cancelled, 0, 0, {}},
  };
  for (const Case& c : cases) {
    ScriptedDesktop desk;
    rows->asked.clear();
    desk.expectPrintDocument(c.result, c.from, c.to);
    EXPECT_EQ(report::print(r, QStringLiteral("Report")), c.result);
    desk.verifyDone();
    const auto calls = desk.calls(ScriptedDesktop::Kind::PrintDocument);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pageCount, 5);
    EXPECT_EQ(calls[0].pagesPrinted, c.pages);
    EXPECT_EQ(rows->asked.empty(), c.pages.empty());
  }
}

TEST(ReportViewer, ShowsOnePageAtATimeAndMovesBetweenThem) {
  report::Report r(design());
  auto rows = std::make_shared<Rows>(100);
  r.setRows(rows);
  report::ReportViewer v;
  v.resize(700, 500);
  v.setReport(&r);
  EXPECT_EQ(v.pageText(), QStringLiteral("Page 1 of 5"));
  EXPECT_FALSE(v.previousButton.isEnabled());
  EXPECT_TRUE(v.nextButton.isEnabled());

  QTest::mouseClick(&v.lastButton, Qt::LeftButton);
  EXPECT_EQ(v.pageText(), QStringLiteral("Page 5 of 5"));
  EXPECT_FALSE(v.nextButton.isEnabled());
  QTest::mouseClick(&v.previousButton, Qt::LeftButton);
  rows->asked.clear();
  QTest::mouseClick(&v.previousButton, Qt::LeftButton);
  EXPECT_EQ(v.page(), 2);

  // Turned to, the page reads its own rows; painting reads no others.
  (void)v.grab();
  const auto [first, end] = r.rowsOfPage(2);
  ASSERT_FALSE(rows->asked.empty());
  EXPECT_EQ(*rows->asked.begin(), first);
  EXPECT_EQ(*rows->asked.rbegin(), end - 1);
  EXPECT_EQ(static_cast<int>(rows->asked.size()), end - first);

  auto* view = v.findChild<report::PageView*>();
  ASSERT_TRUE(view);
  const int width = view->width();
  v.setZoom(2.0);
  EXPECT_EQ(v.zoomBox.currentText(), QStringLiteral("200%"));
  EXPECT_NEAR(view->width(), 2 * width, 2);

  v.setPage(99);  // clamped
  EXPECT_EQ(v.pageText(), QStringLiteral("Page 5 of 5"));
  QTest::mouseClick(&v.firstButton, Qt::LeftButton);
  EXPECT_EQ(v.pageText(), QStringLiteral("Page 1 of 5"));
}

// Rows that read as told: `read` for every page, or `unreadPage` alone (the
// rows of that page) answers `read`; counts its reads.
class FlakyRows : public Rows {
 public:
  using Rows::Rows;
  report::RowsRead fetch(int first, int end) const override {
    ++fetches;
    const bool asked = unreadFirst < 0 || (first <= unreadFirst && unreadFirst < end);
    return asked ? read : report::RowsRead::Read;
  }
  report::RowsRead read = report::RowsRead::Read;
  int unreadFirst = -1;  // -1: every read answers `read`
  mutable int fetches = 0;
};

// The texts a page prints in its detail rows, as the page area shows them.
QStringList detailTexts(const std::vector<report::PrintedText>& texts) {
  QStringList out;
  for (const report::PrintedText& t : texts)
    if (t.field && !t.text.isEmpty()) out << t.text;
  return out;
}

// A viewer shown on a report of 100 such rows.
struct FlakyViewer {
  FlakyViewer() {
    report.setRows(rows);
    viewer.resize(700, 500);
    viewer.show();
    viewer.setReport(&report);
  }
  report::Report report{design()};
  std::shared_ptr<FlakyRows> rows = std::make_shared<FlakyRows>(100);
  report::ReportViewer viewer;
};

// A page whose rows cannot be read says so above the page, and stops saying
// so once they can be read again; the page area then lists nothing, in the
// painting and in what it reads to assistive tools alike.
TEST(ReportViewer, APageWhoseRowsCannotBeReadSaysSo) {
  FlakyViewer shown;
  report::Report& r = shown.report;
  FlakyRows* rows = shown.rows.get();
  report::ReportViewer& v = shown.viewer;
  EXPECT_FALSE(v.unreadNotice.isVisible());
  rows->read = report::RowsRead::Failed;
  rows->asked.clear();
  v.setPage(2);
  EXPECT_TRUE(v.unreadNotice.isVisible());
  EXPECT_TRUE(v.unreadNotice.text().contains(QStringLiteral("could not be read")));
  (void)v.grab();
  EXPECT_TRUE(rows->asked.empty()) << "painted without rows";
  EXPECT_TRUE(detailTexts(v.pageTexts()).isEmpty());
  rows->read = report::RowsRead::Changed;
  v.setPage(1);
  EXPECT_EQ(v.unreadNotice.text(), v.changedText);
  rows->read = report::RowsRead::Read;
  v.setPage(3);
  EXPECT_FALSE(v.unreadNotice.isVisible());
  const auto [first, end] = r.rowsOfPage(3);
  EXPECT_EQ(detailTexts(v.pageTexts()).size(), end - first);
}

// Another computer holds the database: a page turned to is read once at
// once and again every retryMs on the scheduler's clock (the window paints
// and answers meanwhile: the turn returns at once), until the busy time has
// passed; then the notice says busy, once. Painting and the page area's
// reading never read the rows themselves: they show the one read. A page
// that reads afterwards lists its rows and the notice goes.
TEST(ReportViewer, ABusyPageWaitsOnceAndSaysBusyOnce) {
  VirtualScheduler clock;
  const Announcements heard;
  FlakyViewer shown;
  report::Report& r = shown.report;
  FlakyRows* rows = shown.rows.get();
  report::ReportViewer& v = shown.viewer;
  const int busyTime = data::Connection::busyTimeout();
  ASSERT_EQ(busyTime, data::Connection::BusyTimeoutMs);

  rows->read = report::RowsRead::Busy;
  rows->fetches = 0;
  v.setPage(2);
  EXPECT_TRUE(v.waitingForRows());
  EXPECT_EQ(rows->fetches, 1);
  EXPECT_FALSE(v.unreadNotice.isVisibleTo(&v));
  for (int i = 0; i < 3; ++i) (void)v.grab();  // repaints while it waits read nothing
  EXPECT_EQ(rows->fetches, 1);
  EXPECT_TRUE(detailTexts(v.pageTexts()).isEmpty());
  clock.advance(busyTime - report::ReportViewer::retryMs);
  EXPECT_TRUE(v.waitingForRows());
  EXPECT_FALSE(v.unreadNotice.isVisibleTo(&v));
  clock.advance(report::ReportViewer::retryMs + 1000);  // the busy time and a margin
  EXPECT_FALSE(v.waitingForRows());
  EXPECT_EQ(rows->fetches, busyTime / report::ReportViewer::retryMs + 1) << "one try per step, no more after";
  EXPECT_TRUE(v.unreadNotice.isVisibleTo(&v));
  EXPECT_EQ(v.unreadNotice.text(), v.busyText);
  EXPECT_EQ(heard.said.count(v.busyText), 1);

  // The hold ends: the next turn lists its page and the notice goes.
  rows->read = report::RowsRead::Read;
  v.setPage(3);
  EXPECT_FALSE(v.waitingForRows());
  EXPECT_FALSE(v.unreadNotice.isVisibleTo(&v));
  const auto [first, end] = r.rowsOfPage(3);
  EXPECT_EQ(detailTexts(v.pageTexts()).size(), end - first);

  // A hold that ends during the wait: the page lists its rows, nothing said.
  rows->read = report::RowsRead::Busy;
  v.setPage(4);
  clock.advance(3 * report::ReportViewer::retryMs);
  rows->read = report::RowsRead::Read;
  clock.advance(report::ReportViewer::retryMs);
  EXPECT_FALSE(v.waitingForRows());
  EXPECT_FALSE(v.unreadNotice.isVisibleTo(&v));
  EXPECT_FALSE(detailTexts(v.pageTexts()).isEmpty());
  EXPECT_EQ(heard.said.count(v.busyText), 1);
}

// A page whose rows cannot be read stops printing there: nothing reaches the
// printer, no file printed to is left, and print says why; with every page
// read, the file holds every page.
TEST(Report, APageThatCannotBeReadPrintsNothing) {
  QTemporaryDir dir;
  report::Report r(design());
  auto rows = std::make_shared<FlakyRows>(100);
  r.setRows(rows);
  const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
  for (const report::RowsRead why : {report::RowsRead::Busy, report::RowsRead::Changed}) {
    ScriptedDesktop desk;
    rows->read = why;
    rows->unreadFirst = r.rowsOfPage(2).first;
    desk.expectPrintDocumentToFile(pdf);
    report::RowsRead read = report::RowsRead::Read;
    EXPECT_EQ(report::print(r, QStringLiteral("Report"), &read), desktop::PrintResult::Failed);
    EXPECT_EQ(read, why);
    desk.verifyDone();
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::PrintDocument).at(0).pagesPrinted, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(QFile::exists(pdf));
  }
  ScriptedDesktop desk;
  rows->read = report::RowsRead::Read;
  desk.expectPrintDocumentToFile(pdf);
  EXPECT_EQ(report::print(r, QStringLiteral("Report")), desktop::PrintResult::Printed);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 5);
}

// Turned like a document viewer: PageUp / PageDown / Home / End wherever the
// focus is (except Home and End while the page box edits), also on a button
// beside the viewer that hands it its page keys, and a page number typed into
// the box with Enter, the nearest page for one out of range.
TEST(ReportViewer, TurnsPagesByKeysAndByATypedPageNumber) {
  report::Report r(design());
  r.setRows(std::make_shared<Rows>(100));
  report::ReportViewer v;
  v.resize(700, 500);
  v.setReport(&r);
  QPushButton beside(QStringLiteral("&Print\u2026"));
  v.takePageKeysFrom(beside);
  auto* view = v.findChild<report::PageView*>();
  ASSERT_TRUE(view);
  const struct {
    QWidget* at;
    Qt::Key key;
    int page;
  } keys[] = {
      {view, Qt::Key_PageDown, 1}, {view, Qt::Key_PageDown, 2}, {&v.nextButton, Qt::Key_PageUp, 1},
      {view, Qt::Key_End, 4},      {view, Qt::Key_PageDown, 4}, {&v.zoomBox, Qt::Key_Home, 0},
      {view, Qt::Key_PageUp, 0},   {&v.pageBox, Qt::Key_PageDown, 1}, {&v.pageBox, Qt::Key_End, 1},
      {&beside, Qt::Key_PageDown, 2}, {&beside, Qt::Key_PageUp, 1},
  };
  for (const auto& k : keys) {
    QTest::keyClick(k.at, k.key);
    EXPECT_EQ(v.page(), k.page) << "after key " << k.key;
  }
  EXPECT_EQ(v.pageBox.text(), QStringLiteral("2"));
  EXPECT_EQ(v.pageCountLabel.text(), QStringLiteral("of 5"));

  const struct {
    const char* typed;
    int page;
    const char* shown;
  } typed[] = {{"4", 3, "4"}, {"99", 4, "5"}, {"0", 0, "1"}, {"", 0, "1"}};
  for (const auto& t : typed) {
    v.pageBox.clear();
    QTest::keyClicks(&v.pageBox, QString::fromLatin1(t.typed));
    QTest::keyClick(&v.pageBox, Qt::Key_Return);
    EXPECT_EQ(v.page(), t.page) << t.typed;
    EXPECT_EQ(v.pageBox.text(), QString::fromLatin1(t.shown)) << t.typed;
  }
  QTest::keyClicks(&v.pageBox, QStringLiteral("x"));  // only digits
  EXPECT_EQ(v.pageBox.text(), QStringLiteral("1"));
}

// By keyboard alone: Tab goes from the window's control before the viewer
// along the bar (disabled buttons passed by) to the page area and round
// again, Shift+Tab the other way; Alt+G and Alt+Z reach the page box and the
// zoom list; Escape and Ctrl+W close the window from wherever the focus is.
TEST(ReportViewer, IsWalkedByTabReachedByAccessKeysAndClosedByEscapeOrCtrlW) {
  report::Report r(design());
  r.setRows(std::make_shared<Rows>(100));
  QWidget window;
  QPushButton before(QStringLiteral("&Print\u2026"), &window);
  report::ReportViewer v(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(&before);
  layout->addWidget(&v);
  v.placeInTabOrderAfter(before);
  v.setReport(&r);
  window.resize(700, 500);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* pageArea = nullptr;
  for (QWidget* w : v.findChildren<QWidget*>())
    if (w->accessibleName() == QStringLiteral("Page area")) pageArea = w;
  ASSERT_TRUE(pageArea);

  const auto walk = [&](Qt::Key key, int steps) {
    std::vector<QWidget*> stops;
    for (int i = 0; i < steps; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key);
      stops.push_back(QApplication::focusWidget());
    }
    return stops;
  };
  v.setPage(2);  // every button enabled
  before.setFocus(Qt::TabFocusReason);
  const std::vector<QWidget*> order = {&v.firstButton, &v.previousButton, &v.pageBox, &v.nextButton,
                                       &v.lastButton,  &v.zoomBox,        pageArea,   &before};
  EXPECT_EQ(walk(Qt::Key_Tab, 8), order);
  std::vector<QWidget*> back(order.rbegin() + 1, order.rend());
  back.push_back(&before);
  EXPECT_EQ(walk(Qt::Key_Backtab, 8), back);
  v.setPage(0);  // First and Previous disabled: passed by
  EXPECT_EQ(walk(Qt::Key_Tab, 2), (std::vector<QWidget*>{&v.pageBox, &v.nextButton}));

  const struct {
    Qt::Key key;
    QWidget* focused;
  } accessKeys[] = {{Qt::Key_Z, &v.zoomBox}, {Qt::Key_G, &v.pageBox}, {Qt::Key_Z, &v.zoomBox}};
  for (const auto& a : accessKeys) {
    QTest::keyClick(&window, a.key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), a.focused) << "Alt+" << char(a.key);
  }
  EXPECT_EQ(v.zoomLabel.text(), QStringLiteral("&Zoom"));
  EXPECT_EQ(v.page(), 0) << "an access key turned the page";

  const struct {
    QWidget* at;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } closing[] = {{pageArea, Qt::Key_Escape, Qt::NoModifier},   {&v.pageBox, Qt::Key_Escape, Qt::NoModifier},
                 {&v.zoomBox, Qt::Key_Escape, Qt::NoModifier}, {&before, Qt::Key_Escape, Qt::NoModifier},
                 {pageArea, Qt::Key_W, Qt::ControlModifier},   {&v.pageBox, Qt::Key_W, Qt::ControlModifier},
                 {&before, Qt::Key_W, Qt::ControlModifier}};
  for (const auto& c : closing) {
    SCOPED_TRACE(testing::Message() << (c.key == Qt::Key_Escape ? "Escape" : "Ctrl+W") << " on "
                                    << c.at->metaObject()->className());
    window.show();
    QApplication::setActiveWindow(&window);
    c.at->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), c.at);
    QTest::keyClick(c.at, c.key, c.modifiers);
    EXPECT_FALSE(window.isVisible());
  }
}

// Escape in the open zoom list closes the list only, as in a dialog, and the
// focus stays on the list; the next Escape closes the window.
TEST(ReportViewer, EscapeInTheOpenZoomListClosesOnlyTheList) {
  report::Report r(design());
  r.setRows(std::make_shared<Rows>(100));
  QWidget window;
  report::ReportViewer v(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(&v);
  v.setReport(&r);
  window.resize(700, 500);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  v.zoomBox.setFocus(Qt::TabFocusReason);
  v.zoomBox.showPopup();
  ASSERT_TRUE(v.zoomBox.view()->isVisible());
  QTest::keyClick(v.zoomBox.view(), Qt::Key_Escape);
  EXPECT_FALSE(v.zoomBox.view()->isVisible());
  EXPECT_EQ(v.zoomBox.currentText(), QStringLiteral("100%"));
  // Checked before the next key: a closed window has no focus to press it on.
  ASSERT_TRUE(window.isVisible()) << "Escape in the list closed the window";
  ASSERT_EQ(QApplication::focusWidget(), &v.zoomBox);
  QTest::keyClick(&v.zoomBox, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}
