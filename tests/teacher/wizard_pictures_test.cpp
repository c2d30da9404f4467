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

// The colours the pictures are made of.
const QRgb kNavy = qRgb(0x00, 0x00, 0x80);           // the welcome band (&H800000)
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);          // the banner
const QRgb kShirt = qRgb(0x2E, 0x5C, 0xB8);          // the student icon: shoulders,
const QRgb kFace = qRgb(0xF3, 0xC9, 0x9C);           // head
const QRgb kPlus = qRgb(0x2E, 0x9E, 0x3C);           // and the green plus badge
const QRgb kRulerYellow = qRgb(0xF2, 0xCC, 0x1D);    // the program's crossed rulers
const QRgb kShapeBlue = qRgb(0x20, 0x20, 0xA0);      // the rounded frame's inside

// The picture written to `path` is the widget as it paints now.
void expectSavedAsShown(QWidget& page, const QString& path) {
  ASSERT_TRUE(canvas::saveScreenshot(page, path)) << path.toStdString();
  const QImage saved(path);
  ASSERT_FALSE(saved.isNull()) << path.toStdString();
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
            canvas::renderToImage(page).convertToFormat(QImage::Format_RGB32));
}

}  // namespace

TEST(WizardPictures, PagesTwoToFourShowTheirIconOnTheWhiteBanner) {
  frmStudentSetupWizard2 two;
  frmStudentSetupWizard3 three;
  frmStudentSetupWizard4 four;
  for (WizardPage* page : std::initializer_list<WizardPage*>{&two, &three, &four}) {
    SCOPED_TRACE(page->objectName().toStdString());
    const QSet<QRgb> icon = colours(*page, page->Image1.geometry());
    EXPECT_TRUE(icon.contains(kWhite)) << "drawn on the banner's white";
    // A student with a green plus: adding a student.
    for (QRgb part : {kShirt, kFace, kPlus}) EXPECT_TRUE(icon.contains(part)) << std::hex << part;
  }
  expectSavedAsShown(two, screenshot("wizard_pictures_page2.png"));
}

TEST(WizardPictures, TheWelcomeBandCarriesItsOrnamentsOnNavy) {
  frmStudentSetupWizard1 one;
  const QRect band = one.Label2.geometry();
  const QSet<QRgb> drawn = colours(one, band);
  EXPECT_TRUE(drawn.contains(kNavy)) << "the band's own navy";
  // A shape holding the program's rulers, and the student icon below it.
  for (QRgb part : {kShapeBlue, kRulerYellow, kShirt, kFace, kPlus}) EXPECT_TRUE(drawn.contains(part)) << std::hex << part;
  // Two ornamental lines run down the band's right side: columns that are
  // one light colour over most of the band's height.
  const QImage image = one.grab(band).toImage();
  int lines = 0;
  for (int x = image.width() - 30; x < image.width(); ++x) {
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != kNavy && qBlue(image.pixel(x, y)) > 0xB0) ++light;
    if (light > image.height() * 3 / 4) ++lines;
  }
  EXPECT_EQ(lines, 2);
  // The band's lower part is plain navy: the ornaments stand at its top.
  const QSet<QRgb> foot = colours(one, QRect(band.left(), band.bottom() - 20, band.width() - 20, 20));
  EXPECT_EQ(foot, QSet<QRgb>{kNavy});
  expectSavedAsShown(one, screenshot("wizard_pictures_page1.png"));
}
