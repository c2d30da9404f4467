// The wizard's pictures: the icon at the right of the banner on pages 2 to 4,
// and the welcome page's dark band with its ornaments.
#include "canvas/screenshot.h"
#include "teacher/student_wizard.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString screenshot(const char* name) {
  return qEnvironmentVariable("TAVORIN_BUILD_DIR") + QStringLiteral("/tests/screenshots/") + QLatin1String(name);
}

// The distinct colours of a part of a widget as drawn.
QSet<QRgb> colours(QWidget& page, const QRect& area) {
  const QImage image = page.grab(area).toImage();
  QSet<QRgb> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.insert(image.pixel(x, y));
  return out;
}

}  // namespace

TEST(WizardPictures, PagesTwoToFourShowTheirIconOnTheWhiteBanner) {
  frmStudentSetupWizard2 two;
  frmStudentSetupWizard3 three;
  frmStudentSetupWizard4 four;
  for (WizardPage* page : std::initializer_list<WizardPage*>{&two, &three, &four}) {
    const QSet<QRgb> icon = colours(*page, page->Image1.geometry());
    EXPECT_GT(icon.size(), 4) << "a picture, not a blank";
    EXPECT_TRUE(icon.contains(qRgb(0xFF, 0xFF, 0xFF))) << "drawn on the banner's white";
  }
  canvas::saveScreenshot(two, screenshot("wizard_pictures_page2.png"));
}

TEST(WizardPictures, TheWelcomeBandCarriesItsOrnamentsOnNavy) {
  frmStudentSetupWizard1 one;
  const QRect band = one.Label2.geometry();
  const QSet<QRgb> drawn = colours(one, band);
  EXPECT_TRUE(drawn.contains(qRgb(0x00, 0x00, 0x80))) << "the band's own navy";
  EXPECT_GT(drawn.size(), 8) << "lines, a shape and two icons on it";
  // The band's lower part is plain navy: the ornaments stand at its top.
  const QSet<QRgb> foot = colours(one, QRect(band.left(), band.bottom() - 20, band.width() - 20, 20));
  EXPECT_EQ(foot, QSet<QRgb>{qRgb(0x00, 0x00, 0x80)});
  canvas::saveScreenshot(one, screenshot("wizard_pictures_page1.png"));
}
