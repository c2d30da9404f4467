// The splash: handing over to the home window after 3000 ms or on a click,
// and the painted band gradient.
#include "core_fixture.h"

#include "core/frm_splash_measure.h"

#include <QImage>
#include <QTest>

namespace {

QWidget* clickTarget(frmSplashMeasure& s, const QString& name) {
  if (name == QLatin1String("frmSplashMeasure")) return &s;
  return s.findChild<QWidget*>(name);
}

}  // namespace

class SplashTest : public CoreTest {
 protected:
  frmSplashMeasure& start() {
    install();
    EXPECT_TRUE(Main());
    return forms::get<frmSplashMeasure>();
  }
  bool homeShown() const {
    Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
    return home && home->isVisible();
  }
};

TEST_F(SplashTest, After3000MsTheHomeWindowOpensOnceAndTheSplashIsGone) {
  start();
  clock.advance(2999);
  EXPECT_TRUE(forms::isLoaded<frmSplashMeasure>());
  EXPECT_FALSE(homeShown());

  clock.advance(1);
  EXPECT_FALSE(forms::isLoaded<frmSplashMeasure>());
  EXPECT_TRUE(homeShown());
  EXPECT_EQ(HomeStandIn::shown, 1);

  clock.advance(10000);
  EXPECT_EQ(HomeStandIn::shown, 1);
  EXPECT_EQ(programEnded, 0);
}

TEST_F(SplashTest, EachOfTheEightSourcesDismissesAtOnceAndTheTimerDoesNotFireAgain) {
  const char* sources[] = {"frmSplashMeasure", "picFrame", "Image1", "Label1", "Label2", "lblNotice", "lblTitle"};
  for (const char* name : sources) {
    SCOPED_TRACE(name);
    auto& s = start();
    QWidget* w = clickTarget(s, QString::fromLatin1(name));
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(forms::isLoaded<frmSplashMeasure>());
    EXPECT_TRUE(homeShown());
    clock.advance(5000);
    EXPECT_EQ(HomeStandIn::shown, 1);

    newProcess();
    QFile::remove(databasePath());
  }
  // The eighth source is Timer1 (above).
}

TEST_F(SplashTest, TheUserNameTheTrademarkAndTheEmptyLabelDoNotDismiss) {
  auto& s = start();
  for (const char* name : {"lblSystemUserName", "Label3", "lblFields_0"}) {
    SCOPED_TRACE(name);
    QWidget* w = clickTarget(s, QString::fromLatin1(name));
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(forms::isLoaded<frmSplashMeasure>());
    EXPECT_FALSE(homeShown());
  }
  EXPECT_EQ(&s.lblFields[0], s.findChild<Label*>(QStringLiteral("lblFields_0")));
}

TEST_F(SplashTest, TheWindowIsBorderlessOfItsSizeAndPaintsTheBandsFromTheTop) {
  auto& s = start();
  EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(s.InnerWidthTwips(), 4425);
  EXPECT_EQ(s.InnerHeightTwips(), 4830);
  const QImage img = s.grab().toImage();
  // 4830 twips are 322 pixels; band 40 starts at 39 x 121 = 4719 twips, pixel 315.
  EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(255, 255, 220));
  EXPECT_EQ(QColor(img.pixel(2, img.height() - 2)), QColor(99, 99, 64));
}

TEST(PaintGradient, BandsAndColours) {
  struct Case {
    const char* what;
    double width, height;
    int r, g, b;
    int bandHeight;
    QColor last;
  };
  const Case cases[] = {
      {"splash", 4425, 4830, 255, 255, 220, 121, QColor(99, 99, 64)},
      {"800 high", 1000, 800, 255, 255, 220, 20, QColor(99, 99, 64)},
      {"half goes down to even", 1000, 4100, 200, 200, 200, 102, QColor(44, 44, 44)},
      {"half goes up to even", 1000, 4140, 200, 200, 200, 104, QColor(44, 44, 44)},
      {"components stop at 0", 1000, 400, 10, 100, 3, 10, QColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bands = GradientBands(c.width, c.height, c.r, c.g, c.b);
    ASSERT_EQ(bands.size(), 40u);
    EXPECT_EQ(QColor(bands[0].red, bands[0].green, bands[0].blue), QColor(c.r, c.g, c.b));
    EXPECT_EQ(QColor(bands[39].red, bands[39].green, bands[39].blue), c.last);
    for (int k = 0; k < 40; ++k) {
      EXPECT_EQ(bands[k].twips, QRect(0, k * c.bandHeight, int(c.width), c.bandHeight)) << "band " << k + 1;
      if (k > 0) {
        EXPECT_EQ(bands[k].red, std::max(bands[k - 1].red - 4, 0));
        EXPECT_EQ(bands[k].blue, std::max(bands[k - 1].blue - 4, 0));
      }
    }
  }
  // An 800-twip target is covered exactly.
  const auto b = GradientBands(1000, 800, 255, 255, 220);
  EXPECT_EQ(b.back().twips.top() + b.back().twips.height(), 800);
}
