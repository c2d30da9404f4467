// The program's look as set up at start: the fonts the windows name drawn in
// the closest installed ones, the default window font, the program's icon.
#include "ui/appearance.h"
#include "ui/form.h"

#include <QApplication>
#include <QFontInfo>

#include <gtest/gtest.h>

TEST(Appearance, TheFontsTheWindowsNameAreTheClosestInstalledOnes) {
  const struct {
    const char* named;
    const char* drawnIn;
  } cases[] = {{.named = "MS Sans Serif", .drawnIn = "Liberation Sans"},
               {.named = "Arial", .drawnIn = "Liberation Sans"},
               {.named = "Times New Roman", .drawnIn = "Liberation Serif"}};
  for (const auto& c : cases) EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.named))).family(), c.drawnIn) << c.named;
  // A window that names no font shows MS Sans Serif at 8.25 point.
  Form form;
  EXPECT_EQ(form.font().family(), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 8.25);
  EXPECT_EQ(QFontInfo(form.font()).family(), "Liberation Sans");
}

TEST(Appearance, EveryWindowHasTheProgramsIconAtTheUsualSizes) {
  const QIcon icon = ui::programIcon();
  QList<QSize> sizes = icon.availableSizes();
  for (int s : {16, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
  Form form;
  EXPECT_EQ(form.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  EXPECT_EQ(QApplication::windowIcon().availableSizes(), sizes);

  // Two yellow rulers crossing in the middle, on a transparent ground, at
  // every size.
  for (int s : {16, 32, 256}) {
    SCOPED_TRACE(s);
    const QImage image = icon.pixmap(QSize(s, s)).toImage();
    ASSERT_EQ(image.size(), QSize(s, s));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(s / 2, 0).alpha(), 0);
    int yellow = 0;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const QColor c = image.pixelColor(x, y);
        yellow += c.alpha() == 255 && c.red() > 200 && c.green() > 150 && c.blue() < 100;
      }
    EXPECT_GT(yellow, s * s / 10);
  }
}
