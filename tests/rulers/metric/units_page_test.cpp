// The SI prefix page: its table and printing it without its buttons.
#include "metric_fixture.h"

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
