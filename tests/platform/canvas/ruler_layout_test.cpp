// Rulers built from layout data: the home window's six-inch ruler to the twip,
// and the shapes the other families need (two spacings on one rule, lines
// running left of the zero, hidden stretches).
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

#include "canvas/instrument_canvas.h"
#include "canvas/ruler_layout.h"
#include "ui/geometry.h"

namespace {

using canvas::InstrumentCanvas;

struct CanvasLevel4 : ::testing::Test {
  void SetUp() override {
    geometry::setTwipsPerPixel(15);
    canvas::englishRulerLevel4Layout().build(c);
  }
  InstrumentCanvas c;
};

// Lower end of the sixteenth-inch graduation n (1..96) by its kind.
struct Kind {
  const char* name;
  double y2;
  int count;
};

Kind kindOf(int n) {
  if (n % 16 == 0) return {"whole inch", 1890, 6};
  if (n % 8 == 0) return {"half inch", 1740, 6};
  if (n % 4 == 0) return {"quarter inch", 1650, 12};
  if (n % 2 == 0) return {"eighth inch", 1560, 24};
  return {"sixteenth", 1470, 48};
}

void expectLine(const canvas::LineItem& l, double x1, double y1, double x2, double y2, std::uint32_t color) {
  EXPECT_EQ(std::make_tuple(l.x1(), l.y1(), l.x2(), l.y2(), l.color()), std::make_tuple(x1, y1, x2, y2, color))
      << l.name().toStdString() << "(" << l.index() << ")";
}

TEST_F(CanvasLevel4, AllNinetySixGraduationsStandWhereTheRulerPutsThem) {
  ASSERT_EQ(c.count("Measurement"), 96);
  EXPECT_EQ(c.indexes("Measurement").front(), 0);
  EXPECT_EQ(c.indexes("Measurement").back(), 95);

  std::map<double, int> perLength;
  for (int i = 0; i < 96; ++i) {
    const canvas::LineItem& g = c.line("Measurement", i);
    const Kind kind = kindOf(i + 1);
    SCOPED_TRACE(testing::Message() << "Measurement(" << i << "), " << kind.name);
    EXPECT_EQ(g.x1(), 330 + 90 * (i + 1));
    EXPECT_EQ(g.x2(), g.x1());
    EXPECT_EQ(g.y1(), 1260);
    EXPECT_EQ(g.y2(), kind.y2);
    EXPECT_EQ(g.color(), 0u);
    EXPECT_EQ(g.z(), canvas::layer::kGraduations);
    ++perLength[g.y2()];
  }
  EXPECT_EQ(perLength, (std::map<double, int>{{1890, 6}, {1740, 6}, {1650, 12}, {1560, 24}, {1470, 48}}));
}

TEST_F(CanvasLevel4, LandmarksOfTheRuler) {
  struct Row {
    int index;
    double x;
    double y2;
  };
  // 1/16, 1/8, 1/4, 1/2, 1, 1 1/16, 3 15/16, 6 inches.
  const Row rows[] = {{0, 420, 1470},   {1, 510, 1560},   {3, 690, 1650},   {7, 1050, 1740},
                      {15, 1770, 1890}, {16, 1860, 1470}, {62, 6000, 1470}, {95, 8970, 1890}};
  for (const Row& r : rows) {
    EXPECT_EQ(c.line("Measurement", r.index).x1(), r.x) << r.index;
    EXPECT_EQ(c.line("Measurement", r.index).y2(), r.y2) << r.index;
  }
  for (int i : {15, 31, 47, 63, 79, 95}) EXPECT_EQ(c.line("Measurement", i).y2(), 1890) << i;

  const canvas::LineItem& zero = c.line("Line5");
  expectLine(zero, 330, 1260, 330, 1890, 0x404040);
  EXPECT_FALSE(c.contains("Measurement", -1));  // no graduation at zero

  const canvas::RectItem& body = c.rect("Shape1");
  EXPECT_EQ(std::make_tuple(body.left(), body.top(), body.width(), body.height()),
            std::make_tuple(330.0, 1260.0, 8745.0, 1065.0));
  EXPECT_EQ(body.fillColor(), 0xC0E0FFu);
  EXPECT_EQ(body.borderColor(), 0x404040u);
  EXPECT_LT(body.z(), zero.z());  // beneath all other elements of the ruler

  for (int k = 0; k < 6; ++k) {
    const canvas::TextItem& num = c.text("lblNum", k);
    EXPECT_EQ(num.text(), QString::number(k + 1));
    EXPECT_EQ(num.left(), 330 + 1440 * (k + 1) - 45);
    EXPECT_EQ(num.top(), 1950);
    EXPECT_EQ(num.width(), 105);
    EXPECT_EQ(num.height(), 240);
  }
  EXPECT_EQ(c.text("Label2").text(), "English");
  EXPECT_EQ(c.text("Label2").left(), 420);
  EXPECT_EQ(c.text("Label2").top(), 2070);
  EXPECT_EQ(c.text("Label2").color(), 0x404040u);

  // Markers above the ruler, the moving one on the zero marker after loading.
  for (int i = 0; i < 2; ++i) {
    expectLine(c.line("MeasureLine", i), 330, 960, 330, 1170, 0xC00000);
    EXPECT_GT(c.line("MeasureLine", i).z(), zero.z());
  }
  expectLine(c.line("CadLine"), 330, 1050, 330, 1050, 0xC00000);
  EXPECT_GT(c.line("CadLine").z(), zero.z());
  EXPECT_EQ(c.firstLineWithColor("Measurement", 255), -1);  // nothing marked yet
}

TEST(CanvasRulerLayout, TwoSpacingsOnOneRuleAndArraysFromOne) {
  // The 32nd-inch rule: 60 twips per 32nd in the first inch, 90 per 16th after.
  canvas::RulerLayout l;
  l.graduationName = "Measurement";
  l.runs.push_back({1, 32, 0, 60, 60, 1260, {{32, 1815}, {16, 1740}, {8, 1650}, {4, 1560}, {2, 1470}, {1, 1415}}});
  l.runs.push_back({33, 112, 32, 1980, 90, 1260, {{16, 1815}, {8, 1740}, {4, 1650}, {2, 1560}, {1, 1470}}});
  EXPECT_EQ(l.graduationCount(), 112);

  struct Row {
    int index;
    double x, y2;
  };
  const Row rows[] = {{1, 120, 1415},  {2, 180, 1470},  {16, 1020, 1740}, {32, 1980, 1815},
                      {33, 2070, 1470}, {34, 2160, 1560}, {40, 2700, 1740}, {48, 3420, 1815},
                      {112, 9180, 1815}};
  InstrumentCanvas c;
  l.build(c);
  for (const Row& r : rows) {
    EXPECT_EQ(l.x(r.index), r.x) << r.index;
    EXPECT_EQ(c.line("Measurement", r.index).x1(), r.x) << r.index;
    EXPECT_EQ(c.line("Measurement", r.index).y2(), r.y2) << r.index;
  }
  EXPECT_FALSE(c.contains("Measurement", 0));
  EXPECT_THROW(l.x(0), std::out_of_range);
  EXPECT_THROW(l.y2(113), std::out_of_range);
}

TEST(CanvasRulerLayout, ScaleLinesRunEitherWayFromTheZero) {
  // The 1/8 inch architect's scale: feet to the right of the zero at X 660,
  // the subdivided foot to the left, 45 twips per line.
  canvas::RulerLayout feet;
  feet.graduationName = "measurement";
  feet.runs.push_back({1, 39, 0, 660, 270, 1260, {{2, 1395}, {1, 1575}}});
  canvas::RulerLayout inches;
  inches.graduationName = "Inch";
  inches.runs.push_back({1, 6, 0, 660, -45, 1260, {{6, 1575}, {3, 1395}, {1, 1350}}});

  InstrumentCanvas c;
  feet.build(c);
  inches.build(c);
  EXPECT_EQ(c.line("measurement", 1).x1(), 930);
  EXPECT_EQ(c.line("measurement", 1).y2(), 1575);
  EXPECT_EQ(c.line("Measurement", 39).x1(), 660 + 39 * 270);  // one name, either spelling
  EXPECT_EQ(c.line("measurement", 38).y2(), 1395);
  const double inchX[] = {615, 570, 525, 480, 435, 390};
  const double inchY2[] = {1350, 1350, 1395, 1350, 1350, 1575};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(c.line("Inch", k).x1(), inchX[k - 1]) << k;
    EXPECT_EQ(c.line("Inch", k).y2(), inchY2[k - 1]) << k;
  }
}

TEST(CanvasRulerLayout, NumberRunsAndHiddenRuns) {
  const auto nums = canvas::numberRun("lblMetricNum", 15, 15, 86, 1, 510, 600, 1470, 180, 195);
  ASSERT_EQ(nums.size(), 15u);
  EXPECT_EQ(nums.front().index, 15);
  EXPECT_EQ(nums.front().text, "86");
  EXPECT_EQ(nums.back().index, 29);
  EXPECT_EQ(nums.back().text, "100");
  EXPECT_EQ(nums.back().left, 510 + 14 * 600);

  canvas::RulerLayout l;
  l.graduationName = "MetricLine";
  l.runs.push_back({0, 14, -1, 120, 600, 1230, {{1, 1620}}});
  l.runs.push_back({15, 20, 0, 0, 0, 60, {{1, 450}}, false});
  l.texts = nums;
  l.texts.resize(2);
  l.texts[1].visible = false;
  InstrumentCanvas c;
  l.build(c);
  EXPECT_EQ(c.line("MetricLine", 0).x1(), 720);
  EXPECT_EQ(c.line("MetricLine", 14).x1(), 120 + 600 * 15);
  EXPECT_TRUE(c.line("MetricLine", 14).visible());
  EXPECT_FALSE(c.line("MetricLine", 15).visible());
  EXPECT_EQ(c.line("MetricLine", 20).y1(), 60);
  EXPECT_EQ(c.line("MetricLine", 20).y2(), 450);
  EXPECT_TRUE(c.text("lblMetricNum", 15).visible());
  EXPECT_FALSE(c.text("lblMetricNum", 16).visible());
}

}  // namespace
