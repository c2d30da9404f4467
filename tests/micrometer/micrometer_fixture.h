#pragma once
// The micrometer window on a virtual clock, with a stand-in home window, and
// readers for what the window shows.
#include "core/globals.h"
#include "micrometer/frm_micrometer.h"
#include "micrometer/micrometer.h"
#include "micrometer/register_forms.h"
#include "scripted_desktop.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QTest>
#include <gtest/gtest.h>

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
};

class MicrometerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([this] { ++lastFormGone; });
    ResetGlobals();
    ResetMicrometerState();
    RegisterMicrometerForms();
    forms::registerForm<HomeStandIn>();
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
    ResetMicrometerState();
  }

  frmMicrometer& open() {
    frmMicrometer& w = forms::get<frmMicrometer>();
    w.Show();
    return w;
  }
  static void click(CommandButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }
  // Chooses a speed in the list as a person would.
  static void chooseSpeed(frmMicrometer& w, const QString& ms) { w.cboTimer.setListIndex(w.cboTimer.findText(ms)); }

  // Closes the micrometer fully with "<<  &Start" at the fastest speed.
  void closeFully(frmMicrometer& w) {
    click(w.cmdStart);
    clock.advance(25 * 1000);
    ASSERT_EQ(w.imgTurn().left(), 3660);
  }

  // "<", "<<  &Start", ">", "S&tart  >>" as "on"/"off".
  static QString buttons(const frmMicrometer& w) {
    QStringList out;
    for (const CommandButton* b : {&w.cmdPreviousTick, &w.cmdStart, &w.cmdNextTick, &w.cmdStartBack})
      out << (b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    return out.join(QLatin1Char(' '));
  }
  // Sleeve, thimble, knob and total readouts.
  static QString readouts(const frmMicrometer& w) {
    return QStringList{w.lblCylinder.Caption(), w.lblRatchetTotal.Caption(), w.lblRatchetKnob().text(),
                       w.lblMeasurementTotal.Caption()}
        .join(QLatin1Char(' '));
  }
  // The reading the thimble's place stands for, in thousandths.
  static int travel(const frmMicrometer& w) { return static_cast<int>(w.imgTurn().left() - kClosedEndLeft) / 3; }

  // Everything that rides with the thimble stands where `thousandths` puts it.
  static void expectPlacedAt(const frmMicrometer& w, int thousandths) {
    EXPECT_EQ(w.imgTurn().left(), 3660 + 3 * thousandths);
    EXPECT_EQ(w.imgMeasurementShaft().left(), 1940 + thousandths);
    EXPECT_EQ(w.imgMeasurementShaft().width(), 1045 - thousandths);
    EXPECT_EQ(w.imgMeasurementShaft().left() + w.imgMeasurementShaft().width(), 2985);
    EXPECT_EQ(w.LockLine().x1(), 6960 + 3 * thousandths);
    EXPECT_EQ(w.LockLine().x2(), 6960 + 3 * thousandths);
    EXPECT_EQ(w.lblRatchetKnob().left(), 6060 + 3 * thousandths);
    for (int j = 0; j <= 12; ++j) EXPECT_EQ(w.TurnLine(j).x1(), w.imgTurn().left()) << "TurnLine " << j;
  }

  // The graduation on the reading line, read from the drawn face: a visible
  // number's line and caption, counted to line 6 (numbers rise upward).
  static int graduationOnReadingLine(const frmMicrometer& w) {
    for (int i = 0; i < 3; ++i) {
      const canvas::TextItem& n = w.TurnNumber(i);
      if (!n.visible()) continue;
      const int line = static_cast<int>(n.top() - 1192) / 90;
      return ((n.text().toInt() + line - 6) % 25 + 25) % 25;
    }
    return -1;
  }

  VirtualScheduler clock;
  ScriptedDesktop desk;
  int lastFormGone = 0;
};
