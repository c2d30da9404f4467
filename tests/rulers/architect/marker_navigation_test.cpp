// The eight marker buttons on every scale: the edge cases of each scale's
// steps and jumps as one table, the readings they show, and what a press
// leaves alone (the target during a test, the other scales).
#include "scale_fixture.h"

#include "rulers/architect/navigation.h"

namespace {

enum Button { NextFoot, PreviousFoot, NextInch, PreviousInch };

struct Press {
  const char* window;
  Button button;
  int index;  // 0 one step, 1 jump
  int from;
  int to;
  const char* label = nullptr;  // the side's graduation label afterwards
  bool nothing = false;         // not even the reading is shown again
};

const Press kPresses[] = {
    // 1/8: one foot per line, jumps of 2 feet; inches 2 a line, jumps of 6 inches.
    {"frmArchRuler_1_8", NextFoot, 0, 39, 39, "39"},
    {"frmArchRuler_1_8", NextFoot, 1, 37, 38, "38"},
    {"frmArchRuler_1_8", NextFoot, 1, 38, 38},
    {"frmArchRuler_1_8", NextFoot, 1, 39, 39},
    {"frmArchRuler_1_8", PreviousFoot, 1, 39, 38},
    {"frmArchRuler_1_8", PreviousFoot, 1, 37, 36},
    {"frmArchRuler_1_8", PreviousFoot, 1, 38, 36},
    {"frmArchRuler_1_8", PreviousFoot, 0, 1, 0, "0"},
    {"frmArchRuler_1_8", PreviousFoot, 1, 1, 0, "0"},
    {"frmArchRuler_1_8", PreviousFoot, 1, 0, 0, "0", true},
    {"frmArchRuler_1_8", PreviousFoot, 0, 0, 0, "0"},
    {"frmArchRuler_1_8", NextInch, 1, 0, 3, "6"},
    {"frmArchRuler_1_8", NextInch, 0, 6, 6, "12"},
    {"frmArchRuler_1_8", PreviousInch, 0, 0, 0, "0"},
    {"frmArchRuler_1_8", PreviousInch, 1, 5, 3, "6"},
    {"frmArchRuler_1_8", PreviousInch, 1, 3, 0, "0"},
    {"frmArchRuler_1_8", PreviousInch, 1, 0, 0, "0"},
    // 1/4: half-foot lines, a press moves a foot; odd lines are never reached.
    {"frmArchRuler_1_4", NextFoot, 0, 0, 2, "1"},
    {"frmArchRuler_1_4", NextFoot, 0, 38, 38, "19"},
    {"frmArchRuler_1_4", NextFoot, 1, 0, 4, "2"},
    {"frmArchRuler_1_4", NextFoot, 1, 36, 36},
    {"frmArchRuler_1_4", NextFoot, 1, 38, 38},
    {"frmArchRuler_1_4", PreviousFoot, 1, 38, 36, "18"},
    {"frmArchRuler_1_4", PreviousFoot, 1, 36, 32},
    {"frmArchRuler_1_4", PreviousFoot, 1, 2, 0},
    {"frmArchRuler_1_4", PreviousFoot, 0, 2, 0, "0"},
    // 1/2
    {"frmArchRuler_1_2", NextFoot, 1, 8, 8},
    {"frmArchRuler_1_2", NextFoot, 1, 9, 9},
    {"frmArchRuler_1_2", PreviousFoot, 1, 9, 8},
    {"frmArchRuler_1_2", PreviousFoot, 1, 7, 6},
    {"frmArchRuler_1_2", PreviousFoot, 1, 3, 2},
    {"frmArchRuler_1_2", NextInch, 0, 23, 24, "12"},
    {"frmArchRuler_1_2", NextInch, 0, 2, 3, "1.5"},
    // 1
    {"frmArchRuler_1", NextFoot, 0, 6, 8, "4"},
    {"frmArchRuler_1", NextFoot, 0, 8, 8, "4"},
    {"frmArchRuler_1", PreviousFoot, 1, 8, 4},
    {"frmArchRuler_1", PreviousFoot, 1, 4, 0},
    {"frmArchRuler_1", NextInch, 1, 0, 12, "3"},
    {"frmArchRuler_1", PreviousInch, 1, 48, 36, "9"},
    {"frmArchRuler_1", PreviousInch, 1, 12, 0, "0"},
    {"frmArchRuler_1", NextInch, 0, 4, 5, "1.25"},
    // 3/8
    {"frmArchRuler_3_8", NextFoot, 0, 19, 19},
    {"frmArchRuler_3_8", NextFoot, 1, 19, 19},
    {"frmArchRuler_3_8", PreviousFoot, 1, 19, 18},
    {"frmArchRuler_3_8", PreviousFoot, 1, 5, 4},
    {"frmArchRuler_3_8", PreviousFoot, 1, 4, 2},
    {"frmArchRuler_3_8", NextFoot, 1, 18, 18},
    {"frmArchRuler_3_8", NextFoot, 1, 0, 2, "2"},
    // 3/4 and 3/16: whole feet only.
    {"frmArchRuler_3_4", NextFoot, 0, 16, 18, "9"},
    {"frmArchRuler_3_4", NextFoot, 0, 18, 18},
    {"frmArchRuler_3_4", PreviousFoot, 1, 18, 16},
    {"frmArchRuler_3_4", NextFoot, 1, 16, 16},
    {"frmArchRuler_3_16", NextFoot, 0, 36, 38, "19"},
    {"frmArchRuler_3_16", NextFoot, 0, 38, 38},
    {"frmArchRuler_3_16", PreviousFoot, 1, 38, 36},
    {"frmArchRuler_3_16", NextFoot, 1, 36, 36},
    // 3: the foot marker stands on Zero or on the 1 ft. line only.
    {"frmArchRuler_3", NextFoot, 0, 0, 2, "1"},
    {"frmArchRuler_3", NextFoot, 0, 2, 2, "1"},
    {"frmArchRuler_3", PreviousFoot, 0, 2, 0, "0"},
    {"frmArchRuler_3", NextInch, 1, 0, 8, "1"},
    {"frmArchRuler_3", NextInch, 1, 88, 96, "12"},
    {"frmArchRuler_3", NextInch, 0, 0, 1, "0.125"},
    // 1 1/2
    {"frmArchRuler_1_1_2", PreviousFoot, 1, 3, 2},
    {"frmArchRuler_1_1_2", NextInch, 1, 47, 48, "12"},
    {"frmArchRuler_1_1_2", NextInch, 0, 48, 48, "12"},
    // 3/32 (its foot lines are "Measurement")
    {"frmArchRuler_3_32", NextInch, 0, 5, 6, "12"},
    {"frmArchRuler_3_32", PreviousInch, 1, 6, 3, "6"},
    {"frmArchRuler_3_32", NextFoot, 1, 0, 2, "2"},
};

class MarkerNavigationTest : public ScaleFixture {
 protected:
  static ControlArray<CommandButton>& buttons(ArchitectScaleWindow& w, Button b) {
    switch (b) {
      case NextFoot: return w.cmdNextFootGraduation;
      case PreviousFoot: return w.cmdPreviousFootGraduation;
      case NextInch: return w.cmdNextInchGraduation;
      default: return w.cmdPreviousInchGraduation;
    }
  }
  // What the window shows of one side: index, marker on that line, span end, red line.
  static void expectSide(ArchitectScaleWindow& w, bool foot, int index) {
    const canvas::InstrumentCanvas& c = w.picScale;
    const QString array = foot ? w.row().footArray : QStringLiteral("Inch");
    EXPECT_EQ(foot ? w.footIndex() : w.inchIndex(), index);
    const double x = index == 0 ? c.line(QStringLiteral("Zero")).x1() : c.line(array, index).x1();
    EXPECT_EQ(c.line(QStringLiteral("MeasureLine"), foot ? 1 : 0).x1(), x);
    EXPECT_EQ(c.line(QStringLiteral("MeasureLine"), foot ? 1 : 0).x2(), x);
    const canvas::LineItem& span = c.line(QStringLiteral("CadLine"));
    EXPECT_EQ(foot ? span.x2() : span.x1(), x);
    EXPECT_EQ(redLines(w, array), index == 0 ? std::vector<int>{} : std::vector<int>{index});
    EXPECT_EQ(c.line(QStringLiteral("Zero")).color(), ArchitectScaleWindow::kUnmarked);
  }
};

}  // namespace

TEST_F(MarkerNavigationTest, EachPressFollowsItsScalesStepsAndMarks) {
  for (const Press& p : kPresses) {
    ArchitectScaleWindow& w = scale(p.window);
    const bool foot = p.button == NextFoot || p.button == PreviousFoot;
    SCOPED_TRACE(std::string(p.window) + " button " + std::to_string(p.button) + "(" + std::to_string(p.index) +
                 ") from " + std::to_string(p.from));
    if (foot) {
      w.setFootIndex(p.from);
      w.PlaceFootMarker(p.from);
    } else {
      w.setInchIndex(p.from);
      w.PlaceInchMarker(p.from);
    }
    const int otherSide = foot ? w.inchIndex() : w.footIndex();
    w.lblMeasurement.setCaption(QStringLiteral("-"));
    click(buttons(w, p.button)(p.index));
    expectSide(w, foot, p.to);
    EXPECT_EQ(foot ? w.inchIndex() : w.footIndex(), otherSide);
    if (p.label) {
      EXPECT_EQ((foot ? w.lblFootGraduations : w.lblInchGraduations).Caption(), QString::fromLatin1(p.label));
    }
    const QString reading = w.lblFootGraduations.Caption() + QStringLiteral(" ft. ") + w.lblInchGraduations.Caption() +
                            QStringLiteral(" in.");
    EXPECT_EQ(w.lblMeasurement.Caption(), p.nothing ? QStringLiteral("-") : reading);
    // Back to zero for the next case on this window.
    w.setFootIndex(0);
    w.setInchIndex(0);
    w.PlaceFootMarker(0);
    w.PlaceInchMarker(0);
  }
}

TEST_F(MarkerNavigationTest, TheReadingNamesFeetAndInchesWithAPoint) {
  const struct {
    const char* window;
    int foot, inch;
    const char* reading;
  } cases[] = {{"frmArchRuler_1_8", 39, 0, "39 ft. 0 in."},   {"frmArchRuler_1_4", 38, 0, "19 ft. 0 in."},
               {"frmArchRuler_1", 0, 48, "0 ft. 12 in."},     {"frmArchRuler_3_4", 18, 23, "9 ft. 11.5 in."},
               {"frmArchRuler_3", 2, 1, "1 ft. 0.125 in."},   {"frmArchRuler_1_1_2", 4, 47, "4 ft. 11.75 in."},
               {"frmArchRuler_3_32", 39, 5, "39 ft. 10 in."}, {"frmArchRuler_1_2", 9, 1, "9 ft. 0.5 in."}};
  QLocale::setDefault(QLocale(QLocale::German));  // a comma decimal separator changes nothing
  for (const auto& c : cases) {
    ArchitectScaleWindow& w = scale(c.window);
    w.setFootIndex(c.foot);
    w.PlaceFootMarker(c.foot);
    w.setInchIndex(c.inch);
    w.PlaceInchMarker(c.inch);
    EXPECT_EQ(w.lblMeasurement.Caption(), QString::fromLatin1(c.reading)) << c.window;
  }
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(Architect::FootReading, 9.0);  // the last moves wrote the shared readings
  EXPECT_EQ(Architect::InchReading, 0.5);
}

TEST_F(MarkerNavigationTest, DuringATestThePressMovesTheMarkerButTheTargetStays) {
  ArchitectScaleWindow& w = scale(0);
  TestRunning = true;
  w.lblMeasurement.setCaption(QStringLiteral("3 ft. 4 in."));
  click(w.cmdNextFootGraduation(1));
  click(w.cmdNextInchGraduation(0));
  expectSide(w, true, 2);
  expectSide(w, false, 1);
  EXPECT_EQ(w.lblFootGraduations.Caption(), QStringLiteral("2"));
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("3 ft. 4 in."));
}

TEST_F(MarkerNavigationTest, APressChangesNoOtherScale) {
  ArchitectScaleWindow& a = scale(0);   // 1/8
  ArchitectScaleWindow& b = scale(8);   // 3/32: the same drawing, another slot
  click(b.cmdNextFootGraduation(0));
  click(a.cmdNextFootGraduation(1));
  click(a.cmdNextInchGraduation(1));
  EXPECT_EQ(b.footIndex(), 1);
  EXPECT_EQ(b.inchIndex(), 0);
  expectSide(b, true, 1);
  expectSide(b, false, 0);
  for (int slot = 0; slot < architect::kScaleCount; ++slot) {
    if (slot == a.row().slot || slot == b.row().slot) continue;
    EXPECT_EQ(Architect::CurrentFootIndex[slot], 0);
    EXPECT_EQ(Architect::CurrentInchIndex[slot], 0);
  }
}

TEST_F(MarkerNavigationTest, AnIndexSetElsewhereIsWhereTheNextPressStarts) {
  ArchitectScaleWindow& w = scale(1);  // 1/4: a foot press moves two lines
  click(w.cmdNextFootGraduation(1));
  click(w.cmdNextInchGraduation(1));
  w.setFootIndex(0);
  w.setInchIndex(0);
  click(w.cmdNextFootGraduation(0));
  click(w.cmdNextInchGraduation(0));
  expectSide(w, true, 2);
  expectSide(w, false, 1);
}

TEST(MarkerRules, StepsAndJumpsStayWithinTheLines) {
  using architect::After;
  // Every start on every scale: the result lies in 0..N, a foot step keeps
  // whole feet, and a jump lands on a mark or stays.
  for (const architect::ScaleRow& r : architect::ScaleRows()) {
    for (int f = 0; f <= r.footCount; f += r.footStep) {
      for (const architect::Move m : {architect::StepOn(f, r.footStep, r.footCount),
                                      architect::StepBack(f, r.footStep, true),
                                      architect::JumpOn(f, r.footGroup, r.footCount),
                                      architect::JumpBack(f, r.footGroup, false)}) {
        EXPECT_GE(m.index, 0);
        EXPECT_LE(m.index, r.footCount);
        EXPECT_EQ(m.index % r.footStep, 0) << r.formName << " from " << f;
      }
    }
    for (int i = 0; i <= r.inchCount; ++i) {
      const architect::Move on = architect::JumpOn(i, r.inchGroup, r.inchCount);
      EXPECT_TRUE(on.index % r.inchGroup == 0 || on.index == i);
      EXPECT_LE(on.index, r.inchCount);
    }
  }
}
