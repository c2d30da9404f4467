// The micrometer window: its design, the one-tick and continuous turning,
// the stop button, the speed list, the readouts at every position and at the
// ends, and loading, hiding and closing.
#include "micrometer_fixture.h"

#include "canvas/screenshot.h"
#include "micrometer/micrometer_pictures.h"
#include "ui/menu.h"

#include <QDir>
#include <QMenuBar>

namespace {

class MicrometerWindowTest : public MicrometerFixture {
 protected:
  // Sleeve and thimble readouts add up to the total, which reads `expectedTotal`
  // thousandths; every readout with three decimals.
  static void expectReadoutsAddUp(const frmMicrometer& w, int expectedTotal) {
    for (const Label* l : {&w.lblCylinder, &w.lblRatchetTotal, &w.lblMeasurementTotal})
      EXPECT_EQ(l->Caption().size(), 5) << l->objectName().toStdString() << " " << l->Caption().toStdString();
    const int sleeve = ReadoutThousandths(w.lblCylinder.Caption());
    const int thimble = ReadoutThousandths(w.lblRatchetTotal.Caption());
    EXPECT_EQ(sleeve % 25, 0);
    EXPECT_LT(thimble, 25);
    EXPECT_EQ(sleeve + thimble, ReadoutThousandths(w.lblMeasurementTotal.Caption()));
    EXPECT_EQ(ReadoutThousandths(w.lblMeasurementTotal.Caption()), expectedTotal);
    EXPECT_EQ(w.lblRatchetKnob().text(), w.lblRatchetTotal.Caption());
  }

  // At the closed end with every readout zero, and no timer left to move it.
  static void expectStoppedAtTheClosedEnd(const frmMicrometer& w) {
    expectPlacedAt(w, 0);
    EXPECT_EQ(readouts(w), QStringLiteral("0.000 0.000 0.000 0.000"));
    EXPECT_FALSE(w.Timer1.Enabled());
    EXPECT_FALSE(w.Timer2.Enabled());
  }
};

}  // namespace

TEST_F(MicrometerWindowTest, LoadsAtTheOpenEndWithItsDesign) {
  frmMicrometer& w = open();
  EXPECT_EQ(w.Caption(), QStringLiteral(" Tavorin - Micrometer"));
  EXPECT_EQ(w.InnerWidthTwips(), 10260);
  EXPECT_EQ(w.InnerHeightTwips(), 5910);
  EXPECT_EQ(w.size(), QSize(684, 394 + w.clientTop()));  // the client area below the menu bar
  EXPECT_EQ(ui::backColor(w), 0xE7E3E7u);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(w.minimumSize(), QSize(0, 0)) << "sizable";

  expectPlacedAt(w, 1000);
  EXPECT_EQ(w.imgMeasurementShaft().left(), 2940);
  EXPECT_EQ(w.imgMeasurementShaft().width(), 45);
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("on on off off"));
  EXPECT_TRUE(w.cmdMeasurement.isEnabled());
  EXPECT_EQ(w.cboTimer.Text(), QStringLiteral("25"));
  EXPECT_EQ(w.Timer1.Interval(), 25);
  EXPECT_EQ(w.Timer2.Interval(), 25);
  EXPECT_FALSE(w.Timer1.Enabled());
  EXPECT_FALSE(w.Timer2.Enabled());
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_FALSE(w.lblTry.isVisible());
  EXPECT_FALSE(w.lblMicrometer.isVisible());
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Micrometer"));
  EXPECT_EQ(RestartFromOpen, 10);
  EXPECT_FALSE(TurningOpen);
  EXPECT_FALSE(TurningClosed);
  EXPECT_EQ(ThimbleDrawState, 0);

  // The speed list: a choice from the list only, in this order.
  EXPECT_FALSE(w.cboTimer.isEditable());
  QStringList items;
  for (int i = 0; i < w.cboTimer.ListCount(); ++i) items << w.cboTimer.List(i);
  EXPECT_EQ(items, QStringList({"25", "50", "75", "100", "500", "1000"}));

  // Buttons: captions with their access keys, places, tab order.
  const struct {
    CommandButton* b;
    const char* caption;
    double left, width;
  } design[] = {{&w.cmdPreviousTick, "<", 660, 435},
                {&w.cmdNextTick, ">", 3675, 435},
                {&w.cmdMeasurement, "&Measurement", 6150, 1305},
                {&w.cmdStart, "<<  &Start", 7500, 1305},
                {&w.cmdStartBack, "S&tart  >>", 8850, 1215}};
  for (const auto& d : design) {
    EXPECT_EQ(d.b->Caption(), QString::fromLatin1(d.caption));
    EXPECT_EQ(d.b->Left(), d.left);
    EXPECT_EQ(d.b->Width(), d.width);
    EXPECT_EQ(d.b->Top(), 5430);
    EXPECT_EQ(d.b->Height(), 345);
  }
  EXPECT_EQ(w.cmdPreviousTick.nextInFocusChain(), &w.cmdNextTick);
  EXPECT_EQ(w.cmdNextTick.nextInFocusChain(), &w.cmdMeasurement);
  EXPECT_EQ(w.cmdMeasurement.nextInFocusChain(), &w.cmdStart);
  EXPECT_EQ(w.cmdStart.nextInFocusChain(), &w.cmdStartBack);

  // The face of state 0 as designed, the lock line and the knob readout.
  for (int j = 0; j <= 12; ++j) {
    EXPECT_EQ(w.TurnLine(j).y1(), 1290 + 90 * j);
    EXPECT_EQ(w.TurnLine(j).x2(), (j == 1 || j == 6 || j == 11) ? 6960 : 6840) << j;
    EXPECT_EQ(w.TurnLine(j).color(), 0x404040u);
  }
  const char* numbers[] = {"5", "0", "20"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.TurnNumber(i).text(), QString::fromLatin1(numbers[i]));
    EXPECT_EQ(w.TurnNumber(i).left(), 7020);
    EXPECT_EQ(w.TurnNumber(i).top(), 1290 + 450 * i);
    EXPECT_EQ(w.TurnNumber(i).height(), 195);
  }
  EXPECT_EQ(w.LockLine().y1(), 1590);
  EXPECT_EQ(w.LockLine().y2(), 2100);
  EXPECT_EQ(w.LockLine().color(), 0xC000C0u);
  EXPECT_EQ(w.lblRatchetKnob().top(), 1740);
  EXPECT_EQ(w.lblRatchetKnob().width(), 585);
  EXPECT_EQ(w.lblRatchetKnob().color(), 0xFFFF00u);
  EXPECT_EQ(w.lblRatchetKnob().backColor(), std::optional<std::uint32_t>(0));
}

TEST_F(MicrometerWindowTest, TheSleeveMarksLieUnderTheirNumbersAndTheIndexLineUnderTheReadingLine) {
  frmMicrometer& w = open();
  const canvas::PictureItem& sleeve = w.picMicrometer.picture(QStringLiteral("imgShaft"));
  const QImage image = sleeve.pixmap().toImage();
  ASSERT_EQ(image.size(), QSize(222, 79));
  // Marks 5 pixels apart; the 0 and 1.000 marks at X 3645 and 6645.
  auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 80; };
  EXPECT_EQ(sleeve.left() + 9 * 15, 3645);
  EXPECT_EQ(sleeve.left() + 209 * 15, 6645);
  for (int i = 0; i <= 40; ++i) {
    EXPECT_TRUE(dark(9 + 5 * i, 40)) << "short mark " << i;
    EXPECT_FALSE(dark(11 + 5 * i, 40));
  }
  for (int i = 0; i <= 10; ++i) {
    EXPECT_TRUE(dark(9 + 20 * i, 27)) << "long mark " << i;
    // The number of each tenth stands over its mark.
    const canvas::TextItem& n = w.picMicrometer.text(QStringLiteral("lblFields"), i);
    EXPECT_EQ(n.text(), QString::number(i));
    EXPECT_EQ(n.top(), 1470);
    EXPECT_NEAR(n.left() + n.pixelBounds().width() * 15 / 2.0, 3645 + 300 * i, 30);
  }
  // Rows 36 and 37 hold the index line, whose twips contain TurnLine(6)'s Y.
  EXPECT_TRUE(dark(100, 36) && dark(100, 37));
  EXPECT_GE(w.TurnLine(6).y1(), sleeve.top() + 36 * 15);
  EXPECT_LT(w.TurnLine(6).y1(), sleeve.top() + 38 * 15);
  // The spindle is clipped from its left edge, never stretched.
  EXPECT_FALSE(w.imgMeasurementShaft().stretch());
  EXPECT_EQ(w.imgMeasurementShaft().pixmap().size(), QSize(135, 23));
}

TEST_F(MicrometerWindowTest, OneClosingTickFromTheOpenEnd) {
  frmMicrometer& w = open();
  click(w.cmdPreviousTick);
  EXPECT_EQ(w.imgTurn().left(), 6657);
  EXPECT_EQ(w.imgMeasurementShaft().left(), 2939);
  EXPECT_EQ(w.imgMeasurementShaft().width(), 46);
  EXPECT_EQ(w.LockLine().x1(), 9957);
  EXPECT_EQ(w.lblRatchetKnob().left(), 9057);
  for (int j = 0; j <= 12; ++j) EXPECT_EQ(w.TurnLine(j).x1(), 6657);
  EXPECT_EQ(buttons(w), QStringLiteral("on on on on"));
  EXPECT_EQ(readouts(w), QStringLiteral("0.975 0.024 0.024 0.999"));
  EXPECT_TRUE(TurningClosed);
  EXPECT_FALSE(TurningOpen);
}

TEST_F(MicrometerWindowTest, AThousandTicksEachWayKeepEveryReadingAndEveryPlaceInStep) {
  frmMicrometer& w = open();
  for (int k = 1; k <= 1000; ++k) {
    click(w.cmdPreviousTick);
    SCOPED_TRACE(k);
    expectPlacedAt(w, 1000 - k);
    expectReadoutsAddUp(w, 1000 - k);
    EXPECT_EQ(graduationOnReadingLine(w), ReadoutThousandths(w.lblRatchetTotal.Caption()));
    if (k < 1000) {
      ASSERT_EQ(buttons(w), QStringLiteral("on on on on"));
    }
    if (HasFailure()) return;
  }
  EXPECT_EQ(readouts(w), QStringLiteral("0.000 0.000 0.000 0.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("off off on on"));
  EXPECT_EQ(w.imgMeasurementShaft().left(), 1940);
  EXPECT_EQ(w.imgMeasurementShaft().width(), 1045);
  EXPECT_EQ(w.LockLine().x1(), 6960);
  EXPECT_EQ(w.lblRatchetKnob().left(), 6060);

  for (int k = 1; k <= 1000; ++k) {
    click(w.cmdNextTick);
    SCOPED_TRACE(k);
    expectPlacedAt(w, k);
    expectReadoutsAddUp(w, k);
    EXPECT_EQ(graduationOnReadingLine(w), ReadoutThousandths(w.lblRatchetTotal.Caption()));
    if (HasFailure()) return;
  }
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("on on off off"));
  EXPECT_EQ(w.imgMeasurementShaft().left(), 2940);
  EXPECT_EQ(w.imgMeasurementShaft().width(), 45);
  // The top of travel: the next closing tick starts the readings from the top.
  EXPECT_EQ(MicrometerPosition, 0);
  EXPECT_EQ(RestartFromOpen, 10);
  EXPECT_EQ(PrevThimbleIndex, 23);
  EXPECT_EQ(NextThimbleIndex, 0);
  click(w.cmdPreviousTick);
  EXPECT_EQ(readouts(w), QStringLiteral("0.975 0.024 0.024 0.999"));
}

TEST_F(MicrometerWindowTest, ReadoutsAtBandEdgesAndOnAChangeOfDirection) {
  frmMicrometer& w = open();
  auto closeTo = [&](int thousandths) {
    while (travel(w) > thousandths) click(w.cmdPreviousTick);
  };
  closeTo(975);
  EXPECT_EQ(readouts(w), QStringLiteral("0.975 0.000 0.000 0.975"));
  click(w.cmdPreviousTick);
  EXPECT_EQ(readouts(w), QStringLiteral("0.950 0.024 0.024 0.974"));
  click(w.cmdNextTick);
  EXPECT_EQ(readouts(w), QStringLiteral("0.975 0.000 0.000 0.975"));

  // A whole band: the total is written short and filled out; nothing stops.
  click(w.cmdStart);
  closeTo(500);
  EXPECT_EQ(readouts(w), QStringLiteral("0.500 0.000 0.000 0.500"));
  EXPECT_TRUE(w.Timer1.Enabled());
  click(w.cmdMeasurement);

  closeTo(482);  // thimble 7
  ASSERT_EQ(w.lblRatchetTotal.Caption(), QStringLiteral("0.007"));
  click(w.cmdNextTick);
  EXPECT_EQ(readouts(w), QStringLiteral("0.475 0.008 0.008 0.483"));
  click(w.cmdPreviousTick);
  click(w.cmdPreviousTick);
  EXPECT_EQ(readouts(w), QStringLiteral("0.475 0.006 0.006 0.481"));

  closeTo(50);
  EXPECT_EQ(w.lblCylinder.Caption(), QStringLiteral("0.050"));
  closeTo(25);
  EXPECT_EQ(w.lblCylinder.Caption(), QStringLiteral("0.025"));
}

TEST_F(MicrometerWindowTest, ContinuousClosingStopsExactlyAtTheClosedEnd) {
  frmMicrometer& w = open();
  click(w.cmdStart);
  EXPECT_EQ(buttons(w), QStringLiteral("on off on on"));
  EXPECT_EQ(w.focusWidget(), &w.cmdMeasurement);
  EXPECT_TRUE(w.Timer1.Enabled());
  EXPECT_FALSE(w.Timer2.Enabled());
  clock.advance(25 * 999);
  EXPECT_EQ(w.imgTurn().left(), 3663);
  EXPECT_TRUE(w.Timer1.Enabled());
  clock.advance(25);
  expectStoppedAtTheClosedEnd(w);
  EXPECT_EQ(buttons(w), QStringLiteral("off off on on"));
}

TEST_F(MicrometerWindowTest, ContinuousOpeningStopsExactlyAtTheOpenEnd) {
  frmMicrometer& w = open();
  closeFully(w);

  click(w.cmdStartBack);
  EXPECT_EQ(buttons(w), QStringLiteral("off on on off"));
  EXPECT_EQ(w.focusWidget(), &w.cmdMeasurement);
  clock.advance(25);
  EXPECT_EQ(buttons(w), QStringLiteral("on on on off")) << "\"<\" comes back with the first tick";
  clock.advance(25 * 998);
  EXPECT_EQ(w.imgTurn().left(), 6657);
  EXPECT_TRUE(w.Timer2.Enabled());
  clock.advance(25);
  expectPlacedAt(w, 1000);
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("on on off off"));
  EXPECT_FALSE(w.Timer2.Enabled());
}

TEST_F(MicrometerWindowTest, MeasurementStopsTurningAndSetsTheButtonsByPlace) {
  frmMicrometer& w = open();
  // At the open end, within the first second of "<<  &Start" at 1000 ms a
  // tick, which enabled ">": the buttons are the open end's.
  chooseSpeed(w, QStringLiteral("1000"));
  click(w.cmdStart);
  EXPECT_TRUE(w.cmdNextTick.isEnabled());
  clock.advance(999);
  ASSERT_EQ(w.imgTurn().left(), 6660);
  click(w.cmdMeasurement);
  EXPECT_EQ(buttons(w), QStringLiteral("on on off off"));
  EXPECT_FALSE(w.Timer1.Enabled() || w.Timer2.Enabled());
  click(w.cmdNextTick);
  clock.advance(5000);
  expectPlacedAt(w, 1000);
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  click(w.cmdPreviousTick);
  EXPECT_EQ(travel(w), 999) << "\"<\" turns at once";
  click(w.cmdNextTick);
  ASSERT_EQ(w.imgTurn().left(), 6660);
  chooseSpeed(w, QStringLiteral("25"));

  // Between the ends ">" keeps its state.
  click(w.cmdStart);
  clock.advance(250);
  w.cmdNextTick.setEnabled(false);
  click(w.cmdMeasurement);
  EXPECT_EQ(buttons(w), QStringLiteral("on on off on"));
  EXPECT_FALSE(w.Timer1.Enabled() || w.Timer2.Enabled());

  // At the closed end.
  closeFully(w);
  click(w.cmdStartBack);
  click(w.cmdMeasurement);
  EXPECT_EQ(buttons(w), QStringLiteral("off off on on"));
  EXPECT_FALSE(w.Timer1.Enabled() || w.Timer2.Enabled());
  EXPECT_EQ(w.imgTurn().left(), 3660);
}

TEST_F(MicrometerWindowTest, ChoosingASpeedRetimesTheRunningTimer) {
  frmMicrometer& w = open();
  click(w.cmdStart);
  clock.advance(100);
  ASSERT_EQ(w.imgTurn().left(), 6648);
  chooseSpeed(w, QStringLiteral("1000"));
  EXPECT_EQ(w.Timer1.Interval(), 1000);
  EXPECT_EQ(w.Timer2.Interval(), 1000);
  EXPECT_TRUE(w.Timer1.Enabled());
  EXPECT_FALSE(w.Timer2.Enabled()) << "a choice starts no timer";
  clock.advance(999);
  EXPECT_EQ(w.imgTurn().left(), 6648);
  clock.advance(1);
  EXPECT_EQ(w.imgTurn().left(), 6645);
  chooseSpeed(w, QStringLiteral("50"));
  clock.advance(100);
  EXPECT_EQ(w.imgTurn().left(), 6639);
}

TEST_F(MicrometerWindowTest, ReadoutNormalisersFillOutThreeDecimalsOnce) {
  frmMicrometer& w = open();
  const struct {
    Label* readout;
    const char* given;
    const char* shown;
  } cases[] = {{&w.lblCylinder, "0", "0.000"},        {&w.lblCylinder, "0.5", "0.500"},
               {&w.lblCylinder, "0.05", "0.050"},     {&w.lblCylinder, "0.025", "0.025"},
               {&w.lblMeasurementTotal, "0.5", "0.500"}, {&w.lblMeasurementTotal, "0.08", "0.080"},
               {&w.lblMeasurementTotal, "0.125", "0.125"}, {&w.lblMeasurementTotal, "1", "1"}};
  for (const auto& c : cases) {
    c.readout->setCaption(QStringLiteral("x.xxx"));
    int changes = 0;
    const auto counter = QObject::connect(c.readout, &Label::Change, [&] { ++changes; });
    c.readout->setCaption(QString::fromLatin1(c.given));
    QObject::disconnect(counter);
    EXPECT_EQ(c.readout->Caption(), QString::fromLatin1(c.shown)) << c.given;
    EXPECT_EQ(changes, QString::fromLatin1(c.given) == QString::fromLatin1(c.shown) ? 1 : 2) << c.given;
  }
}

// The start buttons enable the other direction's buttons wherever the thimble
// stands; a tick toward an end it already stands at is refused, and a timer
// turning into such an end stops.
TEST_F(MicrometerWindowTest, NoTickCarriesTheThimblePastAnEnd) {
  frmMicrometer& w = open();
  // Open end: "<<  &Start" enables ">", pressed before the first closing tick.
  click(w.cmdStart);
  click(w.cmdNextTick);
  expectPlacedAt(w, 1000);
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("on off on on")) << "the buttons stay as the start gave them";
  clock.advance(25);
  EXPECT_EQ(w.imgTurn().left(), 6657) << "the closing run goes on";

  // ">" during continuous opening reaches the end before the timer does.
  click(w.cmdStartBack);
  click(w.cmdNextTick);
  ASSERT_EQ(w.imgTurn().left(), 6660);
  EXPECT_TRUE(w.Timer2.Enabled());
  clock.advance(25);
  expectPlacedAt(w, 1000);
  EXPECT_EQ(w.imgMeasurementShaft().width(), 45);
  EXPECT_FALSE(w.Timer2.Enabled());
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("on on off off"));
  clock.advance(1000);
  EXPECT_EQ(w.imgTurn().left(), 6660);

  // Closed end: "S&tart  >>" enables "<<  &Start", which then starts a run there.
  closeFully(w);
  click(w.cmdStartBack);
  click(w.cmdStart);
  click(w.cmdPreviousTick);
  clock.advance(25);
  expectStoppedAtTheClosedEnd(w);
}

// A timer started toward the end the thimble stands at (the other direction
// chosen within its first interval) stops there without a step and leaves that
// end's buttons, so no button stays enabled that does nothing.
TEST_F(MicrometerWindowTest, ATickRefusedAtAnEndSetsThatEndsButtons) {
  frmMicrometer& w = open();
  chooseSpeed(w, QStringLiteral("1000"));
  click(w.cmdStart);
  click(w.cmdStartBack);
  EXPECT_EQ(buttons(w), QStringLiteral("off on on off"));
  clock.advance(1000);
  EXPECT_FALSE(w.Timer1.Enabled() || w.Timer2.Enabled());
  expectPlacedAt(w, 1000);
  EXPECT_EQ(readouts(w), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(w), QStringLiteral("on on off off"));
  click(w.cmdPreviousTick);
  EXPECT_EQ(travel(w), 999) << "\"<\" turns at once";

  chooseSpeed(w, QStringLiteral("25"));
  closeFully(w);
  chooseSpeed(w, QStringLiteral("1000"));
  click(w.cmdStartBack);
  click(w.cmdStart);
  EXPECT_EQ(buttons(w), QStringLiteral("on off on on"));
  clock.advance(1000);
  expectStoppedAtTheClosedEnd(w);
  EXPECT_EQ(buttons(w), QStringLiteral("off off on on"));
  click(w.cmdNextTick);
  EXPECT_EQ(travel(w), 1) << "\">\" turns at once";
}

// The picture reads what the readouts say: at every one of the positions the
// sleeve marks the thimble leaves uncovered are those from 0.000 up to the
// reading's band, found in the painted pixels.
TEST_F(MicrometerWindowTest, TheUncoveredSleeveMarksAreThoseUpToTheReadingsBand) {
  frmMicrometer& w = open();
  const canvas::PictureItem& sleeve = w.picMicrometer.picture(QStringLiteral("imgShaft"));
  constexpr int kMarkRow = 40;  // within the short marks below the index line
  const QRgb markColor = sleeve.pixmap().toImage().pixel(micrometer_pictures::kSleeveZeroMark, kMarkRow);
  const int row = sleeve.pixelBounds().top() + kMarkRow;
  const int firstMark = sleeve.pixelBounds().left() + micrometer_pictures::kSleeveZeroMark;
  QImage strip(w.picMicrometer.width(), 1, QImage::Format_RGB32);
  // The marks painted, counted from the 0 mark while they follow one another.
  auto uncovered = [&] {
    strip.fill(Qt::white);
    w.picMicrometer.render(&strip, QPoint(), QRegion(0, row, strip.width(), 1));
    int n = 0;
    while (n <= 40 && strip.pixel(firstMark + micrometer_pictures::kSleeveMarkStep * n, 0) == markColor) ++n;
    for (int j = n + 1; j <= 40; ++j)
      if (strip.pixel(firstMark + micrometer_pictures::kSleeveMarkStep * j, 0) == markColor) return -1;
    return n;
  };
  QStringList wrong;
  int positions = 0;
  for (;;) {
    const int reading = ReadoutThousandths(w.lblMeasurementTotal.Caption());
    const int shown = uncovered();
    if (shown != reading / 25 + 1) wrong << QStringLiteral("%1: %2").arg(reading).arg(shown);
    if (reading == 523) {
      EXPECT_EQ(shown, 21) << "0.523 shows the marks 0 to 0.500";
    }
    ++positions;
    if (travel(w) == 0) break;
    click(w.cmdPreviousTick);
  }
  EXPECT_EQ(positions, 1001);
  EXPECT_TRUE(wrong.isEmpty()) << "reading: marks shown (-1: a gap) " << wrong.join(QStringLiteral(", ")).toStdString();
}

// The turning changes only the micrometer's own state, so unlike a practice
// run it is not stopped when a View item hides the window.
TEST_F(MicrometerWindowTest, AHiddenMicrometerTurnsOnToItsEnd) {
  frmMicrometer& w = open();
  click(w.cmdStart);
  clock.advance(25 * 10);
  w.EndForLeaving();
  w.Hide();
  EXPECT_TRUE(w.Timer1.Enabled());
  clock.advance(25 * 1000);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(forms::isLoaded<frmMicrometer>());
  expectPlacedAt(w, 0);
  EXPECT_FALSE(w.Timer1.Enabled());
  EXPECT_EQ(buttons(w), QStringLiteral("off off on on"));
  CurrentRulerName = QStringLiteral("English Ruler - Level4");
  w.Show();
  EXPECT_EQ(CurrentRulerName, QStringLiteral("Micrometer"));
  expectPlacedAt(w, 0);
}

TEST_F(MicrometerWindowTest, ClosingMidTurnShowsTheHomeWindowAndTheNextShowLoadsAfresh) {
  frmMicrometer& w = open();
  chooseSpeed(w, QStringLiteral("100"));
  click(w.cmdStart);
  clock.advance(1000);
  ASSERT_EQ(w.imgTurn().left(), 6630);
  TargetMeasurementIndex = 12;
  TargetMeasurementText = QStringLiteral("3/4");
  ThimbleIndex = 9;
  w.close();  // the close box
  EXPECT_FALSE(forms::isLoaded<frmMicrometer>());
  EXPECT_TRUE(forms::get<HomeStandIn>().isVisible());
  EXPECT_EQ(TargetMeasurementIndex, -1);
  EXPECT_TRUE(TargetMeasurementText.isEmpty());
  EXPECT_EQ(ThimbleIndex, 0);
  clock.advance(5000);  // nothing left to fire

  frmMicrometer& again = open();
  expectPlacedAt(again, 1000);
  EXPECT_EQ(again.cboTimer.Text(), QStringLiteral("25"));
  EXPECT_EQ(again.Timer1.Interval(), 25);
  EXPECT_FALSE(again.Timer1.Enabled());
  EXPECT_EQ(readouts(again), QStringLiteral("1.000 0.000 0.000 1.000"));
  EXPECT_EQ(buttons(again), QStringLiteral("on on off off"));
  click(again.cmdPreviousTick);
  EXPECT_EQ(readouts(again), QStringLiteral("0.975 0.024 0.024 0.999"));
}

TEST_F(MicrometerWindowTest, ProgramExitUnloadsTheMicrometerAndShowsNothing) {
  frmMicrometer& w = open();
  click(w.cmdStart);
  clock.advance(100);
  TargetMeasurementIndex = 3;
  forms::unloadAll();
  EXPECT_FALSE(forms::isLoaded<frmMicrometer>());
  EXPECT_FALSE(forms::isLoaded<HomeStandIn>());
  EXPECT_EQ(TargetMeasurementIndex, -1);
  EXPECT_EQ(lastFormGone, 1);
  clock.advance(1000);
}

TEST_F(MicrometerWindowTest, AMenuBarAttachedLaterKeepsTheClientArea) {
  frmMicrometer& w = open();
  MenuBar menu(w);
  menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
  ASSERT_GT(w.clientTop(), 0);
  EXPECT_EQ(w.picMicrometer.geometry(), QRect(0, w.clientTop(), 684, 394));
  EXPECT_EQ(w.cmdStart.y(), w.clientTop() + 5430 / 15);
  EXPECT_EQ(w.height(), 394 + w.clientTop());
  EXPECT_EQ(w.InnerHeightTwips(), 5910);
}

TEST_F(MicrometerWindowTest, ScreenshotsAtTheOpenEndAt0537AndAtTheClosedEnd) {
  frmMicrometer& w = open();
  const QString dir = qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/micrometer_open_end.png")));
  while (travel(w) > 537) click(w.cmdPreviousTick);
  EXPECT_EQ(readouts(w), QStringLiteral("0.525 0.012 0.012 0.537"));
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/micrometer_0537.png")));
  click(w.cmdStart);
  clock.advance(25 * 537);
  EXPECT_EQ(readouts(w), QStringLiteral("0.000 0.000 0.000 0.000"));
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/micrometer_closed_end.png")));
  const QImage image = canvas::renderToImage(w);
  EXPECT_EQ(image.size(), QSize(684, 394 + w.clientTop()));
}
