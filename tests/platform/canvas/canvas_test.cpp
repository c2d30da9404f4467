// The instrument canvas: items by name and index, colour as state, what a
// change repaints, twips to pixels, painting and the 1000-line metre stick.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <stdexcept>
#include <tuple>
#include <utility>

#include "canvas/instrument_canvas.h"
#include "canvas/ruler_layout.h"
#include "canvas/screenshot.h"
#include "ui/geometry.h"

using canvas::InstrumentCanvas;

namespace {

constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kBlack = 0;

// Every case starts and ends at 96 dpi.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { geometry::setTwipsPerPixel(15); }
  void TearDown() override { geometry::setTwipsPerPixel(15); }
};

QRgb rgb(std::uint32_t bgr) { return geometry::colorFromBgr(bgr).rgb(); }

QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// A canvas on a white picture so that unpainted pixels are known.
void addWhiteBackground(InstrumentCanvas& c, double width, double height) {
  auto& bg = c.addRect("Back", 0, 0, 0, width, height, canvas::layer::kBackground);
  bg.setFillColor(0xFFFFFF);
  bg.setBorderColor(std::nullopt);
}

TEST_F(CanvasTest, ItemsAreFoundByNameAndIndexAndMissingOnesAreErrors) {
  InstrumentCanvas c;
  for (int i = 0; i < 96; ++i) c.addLine("Measurement", i, 420 + 90 * i, 1260, 420 + 90 * i, 1470);
  c.addRect("Shape1", 0, 330, 1260, 8745, 1065);
  c.addText("lblNum", 3, "4", 6045, 1950, 105, 240);

  EXPECT_EQ(c.line("Measurement", 95).x1(), 420 + 90 * 95);
  EXPECT_EQ(c.line("measurement", 7).index(), 7);  // control names ignore case
  EXPECT_EQ(c.count("Measurement"), 96);
  EXPECT_EQ(c.indexes("lblNum"), std::vector<int>{3});
  EXPECT_EQ(c.itemCount(), 98);

  EXPECT_EQ(c.find("Measurement", 96), nullptr);
  EXPECT_THROW(c.line("Measurement", 96), std::out_of_range);
  EXPECT_THROW(c.line("Measurement", -1), std::out_of_range);
  EXPECT_THROW(c.line("Shape1"), std::out_of_range);  // a rectangle, not a line
  EXPECT_EQ(c.findLine("Shape1"), nullptr);
  EXPECT_THROW(c.addLine("Measurement", 5, 0, 0, 1, 1), std::invalid_argument);
  EXPECT_THROW(c.addText("shape1", 0, "x", 0, 0), std::invalid_argument);

  // Sparse arrays keep their own numbering (no element 0 on the fine rules).
  c.addLine("Fine", 1, 120, 1260, 120, 1415);
  c.addLine("Fine", 112, 9180, 1260, 9180, 1815);
  EXPECT_EQ(c.indexes("Fine"), (std::vector<int>{1, 112}));
  EXPECT_FALSE(c.contains("Fine", 0));
}

TEST_F(CanvasTest, ColourIsTheStateAndOnlyTheChangedLineIsRepainted) {
  InstrumentCanvas c;
  c.resize(600, 200);
  for (int i = 0; i < 96; ++i) c.addLine("Measurement", i, 420 + 90 * i, 1260, 420 + 90 * i, 1470);
  QImage sink(c.size(), QImage::Format_RGB32);
  c.render(&sink);  // paints what adding queued
  ASSERT_TRUE(c.pendingRepaint().isEmpty());

  EXPECT_EQ(c.firstLineWithColor("Measurement", kRed), -1);
  c.line("Measurement", 40).setColor(kRed);
  c.line("Measurement", 12).setColor(kRed);
  EXPECT_EQ(c.firstLineWithColor("Measurement", kRed), 12);  // the lowest red index

  const QRegion dirty = c.pendingRepaint();
  const QRect line12 = c.line("Measurement", 12).pixelBounds();
  const QRect line40 = c.line("Measurement", 40).pixelBounds();
  EXPECT_TRUE(dirty.contains(line12));
  EXPECT_TRUE(dirty.contains(line40));
  EXPECT_FALSE(dirty.intersects(c.line("Measurement", 20).pixelBounds()));
  EXPECT_EQ(dirty.boundingRect().width(), line40.right() - line12.left() + 1);

  c.render(&sink);
  c.line("Measurement", 12).setColor(kRed);  // already red: nothing to repaint
  EXPECT_TRUE(c.pendingRepaint().isEmpty());

  c.setLinesColor("Measurement", kBlack);
  EXPECT_EQ(c.firstLineWithColor("Measurement", kRed), -1);
  EXPECT_EQ(c.pendingRepaint().boundingRect(), line12 | line40);

  // A moved marker repaints where it was and where it is.
  c.render(&sink);
  auto& marker = c.addLine("MeasureLine", 1, 330, 960, 330, 1170, 0xC00000, canvas::layer::kMarkers);
  c.render(&sink);
  const QRect before = marker.pixelBounds();
  marker.setX1(1770);
  marker.setX2(1770);
  EXPECT_TRUE(c.pendingRepaint().contains(before));
  EXPECT_TRUE(c.pendingRepaint().contains(marker.pixelBounds()));
  EXPECT_FALSE(c.pendingRepaint().intersects(c.line("Measurement", 6).pixelBounds()));
}

TEST_F(CanvasTest, TwipsBecomePixelsAtTheScreensResolution) {
  InstrumentCanvas c;
  auto& body = c.addRect("Shape1", 0, 330, 1260, 8745, 1065);
  auto& grad = c.addLine("Measurement", 15, 1770, 1260, 1770, 1890);

  // 96 dpi: 15 twips to the pixel.
  EXPECT_EQ(body.pixelBounds(), QRect(22, 84, 583, 71));
  EXPECT_EQ(grad.pixelBounds().center().x(), 118);
  EXPECT_EQ(c.sizeHint(), QSize(22 + 583, 84 + 71));

  // 120 dpi: an inch (1440 twips) stays an inch, now 120 pixels.
  geometry::setTwipsPerPixel(12);
  EXPECT_EQ(body.pixelBounds(), QRect(28, 105, 728, 89));  // 330/12 = 27.5 rounds up, edges rounded
  const QRect inchLine = c.addLine("Inch", 0, 330 + 1440, 1260, 330 + 1440, 1890).pixelBounds();
  const QRect zeroLine = c.addLine("Zero", 0, 330, 1260, 330, 1890).pixelBounds();
  EXPECT_EQ(inchLine.left() - zeroLine.left(), 120);
}

// A fractional step is held as the nearest whole twip, so repeated steps of
// 3.2 twips move 3 each and steps of 1.49 twips move 1 each.
TEST_F(CanvasTest, PositionsAndSizesAreHeldAsWholeTwips) {
  InstrumentCanvas c;
  auto& line = c.addLine("TurnLine", 0, 6660.4, 1290, 6840.5, 1290.6);
  EXPECT_EQ(std::make_tuple(line.x1(), line.x2(), line.y2()), std::make_tuple(6660.0, 6840.0, 1291.0));
  auto& thimble = c.addPicture("imgTurn", 0, 6660, 930, 3450, 1815);
  auto& spindle = c.addPicture("imgMeasurementShaft", 0, 2940, 1650, 45, 345);
  auto& knob = c.addText("lblRatchetKnob", 0, "0.000", 9060, 1740, 585, 225);
  for (int tick = 0; tick < 10; ++tick) {
    thimble.setLeft(thimble.left() - 3.2);
    line.setX1(thimble.left());
    knob.setPosition(knob.left() - 3.2, knob.top());
    spindle.setGeometry(spindle.left() - 1.49, spindle.top(), spindle.width() + 1.49, spindle.height());
  }
  EXPECT_EQ(thimble.left(), 6630);
  EXPECT_EQ(line.x1(), 6630);
  EXPECT_EQ(knob.left(), 9030);
  EXPECT_EQ(std::make_pair(spindle.left(), spindle.width()), std::make_pair(2930.0, 55.0));
}

TEST_F(CanvasTest, PaintsBodyLinesAndMarkersInLayerOrder) {
  InstrumentCanvas c;
  c.resize(40, 30);
  addWhiteBackground(c, 600, 450);
  auto& body = c.addRect("Shape1", 0, 75, 75, 300, 150);  // pixels 5..24 x 5..14
  body.setFillColor(0xC0E0FF);
  body.setBorderColor(0x404040);
  // A graduation from pixel row 5 to 12 at column 10, and a marker added
  // before it but on the marker layer, over the same column from row 8 down.
  c.addLine("MeasureLine", 1, 150, 120, 150, 300, 0xC00000, canvas::layer::kMarkers);
  c.addLine("Measurement", 0, 150, 75, 150, 180, kRed);
  c.addLine("CadLine", 0, 300, 60, 300, 60, 0xC00000, canvas::layer::kMarkers);  // no length

  const QImage img = canvas::renderToImage(c);
  ASSERT_EQ(img.size(), QSize(40, 30));
  EXPECT_EQ(pixel(img, 5, 5), rgb(0x404040));   // border corner
  EXPECT_EQ(pixel(img, 24, 14), rgb(0x404040));  // opposite corner: the border lies inside
  EXPECT_EQ(pixel(img, 25, 14), rgb(0xFFFFFF));
  EXPECT_EQ(pixel(img, 15, 12), rgb(0xC0E0FF));  // fill
  EXPECT_EQ(pixel(img, 10, 6), rgb(kRed));       // graduation
  EXPECT_EQ(pixel(img, 10, 9), rgb(0xC00000));   // marker above the graduation
  EXPECT_EQ(pixel(img, 10, 19), rgb(0xC00000));
  EXPECT_EQ(pixel(img, 10, 20), rgb(0xFFFFFF));  // the end point itself is not painted
  EXPECT_EQ(pixel(img, 20, 4), rgb(0xFFFFFF));   // the zero-length span line paints nothing

  // Hidden items paint nothing; shown again they come back.
  c.setVisible("MeasureLine", 0, 5, false);
  c.line("Measurement", 0).setVisible(false);
  const QImage hidden = canvas::renderToImage(c);
  EXPECT_EQ(pixel(hidden, 10, 9), rgb(0xC0E0FF));
  EXPECT_EQ(pixel(hidden, 10, 17), rgb(0xFFFFFF));
  c.line("MeasureLine", 1).setVisible(true);
  EXPECT_EQ(pixel(canvas::renderToImage(c), 10, 17), rgb(0xC00000));
}

TEST_F(CanvasTest, TextsAndPicturesPaintInsideTheirBoxes) {
  InstrumentCanvas c;
  c.resize(60, 40);
  addWhiteBackground(c, 900, 600);

  // A picture at natural size, clipped to a box narrower than the pixmap, the
  // way the micrometer's spindle shows only part of its picture.
  QPixmap rod(10, 4);
  rod.fill(QColor(0, 0, 255));
  auto& spindle = c.addPicture("imgMeasurementShaft", 0, 30, 30, 60, 60, canvas::layer::kBody);
  spindle.setPixmap(rod);
  // A painted strip.
  auto& strip = c.addPicture("Image2", 0, 0, 450, 900, 75);
  strip.setPaintFunction([](QPainter& p, const QRect& box) { p.fillRect(box, QColor(128, 128, 128)); });
  // An opaque text box.
  auto& knob = c.addText("lblRatchetKnob", 0, "0.000", 300, 150, 450, 225);
  knob.setColor(0xFFFF00);
  knob.setBackColor(0x000000);

  QImage img = canvas::renderToImage(c);
  EXPECT_EQ(pixel(img, 2, 2), qRgb(0, 0, 255));
  EXPECT_EQ(pixel(img, 5, 5), qRgb(0, 0, 255));   // rows 2..5: the pixmap is 4 high, the box too
  EXPECT_EQ(pixel(img, 6, 3), qRgb(255, 255, 255));  // clipped at the box's width of 4 pixels
  EXPECT_EQ(pixel(img, 30, 31), qRgb(128, 128, 128));
  EXPECT_EQ(pixel(img, 30, 35), qRgb(255, 255, 255));

  int textPixels = 0;
  for (int y = 10; y < 25; ++y) {
    for (int x = 20; x < 50; ++x) {
      const QRgb p = pixel(img, x, y);
      EXPECT_NE(p, qRgb(255, 255, 255)) << x << "," << y;  // the box is opaque
      if (p != qRgb(0, 0, 0)) ++textPixels;
    }
  }
  EXPECT_GT(textPixels, 5);

  // A spindle closing past its end gets no width: nothing is painted, no failure.
  spindle.setWidth(-15);
  EXPECT_TRUE(spindle.pixelBounds().isEmpty());
  img = canvas::renderToImage(c);
  EXPECT_EQ(pixel(img, 2, 2), qRgb(255, 255, 255));
}

TEST_F(CanvasTest, MetreStickHoldsAThousandLinesAndSwapsItsTwoWindows) {
  InstrumentCanvas c;
  c.resize(618, 160);
  canvas::metreStickLayout().build(c);
  ASSERT_EQ(c.count("MetricLine"), 1000);
  for (int k : {0, 9, 74, 149}) {
    EXPECT_EQ(c.line("MetricLine", 850 + k).x1(), c.line("MetricLine", k).x1()) << k;
    EXPECT_EQ(c.line("MetricLine", 850 + k).y2(), c.line("MetricLine", k).y2()) << k;
  }
  EXPECT_EQ(c.line("MetricLine", 9).x1(), 720);     // 1 cm
  EXPECT_EQ(c.line("MetricLine", 149).x1(), 9120);  // 15 cm
  EXPECT_EQ(c.line("MetricLine", 999).y2(), 1620);
  EXPECT_EQ(c.line("MetricLine", 854).y2(), 1500);
  EXPECT_EQ(c.line("MetricLine", 851).y2(), 1410);
  EXPECT_FALSE(c.line("MetricLine", 850).visible());
  EXPECT_FALSE(c.rect("Ruler", 1).visible());

  const int x1cm = geometry::toPixels(720);     // 48
  const int x15cm = geometry::toPixels(9120);   // 608
  const int x1mm = geometry::toPixels(180);     // 12
  const int row = geometry::toPixels(1300);     // inside every graduation

  // Window 1 with the pointer on 15 cm.
  c.line("MetricLine", 149).setColor(kRed);
  QImage img = canvas::renderToImage(c);
  EXPECT_EQ(pixel(img, x1cm, row), rgb(kBlack));
  EXPECT_EQ(pixel(img, x15cm, row), rgb(kRed));
  EXPECT_EQ(pixel(img, x1mm, geometry::toPixels(1500)), rgb(0xC0E0FF));  // a millimetre line is short

  // Window 2 ("1 m"): the same spot, the pointer on 100 cm.
  c.setLinesColor("MetricLine", kBlack);
  c.setVisible("MetricLine", 0, 149, false);
  c.setVisible("MetricLine", 850, 999, true);
  c.rect("Ruler", 0).setVisible(false);
  c.rect("Ruler", 1).setVisible(true);
  c.line("MetricLine", 999).setColor(kRed);
  EXPECT_EQ(c.firstLineWithColor("MetricLine", kRed), 999);
  img = canvas::renderToImage(c);
  EXPECT_EQ(pixel(img, x15cm, row), rgb(kRed));
  EXPECT_EQ(pixel(img, x1cm, row), rgb(kBlack));
  // Lines 150..849 never show.
  for (int y = 0; y < geometry::toPixels(1230); ++y) EXPECT_NE(pixel(img, 0, y), rgb(kBlack)) << y;

  // A pointer on a hidden window-1 line is found by the scan, but not painted.
  c.line("MetricLine", 999).setColor(kBlack);
  c.line("MetricLine", 74).setColor(kRed);
  EXPECT_EQ(c.firstLineWithColor("MetricLine", kRed), 74);
  img = canvas::renderToImage(c);
  EXPECT_EQ(pixel(img, geometry::toPixels(120 + 60 * 75), row), rgb(kBlack));
}

}  // namespace
