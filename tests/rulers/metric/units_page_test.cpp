// The SI prefix page: its table and printing it without its buttons.
#include "metric_fixture.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class UnitsPage : public MetricFixture {
 protected:
  frmMetricUnits& page() {
    frmMetricUnits& p = forms::get<frmMetricUnits>();
    if (!p.isVisible()) p.Show();
    return p;
  }
};

}  // namespace

TEST_F(UnitsPage, ShowsFourteenPrefixesWithRaisedExponents) {
  frmMetricUnits& p = page();
  EXPECT_EQ(p.Caption(), QStringLiteral(" Metric Units"));
  EXPECT_TRUE(p.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_DOUBLE_EQ(p.InnerWidthTwips(), 6540);
  EXPECT_DOUBLE_EQ(p.InnerHeightTwips(), 7500);
  EXPECT_EQ(p.lblLength.Caption(), QStringLiteral("The Multiplying SI Prefixes"));
  const struct {
    int row;
    QString prefix, symbol, exponent, factor;
  } rows[] = {
      {0, "tera", "T", "12", "10       =  1000000000000"},
      {5, "deca", "da", "1", "10       =  10"},
      {6, "deci", "d", "-1", "10       =  0.1"},
      {9, "micro", "u", "-6", "10       =  0.000001"},
      {13, "atto", "a", "-18", "10       =  0.000000000000000001"},
  };
  for (const auto& r : rows) {
    const int first = 3 + 4 * r.row;
    EXPECT_EQ(p.lblFields(first).Caption(), r.prefix);
    EXPECT_EQ(p.lblFields(first + 1).Caption(), r.symbol);
    EXPECT_EQ(p.lblFields(first + 2).Caption(), r.factor);
    EXPECT_EQ(p.lblFields(first + 3).Caption(), r.exponent);
    EXPECT_EQ(p.lblFields(first).Top(), 810 + 360 * r.row);
    EXPECT_EQ(p.lblFields(first + 3).Top(), 810 + 360 * r.row - 90) << "raised over the gap after \"10\"";
    EXPECT_EQ(p.lblFields(first + 3).Left(), 3360);
    EXPECT_LT(p.lblFields(first + 3).font().pointSizeF(), p.lblFields(first + 2).font().pointSizeF());
  }
  EXPECT_EQ(p.lblFields.count(), 3 + 14 * 4);
  ASSERT_TRUE(canvas::saveScreenshot(p, screenshotDir() + QStringLiteral("/metric_units_page.png")));
}

// Assistive tools read the exponents, raised in labels of their own, apart
// from their rows: each factor is named with its exponent in words, and the
// white panel behind the table carries the whole table as text, row by row.
TEST_F(UnitsPage, TheTableIsReadAsTextWithEveryExponentInItsRow) {
  frmMetricUnits& p = page();
  const auto read = [](QWidget& w, QAccessible::Text t) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&w);
    return i ? i->text(t) : QString();
  };
  const struct {
    int row;
    const char* factor;
    const char* line;
  } rows[] = {
      {0, "10 to the power 12 = 1000000000000", "tera, T, 10 to the power 12 = 1000000000000"},
      {6, "10 to the power -1 = 0.1", "deci, d, 10 to the power -1 = 0.1"},
      {13, "10 to the power -18 = 0.000000000000000001", "atto, a, 10 to the power -18 = 0.000000000000000001"},
  };
  const QStringList table = read(p.lblBack, QAccessible::Description).split(QLatin1Char('\n'));
  ASSERT_EQ(table.size(), 15);
  EXPECT_EQ(table[0], QStringLiteral("Prefix, Symbol, Factor by which the unit is multiplied"));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(read(p.lblFields(3 + 4 * r.row + 2), QAccessible::Name), QString::fromLatin1(r.factor));
    EXPECT_EQ(table[r.row + 1], QString::fromLatin1(r.line));
  }
  EXPECT_EQ(read(p.lblBack, QAccessible::Name), QStringLiteral("Table of the multiplying SI prefixes"));
  EXPECT_EQ(p.lblFields(3 + 2).Caption(), QStringLiteral("10       =  1000000000000")) << "the page shows what it showed";
}

// The print is the page cut above its buttons; whatever the printer says, the
// page is whole again afterwards and nothing is shown.
TEST_F(UnitsPage, PrintsThePageWithoutItsButtonsAndRestoresIt) {
  for (bool printed : {true, false}) {
    SCOPED_TRACE(printed);
    frmMetricUnits& p = page();
    desk.setPrintResult(printed);
    click(p.cmdPrint);
    ASSERT_FALSE(desk.printed().empty());
    const auto& print = desk.printed().back();
    EXPECT_EQ(print.formName, QStringLiteral("frmMetricUnits"));
    EXPECT_EQ(print.sizeTwips.height(), 7005);
    EXPECT_EQ(print.sizeTwips.width(), 6540);
    EXPECT_TRUE(print.visibleButtons.isEmpty()) << print.visibleButtons.join(',').toStdString();
    EXPECT_DOUBLE_EQ(p.InnerHeightTwips(), 7500);
    EXPECT_EQ(p.Label4(2).Top(), 7410);
    EXPECT_EQ(p.Label4(0).Height(), 7485);
    EXPECT_EQ(p.lblBack.Height(), 7080);
    EXPECT_TRUE(p.cmdPrint.isVisible());
    EXPECT_TRUE(p.cmdExit.isVisible());
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  }
  click(page().cmdExit);
  EXPECT_FALSE(forms::isLoaded<frmMetricUnits>());
}

namespace {

// What a command-line tool prints; fails the test when it cannot be run.
QString toolOutput(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString();
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The box around the page's dark pixels, on a rendering of the PDF's page.
QRect inkBox(const QString& pdf, const QString& pgmStem) {
  toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                          QStringLiteral("-singlefile"), pdf, pgmStem});
  const QImage page(pgmStem + QStringLiteral(".pgm"));
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 0x60) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

// Printed as the printer draws it: the page's words are text in the PDF (not a
// picture of the window stretched over the sheet), and the sheet shows the
// page cut above its buttons.
TEST_F(UnitsPage, PrintsTextAndLinesAtThePrintersResolutionCutAboveTheButtons) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("units.pdf"));
  desk.printWindowsTo(pdf);
  frmMetricUnits& p = page();
  const int windowWidth = p.width();
  click(p.cmdPrint);
  ASSERT_TRUE(QFile::exists(pdf));

  const QString text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* words : {"The Multiplying SI Prefixes", "Factor by which the unit is multiplied", "tera", "femto",
                            "1000000000000", "0.000000000000000001", "They are formed by means of prefixes"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << " is not text in:\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Print"))) << "the buttons are cut off";
  EXPECT_FALSE(text.contains(QStringLiteral("Exit")));

  // No image stands in for the page: any picture is smaller than the window.
  const QStringList images =
      toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
  for (const QString& line : images) {
    const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
    ASSERT_GT(columns.size(), 4);
    EXPECT_LT(columns[3].toInt(), windowWidth) << line.toStdString();
  }

  // The frame's bars bound the print: 6540 twips wide, cut to 7005 high.
  const QRect ink = inkBox(pdf, dir.filePath(QStringLiteral("units")));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_NEAR(static_cast<double>(ink.height()) / ink.width(), 7005.0 / 6540, 0.01);
}
