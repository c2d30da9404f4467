// The home window's ruler: the drawing, the marker moves and their bounds,
// and the fraction / decimal / metric / percent readouts.
#include "home_fixture.h"

#include "rulers/inch/english_ruler_level.h"

#include <QApplication>
#include <QTest>

#include <numeric>

namespace {

using NavigationTest = HomeFixture;

// Exact decimal text of n / 10^scale without trailing zeros ("1.5875", "6", "0.06985").
QString exactDecimal(long long n, int scale) {
  long long p = 1;
  for (int i = 0; i < scale; ++i) p *= 10;
  QString text = QString::number(n / p);
  QString digits = QStringLiteral("%1").arg(n % p, scale, 10, QLatin1Char('0'));
  while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
  return digits.isEmpty() ? text : text + QLatin1Char('.') + digits;
}

// c sixteenths of an inch as a mixed number in lowest terms.
QString mixedNumber(int c) {
  const int whole = c / 16, rest = c % 16;
  if (rest == 0) return QString::number(whole);
  const int g = std::gcd(rest, 16);
  const QString frac = QStringLiteral("%1/%2").arg(rest / g).arg(16 / g);
  return whole == 0 ? frac : QString::number(whole) + QLatin1Char(' ') + frac;
}

QStringList metricTexts(frmEnglishRulerLevel4& w) {
  return {w.lblMetricConversionFields(0).Caption(), w.lblMetricConversionFields(1).Caption(),
          w.lblMetricConversionFields(2).Caption()};
}

int redCount(frmEnglishRulerLevel4& w) {
  int n = 0;
  for (int i = 0; i < 96; ++i) n += w.picRuler.line(QStringLiteral("Measurement"), i).color() == 255 ? 1 : 0;
  return n;
}

TEST_F(NavigationTest, DrawsAllNinetySixGraduationsAtTrueSize) {
  frmEnglishRulerLevel4& w = home();
  const canvas::InstrumentCanvas& c = w.picRuler;
  ASSERT_EQ(c.count(QStringLiteral("Measurement")), 96);
  std::map<double, int> kinds;
  for (int i = 0; i < 96; ++i) {
    const int n = i + 1;
    const double y2 = n % 16 == 0 ? 1890 : n % 8 == 0 ? 1740 : n % 4 == 0 ? 1650 : n % 2 == 0 ? 1560 : 1470;
    const canvas::LineItem& g = c.line(QStringLiteral("Measurement"), i);
    SCOPED_TRACE(i);
    EXPECT_EQ(g.x1(), 330 + 90 * n);
    EXPECT_EQ(g.x2(), g.x1());
    EXPECT_EQ(g.y1(), 1260);
    EXPECT_EQ(g.y2(), y2);
    EXPECT_EQ(g.color(), 0u);
    ++kinds[y2];
  }
  EXPECT_EQ(kinds, (std::map<double, int>{{1890, 6}, {1740, 6}, {1650, 12}, {1560, 24}, {1470, 48}}));
  // Anchors: the 1/16-inch mark, the 1-inch and the 6-inch mark.
  EXPECT_EQ(c.line(QStringLiteral("Measurement"), 0).x1(), 420);
  EXPECT_EQ(c.line(QStringLiteral("Measurement"), 15).x1(), 1770);
  EXPECT_EQ(c.line(QStringLiteral("Measurement"), 95).x1(), 8970);

  const canvas::RectItem& body = c.rect(QStringLiteral("Shape1"));
  EXPECT_EQ(QRectF(body.left(), body.top(), body.width(), body.height()), QRectF(330, 1260, 8745, 1065));
  EXPECT_EQ(body.fillColor(), std::optional<std::uint32_t>(0xC0E0FF));
  EXPECT_EQ(body.borderColor(), std::optional<std::uint32_t>(0x404040));
  const canvas::LineItem& zero = c.line(QStringLiteral("Line5"));
  EXPECT_EQ(QLineF(zero.x1(), zero.y1(), zero.x2(), zero.y2()), QLineF(330, 1260, 330, 1890));
  for (int k = 0; k < 6; ++k) {
    const canvas::TextItem& num = c.text(QStringLiteral("lblNum"), k);
    EXPECT_EQ(num.text(), QString::number(k + 1));
    EXPECT_EQ(num.left(), 330 + 1440 * (k + 1) - 45);
    EXPECT_EQ(num.top(), 1950);
  }
  EXPECT_EQ(c.text(QStringLiteral("Label2")).text(), QStringLiteral("English"));
  // After the load the moving marker stands on the zero marker.
  for (int m = 0; m < 2; ++m) {
    const canvas::LineItem& marker = c.line(QStringLiteral("MeasureLine"), m);
    EXPECT_EQ(QLineF(marker.x1(), marker.y1(), marker.x2(), marker.y2()), QLineF(330, 960, 330, 1170));
    EXPECT_EQ(marker.color(), 0xC00000u);
  }
  const canvas::LineItem& span = c.line(QStringLiteral("CadLine"));
  EXPECT_EQ(QLineF(span.x1(), span.y1(), span.x2(), span.y2()), QLineF(330, 1050, 330, 1050));
}

TEST_F(NavigationTest, StartsWithTheDesignStateAndTheDecimalReadoutSelected) {
  frmEnglishRulerLevel4& w = home();
  EXPECT_EQ(w.Caption(), QStringLiteral(" Tavorin - English Ruler - Level 4"));
  EXPECT_EQ(w.InnerWidthTwips(), 9270);
  EXPECT_EQ(w.InnerHeightTwips(), 6705);
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_EQ(metricTexts(w), (QStringList{"0", "0", "0"}));
  EXPECT_TRUE(w.optDisplay(1).Value());
  EXPECT_FALSE(w.optDisplay(0).Value());
  EXPECT_EQ(w.cmdDisplay.Caption(), QStringLiteral("View Decimals"));
  QStringList captions;
  w.optFields.forEach([&](int, OptionButton& o) { captions << o.Caption(); });
  EXPECT_EQ(captions, (QStringList{"1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "7/16", "1/2", "9/16", "5/8",
                                   "11/16", "3/4", "13/16", "7/8", "15/16", "16/16"}));
  EXPECT_FALSE(w.cmdPercent->isEnabled());
  EXPECT_FALSE(w.cmdDisplay.isEnabled());
  EXPECT_FALSE(w.optDisplay(0).isEnabled());
  for (QWidget* hidden : std::initializer_list<QWidget*>{&w.cmdEnd, &w.cmdNextFact, &w.cmdCheckMeasurement,
                                                          &w.lblMeasurement})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Administrator"));
  EXPECT_EQ(redCount(w), 0);
}

TEST_F(NavigationTest, FirstMoveOfAFreshWindow) {
  struct Case {
    const char* button;
    int marked;  // -1: none
    bool percent;
  };
  for (const Case& k : {Case{"<", -1, true}, Case{">", 0, true}, Case{">>", 15, true}, Case{"<<", 0, true}}) {
    SCOPED_TRACE(k.button);
    forms::resetForTests();
    frmEnglishRulerLevel4& w = home();
    QAbstractButton* b = w.findChild<QAbstractButton*>(k.button == QLatin1String("<")    ? "cmdPrevious"
                                                       : k.button == QLatin1String(">")  ? "cmdNext"
                                                       : k.button == QLatin1String(">>") ? "cmdNextInch"
                                                                                         : "cmdPreviousInch");
    ASSERT_NE(b, nullptr);
    click(*b);
    EXPECT_EQ(w.markedGraduation(), k.marked);
    EXPECT_EQ(w.cmdPercent->isEnabled(), k.percent);
    if (k.marked < 0) {
      EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
      EXPECT_EQ(w.picRuler.line(QStringLiteral("MeasureLine"), 1).x1(), 330);
    } else {
      EXPECT_EQ(w.SelectedIndex, k.marked);
      EXPECT_FALSE(w.MarkerUnplaced);
    }
  }
}

TEST_F(NavigationTest, MovesStopAtTheEndsAndJumpByWholeInches) {
  struct Case {
    int from;
    const char* button;
    int to;
  };
  const Case cases[] = {{95, "cmdNext", 95},         {0, "cmdPrevious", 0},       {95, "cmdNextInch", 95},
                        {0, "cmdPreviousInch", 0},   {15, "cmdNextInch", 31},     {78, "cmdNextInch", 79},
                        {79, "cmdNextInch", 95},     {14, "cmdNextInch", 15},     {16, "cmdPreviousInch", 15},
                        {15, "cmdPreviousInch", 0},  {80, "cmdPreviousInch", 79}, {63, "cmdPreviousInch", 47},
                        {43, "cmdNext", 44},         {43, "cmdPrevious", 42},     {16, "cmdPrevious", 15},
                        {15, "cmdNext", 16}};
  frmEnglishRulerLevel4& w = home();
  for (const Case& k : cases) {
    SCOPED_TRACE(QStringLiteral("%1 from %2").arg(k.button).arg(k.from).toStdString());
    moveTo(k.from);
    click(*w.findChild<QAbstractButton*>(k.button));
    EXPECT_EQ(w.markedGraduation(), k.to);
    EXPECT_EQ(redCount(w), 1);
    EXPECT_EQ(w.SelectedIndex, k.to);
    EXPECT_EQ(w.picRuler.line(QStringLiteral("MeasureLine"), 1).x1(), 330 + 90 * (k.to + 1));
    const canvas::LineItem& span = w.picRuler.line(QStringLiteral("CadLine"));
    EXPECT_EQ(span.x1(), 330);
    EXPECT_EQ(span.x2(), 330 + 90 * (k.to + 1));
    // "Pe&rcent" is for the first inch only.
    EXPECT_EQ(w.cmdPercent->isEnabled(), k.to <= 15);
  }
}

TEST_F(NavigationTest, FirstInchOptionJumpsAndStaysSelectedUntilAButtonMove) {
  frmEnglishRulerLevel4& w = home();
  moveTo(60);
  click(w.optFields(7));
  EXPECT_EQ(w.markedGraduation(), 7);
  EXPECT_EQ(redCount(w), 1);
  EXPECT_TRUE(w.optFields(7).Value());
  EXPECT_TRUE(w.cmdPercent->isEnabled());
  click(w.cmdNext);
  EXPECT_EQ(w.markedGraduation(), 8);
  EXPECT_FALSE(w.optFields(7).Value());
}

TEST_F(NavigationTest, EveryGraduationReadsItsExactEquivalents) {
  frmEnglishRulerLevel4& w = home();
  click(w.cmdNext);  // graduation 0
  for (int i = 0; i < 96; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) click(w.cmdNext);
    const int c = i + 1;
    // c sixteenths = c x 0.0625 in = c x 1.5875 mm, all exact in decimals.
    const QStringList metric{exactDecimal(c * 15875LL, 4), exactDecimal(c * 15875LL, 5),
                             exactDecimal(c * 15875LL, 7)};
    ASSERT_TRUE(w.optDisplay(1).Value());
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Decimal Equivalent: ") + exactDecimal(c * 625LL, 4));
    EXPECT_EQ(metricTexts(w), metric);
    click(w.optDisplay(0));
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Fraction Equivalent: ") + mixedNumber(c));
    EXPECT_EQ(metricTexts(w), metric);
    click(w.optDisplay(1));
  }
}

TEST_F(NavigationTest, ReadoutsOfTheListedGraduations) {
  struct Case {
    int index;
    const char* decimal;
    const char* fraction;
    QStringList metric;
  };
  const Case cases[] = {{43, "2.75", "2 3/4", {"69.85", "6.985", "0.06985"}},
                        {95, "6", "6", {"152.4", "15.24", "0.1524"}},
                        {0, "0.0625", "1/16", {"1.5875", "0.15875", "0.0015875"}},
                        {38, "2.4375", "2 7/16", {"61.9125", "6.19125", "0.0619125"}}};
  frmEnglishRulerLevel4& w = home();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    moveTo(k.index);
    click(w.optDisplay(1));
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Decimal Equivalent: ") + k.decimal);
    EXPECT_EQ(metricTexts(w), k.metric);
    click(w.optDisplay(0));
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Fraction Equivalent: ") + k.fraction);
  }
}

// At the keyboard: Tab comes into the readout choice at the chosen form, and
// an arrow chooses the form it lands on, as a click does.
TEST_F(NavigationTest, TheKeyboardEntersTheReadoutChoiceAtTheChosenFormAndTheArrowsChangeIt) {
  frmEnglishRulerLevel4& w = home();
  moveTo(43);
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(w.optDisplay(1).Value());
  // The control Tab leaves for the choice.
  QWidget* before = w.optDisplay(0).previousInFocusChain();
  while (before != &w && (before->parentWidget() == &w.Frame4 || !before->isVisible() || !before->isEnabled() ||
                          !(before->focusPolicy() & Qt::TabFocus)))
    before = before->previousInFocusChain();
  before->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &w.optDisplay(1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), &w.optDisplay(0));
  EXPECT_TRUE(w.optDisplay(0).Value());
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Fraction Equivalent: 2 3/4"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), &w.optDisplay(1));
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Decimal Equivalent: 2.75"));
}

TEST_F(NavigationTest, ViewDecimalsSwapsTheOptionCaptionsAndTheReadout) {
  frmEnglishRulerLevel4& w = home();
  moveTo(43);
  EXPECT_TRUE(w.cmdDisplay.isEnabled());
  ASSERT_EQ(w.lblTry.Caption(), QStringLiteral("Decimal Equivalent: 2.75"));
  click(w.cmdDisplay);
  EXPECT_EQ(w.cmdDisplay.Caption(), QStringLiteral("View Fractions"));
  EXPECT_EQ(w.optFields(0).Caption(), QStringLiteral("0.0625"));
  EXPECT_EQ(w.optFields(2).Caption(), QStringLiteral("0.1875"));
  EXPECT_EQ(w.optFields(15).Caption(), QStringLiteral("1"));
  EXPECT_TRUE(w.optDisplay(0).Value());
  EXPECT_FALSE(w.optDisplay(1).Value());
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Fraction Equivalent: 2 3/4"));
  click(w.cmdDisplay);
  EXPECT_EQ(w.cmdDisplay.Caption(), QStringLiteral("View Decimals"));
  EXPECT_EQ(w.optFields(2).Caption(), QStringLiteral("3/16"));
  EXPECT_EQ(w.optFields(15).Caption(), QStringLiteral("1"));  // "16/16" only until the first toggle
  EXPECT_TRUE(w.optDisplay(1).Value());
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Decimal Equivalent: 2.75"));
}

TEST_F(NavigationTest, PercentOfTheFirstInch) {
  frmEnglishRulerLevel4& w = home();
  const QStringList expected{"6.25%", "12.5%", "18.75%", "25%",   "31.25%", "37.5%", "43.75%", "50%",
                             "56.25%", "62.5%", "68.75%", "75%", "81.25%", "87.5%", "93.75%", "100%"};
  for (int i = 0; i < 16; ++i) {
    click(w.optFields(i));
    EXPECT_EQ(w.lblPercent.Caption(), QString()) << "a move empties it";
    click(*w.cmdPercent);
    EXPECT_EQ(w.lblPercent.Caption(), expected[i]) << i;
  }
}

TEST_F(NavigationTest, PercentWithNothingMarkedReadsThreeZeros) {
  frmEnglishRulerLevel4& w = home();
  click(w.cmdPrevious);  // a fresh window: only enables "Pe&rcent"
  ASSERT_TRUE(w.cmdPercent->isEnabled());
  click(*w.cmdPercent);
  EXPECT_EQ(w.lblPercent.Caption(), QStringLiteral("000%"));
}

TEST(PercentText, BuildsThePercentageFromTheDecimalText) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "100%"},     {"0.5", "50%"},     {"0.25", "25%"},  {"0.125", "12.5%"}, {"0.0625", "6.25%"},
      {"0.9375", "93.75%"}, {"1.0625", "6.25%"}, {"1.5", "50%"}, {"2", "200%"},      {"0", "000%"}};
  for (const auto& [t, p] : cases) EXPECT_EQ(PercentText(QString::fromLatin1(t)), QString::fromLatin1(p)) << t;
}

TEST(EnglishRulerLayout, OtherLevelsAreTheSameDrawingWithTheirOwnGraduations) {
  // Level 1: half inches, 720 twips apart; whole inches long, halves shorter.
  const canvas::RulerLayout l1 = EnglishRulerLayout(2);
  ASSERT_EQ(l1.graduationCount(), 12);
  EXPECT_EQ(l1.x(0), 1050);
  EXPECT_EQ(l1.x(11), 8970);
  EXPECT_EQ(l1.y2(0), 1740);
  EXPECT_EQ(l1.y2(1), 1890);
  // Level 3: eighths, 180 twips apart.
  const canvas::RulerLayout l3 = EnglishRulerLayout(8);
  ASSERT_EQ(l3.graduationCount(), 48);
  EXPECT_EQ(l3.x(0), 510);
  EXPECT_EQ(l3.y2(0), 1560);
  EXPECT_EQ(l3.y2(1), 1650);
  EXPECT_EQ(l3.y2(3), 1740);
  EXPECT_EQ(l3.y2(7), 1890);
}

}  // namespace
