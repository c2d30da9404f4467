// Moving the pointer on the three metric rulers: the four buttons and the jump
// options from every kind of place, the zero mark, the ends of the rulers and
// the metre stick's two stretches.
#include "metric_fixture.h"

namespace {

enum class Button { Next, Prev, NextCm, PrevCm };

QAbstractButton& button(MetricRulerWindow& w, Button b) {
  switch (b) {
    case Button::Next: return w.cmdNextmm;
    case Button::Prev: return w.cmdPrevmm;
    case Button::NextCm: return *w.cmdNextcm;
    case Button::PrevCm: return *w.cmdPrevcm;
  }
  return w.cmdNextmm;
}

const char* name(Button b) {
  switch (b) {
    case Button::Next: return ">";
    case Button::Prev: return "<";
    case Button::NextCm: return ">>";
    case Button::PrevCm: return "<<";
  }
  return "?";
}

class MetricNavigation : public MetricFixture {};

}  // namespace

// Where each button takes the pointer (-1: the zero mark), which stretch of
// the metre stick is shown afterwards, and whether the readout is written anew.
TEST_F(MetricNavigation, ButtonsTakeThePointerWhereTheRulerSays) {
  constexpr int kNoMove = -2;  // pointer, marks and readout stay as they were
  const struct Case {
    int level;
    int from;
    Button button;
    int to;
    int stretch;
  } cases[] = {
      // Level 1: whole centimetres.
      {1, -1, Button::Next, 0, 0},
      {1, -1, Button::Prev, kNoMove, 0},
      {1, 0, Button::Prev, -1, 0},
      {1, 0, Button::Next, 1, 0},
      {1, 7, Button::Prev, 6, 0},
      {1, 14, Button::Next, 14, 0},  // lit again, readout anew
      {1, 14, Button::Prev, 13, 0},
      // Level 2: half centimetres.
      {2, -1, Button::Next, 0, 0},
      {2, -1, Button::NextCm, 1, 0},
      {2, -1, Button::PrevCm, kNoMove, 0},
      {2, 0, Button::NextCm, 1, 0},
      {2, 0, Button::PrevCm, -1, 0},
      {2, 1, Button::NextCm, 3, 0},
      {2, 1, Button::PrevCm, -1, 0},
      {2, 2, Button::NextCm, 3, 0},
      {2, 2, Button::PrevCm, 1, 0},
      {2, 3, Button::PrevCm, 1, 0},
      {2, 9, Button::NextCm, 11, 0},
      {2, 28, Button::NextCm, 29, 0},
      {2, 28, Button::PrevCm, 27, 0},
      {2, 29, Button::NextCm, kNoMove, 0},
      {2, 29, Button::PrevCm, 27, 0},
      {2, 29, Button::Next, 29, 0},
      // Level 3: the metre stick, 0-15 cm and 85-100 cm.
      {3, -1, Button::Next, 0, 0},
      {3, -1, Button::Prev, kNoMove, 0},
      {3, -1, Button::NextCm, 9, 0},
      {3, -1, Button::PrevCm, kNoMove, 0},
      {3, 0, Button::Next, 1, 0},
      {3, 0, Button::Prev, -1, 0},
      {3, 0, Button::NextCm, 9, 0},
      {3, 0, Button::PrevCm, -1, 0},
      {3, 9, Button::NextCm, 19, 0},
      {3, 9, Button::PrevCm, -1, 0},
      {3, 10, Button::PrevCm, 9, 0},
      {3, 19, Button::PrevCm, 9, 0},
      {3, 138, Button::NextCm, 139, 0},
      {3, 139, Button::NextCm, 149, 0},
      {3, 149, Button::Next, 149, 0},
      {3, 149, Button::NextCm, 149, 0},
      {3, 149, Button::Prev, 148, 0},
      {3, 149, Button::PrevCm, 139, 0},
      {3, 850, Button::Next, 851, 1},
      {3, 850, Button::Prev, 149, 0},
      {3, 850, Button::NextCm, 859, 1},
      {3, 850, Button::PrevCm, 149, 0},
      {3, 859, Button::PrevCm, 149, 0},
      {3, 860, Button::PrevCm, 859, 1},
      {3, 860, Button::Prev, 859, 1},
      {3, 988, Button::NextCm, 989, 1},
      {3, 989, Button::NextCm, 999, 1},
      {3, 998, Button::Next, 999, 1},
      {3, 999, Button::Next, kNoMove, 1},
      {3, 999, Button::NextCm, kNoMove, 1},
      {3, 999, Button::Prev, 998, 1},
      {3, 999, Button::PrevCm, 989, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " from " << c.from << " " << name(c.button));
    MetricRulerWindow& w = window(c.level);
    moveTo(w, c.from);
    // A marker readout that only a new readout replaces.
    w.lblTry.setCaption(QStringLiteral("old"));
    const int indexBefore = w.state().PointerIndex;
    click(button(w, c.button));
    const MetricPointerState& s = w.state();
    if (c.to == kNoMove) {
      EXPECT_EQ(pointer(w), c.from);
      EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("old"));
      EXPECT_EQ(s.PointerIndex, indexBefore);
    } else if (c.to == -1) {
      EXPECT_EQ(pointer(w), -1);
      EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
      EXPECT_EQ(w.lblConversion.Caption(), QStringLiteral("Metric to U.S. Standard Conversion ="));
      EXPECT_EQ(s.PointerIndex, c.from) << "the stored position keeps the line the pointer left";
      const auto& marker = w.picRuler.line(QStringLiteral("MeasureLine"), 1);
      EXPECT_EQ(marker.x1(), w.picRuler.line(QStringLiteral("MeasureLine"), 0).x1());
      EXPECT_EQ(w.picRuler.line(QStringLiteral("CadLine")).x2(), marker.x1());
    } else {
      EXPECT_EQ(pointer(w), c.to);
      EXPECT_EQ(s.PointerIndex, c.to);
      EXPECT_EQ(s.PointerValueMm, w.level().millimetres(c.to));
      EXPECT_TRUE(w.lblTry.Caption().startsWith(QStringLiteral("Decimal Equivalent: "))) << w.lblTry.Caption().toStdString();
      const auto& g = w.picRuler.line(QStringLiteral("MetricLine"), c.to);
      EXPECT_TRUE(g.visible()) << "the pointer stands on a line that is shown";
      EXPECT_EQ(w.picRuler.line(QStringLiteral("MeasureLine"), 1).x1(), g.x1());
      EXPECT_EQ(w.picRuler.line(QStringLiteral("CadLine")).x2(), g.x1());
    }
    EXPECT_EQ(w.shownStretch(), c.stretch);
  }
}

// Level 3's stretches show exactly their own members.
TEST_F(MetricNavigation, TheMetreStickShowsOneStretchAtATime) {
  MetricRulerWindow& w = window(3);
  auto expectStretch = [&](int s) {
    const bool upper = s == 1;
    for (int i : {0, 75, 149}) EXPECT_EQ(w.picRuler.line(QStringLiteral("MetricLine"), i).visible(), !upper) << i;
    for (int i : {850, 925, 999}) EXPECT_EQ(w.picRuler.line(QStringLiteral("MetricLine"), i).visible(), upper) << i;
    for (int i : {150, 500, 849}) EXPECT_FALSE(w.picRuler.line(QStringLiteral("MetricLine"), i).visible()) << i;
    EXPECT_EQ(w.picRuler.text(QStringLiteral("lblMetricNum"), 0).visible(), !upper);
    EXPECT_EQ(w.picRuler.text(QStringLiteral("lblMetricNum"), 29).visible(), upper);
    EXPECT_EQ(w.picRuler.text(QStringLiteral("lblMetricNum"), 29).text(), QStringLiteral("100"));
    EXPECT_EQ(w.picRuler.rect(QStringLiteral("Ruler"), 0).visible(), !upper);
    EXPECT_EQ(w.picRuler.rect(QStringLiteral("Ruler"), 1).visible(), upper);
    EXPECT_EQ(w.picRuler.text(QStringLiteral("lblCM"), 1).visible(), upper);
    EXPECT_TRUE(w.picRuler.line(QStringLiteral("Line1")).visible());
    EXPECT_EQ(w.picRuler.line(QStringLiteral("Line2")).visible(), upper);
  };
  expectStretch(0);
  click(w.optMeasurement(999));
  expectStretch(1);
  // Graduation 850 + j lies exactly on graduation j.
  const auto& a = w.picRuler.line(QStringLiteral("MetricLine"), 854);
  const auto& b = w.picRuler.line(QStringLiteral("MetricLine"), 4);
  EXPECT_EQ(a.x1(), b.x1());
  EXPECT_EQ(a.y2(), b.y2());
  click(w.optMeasurement(19));
  expectStretch(0);
  EXPECT_EQ(pointer(w), 19);
}

// ">" clears a chosen jump option; the other buttons leave it chosen.
TEST_F(MetricNavigation, OnlyTheStepUpClearsTheJumpOption) {
  const struct {
    int level;
    int option;
    Button button;
    int to;
    bool stillChosen;
  } cases[] = {
      {1, 0, Button::Next, 1, false},
      {1, 1, Button::Prev, 0, true},
      {2, 2, Button::Next, 3, false},
      {2, 2, Button::Prev, 1, true},
      {2, 2, Button::NextCm, 3, true},
      {2, 2, Button::PrevCm, 1, true},
      {3, 999, Button::Next, 999, false},  // no move, the option cleared all the same
      {3, 999, Button::Prev, 998, true},
      {3, 12, Button::NextCm, 19, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " option " << c.option << " " << name(c.button));
    MetricRulerWindow& w = window(c.level);
    click(w.optMeasurement(c.option));
    ASSERT_TRUE(w.optMeasurement(c.option).Value());
    click(button(w, c.button));
    EXPECT_EQ(pointer(w), c.to);
    EXPECT_EQ(w.optMeasurement(c.option).Value(), c.stillChosen);
  }
}

// Each jump option puts the pointer on its graduation from anywhere, with a
// readout of its length, and shows the stretch that holds it.
TEST_F(MetricNavigation, JumpOptionsPutThePointerOnTheirGraduation) {
  const struct {
    int level;
    int option;
    QString caption;
    QString readout;
  } cases[] = {
      {1, 0, "1 cm", "Decimal Equivalent: 1 cm"},
      {1, 1, "2 cm", "Decimal Equivalent: 2 cm"},
      {2, 0, "0.5 cm", "Decimal Equivalent: 0.5 cm"},
      {2, 3, "2 cm", "Decimal Equivalent: 2 cm"},
      {3, 0, "1 mm", "Decimal Equivalent: 0.001 m"},
      {3, 9, "1 cm", "Decimal Equivalent: 0.01 m"},
      {3, 12, "13 mm", "Decimal Equivalent: 0.013 m"},
      {3, 19, "2 cm", "Decimal Equivalent: 0.02 m"},
      {3, 99, "1 dm", "Decimal Equivalent: 0.1 m"},
      {3, 999, "1 m", "Decimal Equivalent: 1 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    MetricRulerWindow& w = window(c.level);
    EXPECT_EQ(w.optMeasurement(c.option).Caption(), c.caption);
    for (int from : {-1, c.level == 3 ? 998 : w.level().graduations - 1}) {
      moveTo(w, from);
      click(w.optMeasurement(c.option));
      EXPECT_EQ(pointer(w), c.option);
      EXPECT_EQ(w.lblTry.Caption(), c.readout);
      EXPECT_EQ(w.shownStretch(), c.option == 999 ? 1 : 0);
      EXPECT_EQ(redLines(w), 1);
    }
  }
  EXPECT_EQ(window(3).optMeasurement.count(), 22);
}
