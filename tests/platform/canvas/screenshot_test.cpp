// Screenshots of widgets, taken offscreen.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "canvas/instrument_canvas.h"
#include "canvas/ruler_layout.h"
#include "canvas/screenshot.h"
#include "ui/geometry.h"

namespace {

TEST(CanvasScreenshot, SavesTheCanvasAsItPaintsAndReportsFailure) {
  geometry::setTwipsPerPixel(15);
  canvas::InstrumentCanvas c;
  canvas::englishRulerLevel4Layout().build(c);
  c.line("Measurement", 15).setColor(255);

  // Never sized: the canvas takes the extent of its drawing.
  const QImage image = canvas::renderToImage(c);
  EXPECT_EQ(image.size(), QSize(geometry::toPixels(330 + 8745), geometry::toPixels(1260 + 1065)));
  EXPECT_EQ(image.pixel(geometry::toPixels(1770), geometry::toPixels(1500)) | 0xFF000000u, qRgb(255, 0, 0));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("shots/level4.png");  // the folder is made
  ASSERT_TRUE(canvas::saveScreenshot(c, path));
  QImage back(path);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));

  // A folder that cannot be made (a file stands in its place).
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(canvas::saveScreenshot(c, dir.filePath("file/shot.png")));
  EXPECT_FALSE(QFile::exists(dir.filePath("file/shot.png")));
}

}  // namespace
