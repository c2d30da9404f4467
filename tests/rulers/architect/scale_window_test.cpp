// The ten architect's scale windows as drawn and as windows: every line of
// the face, the numbers, the arrows, the state after loading, the partner
// switch, activation, closing and the login button.
#include "scale_fixture.h"

#include "canvas/screenshot.h"

#include <QAccessible>

#include <functional>

namespace {

using Y2 = std::function<double(int)>;

struct Drawn {
  const char* window;
  bool feetRight;
  double zeroX, zeroY2;
  int footLines;
  double footSpacing;
  int inchLines;
  Y2 footY2, inchY2;
  int labels;
  const char* unit;
  double unitLeft;
  const char* caption;
  const char* ruler;
  const char* partner;
  // A few numbers: text, X of the line it is centred on, Top.
  std::vector<std::tuple<const char*, double, double>> numbers;
};

// The lower ends as the scales' drawings describe them, rule by rule.
Y2 oddEven(double odd, double even) {
  return [=](int k) { return k % 2 ? odd : even; };
}

std::vector<Drawn> drawings() {
  return {
      {"frmArchRuler_1_8", true, 660, 1395, 39, 270, 6, oddEven(1575, 1395),
       [](int k) { return k == 6 ? 1575 : k == 3 ? 1395 : 1350; }, 20, "1/8", 75, " Architect Scale - 1/8 Inch",
       "Architect Scale - 1/8 Inch", "frmArchRuler_1_4",
       {{"0", 660, 1440}, {"36", 660 + 36 * 270, 1440}, {"46", 660 + 270, 1620}, {"28", 660 + 37 * 270, 1620}}},
      {"frmArchRuler_1_4", false, 10380, 1575, 38, 270, 12, oddEven(1395, 1575),
       [](int k) { return k == 12 ? 1575 : k == 6 ? 1485 : k % 3 == 0 ? 1395 : 1350; }, 20, "1/4", 10980,
       " Architect Scale - 1/4 Inch", "Architect Scale - 1/4 Inch", "frmArchRuler_1_8",
       {{"92", 10380 - 270, 1440}, {"56", 10380 - 37 * 270, 1440}, {"0", 10380, 1620}, {"18", 10380 - 36 * 270, 1620}}},
      {"frmArchRuler_1_2", false, 9840, 1420, 9, 1080, 24, oddEven(1620, 1420),
       [](int k) { return k == 24 ? 1575 : k % 6 == 0 ? 1485 : k % 2 == 0 ? 1395 : 1350; }, 10, "1/2", 10980,
       " Architect Scale - 1/2 Inch", "Architect Scale - 1/2 Inch", "frmArchRuler_1",
       {{"8", 9840 - 8 * 1080, 1440}, {"10", 9840 - 1080, 1665}, {"6", 9840 - 9 * 1080, 1665}}},
      {"frmArchRuler_1", true, 2550, 1620, 8, 1080, 48, oddEven(1420, 1620),
       [](int k) {
         return k == 48 ? 1575 : k % 12 == 0 ? 1620 : k % 4 == 0 ? 1485 : k % 2 == 0 ? 1395 : 1350;
       },
       12, "1", 75, " Architect Scale - 1 Inch", "Architect Scale - 1 Inch", "frmArchRuler_1_2",
       {{"20", 2550 + 1080, 1440}, {"14", 2550 + 7 * 1080, 1440}, {"4", 2550 + 8 * 1080, 1665},
        {"9", 2550 - 36 * 45, 1665}, {"3", 2550 - 12 * 45, 1665}}},
      {"frmArchRuler_3_8", false, 10395, 1420, 19, 540, 12, oddEven(1575, 1420),
       [](int k) { return k == 12 ? 1575 : k % 3 == 0 ? 1420 : 1350; }, 20, "3/8", 10995,
       " Architect Scale - 3/8 Inch", "Architect Scale - 3/8 Inch", "frmArchRuler_3_4",
       {{"14", 10395 - 540, 1620}, {"5", 10395 - 19 * 540, 1620}, {"18", 10395 - 18 * 540, 1440}}},
      {"frmArchRuler_3_4", true, 1470, 1575, 18, 540, 24, oddEven(1420, 1575),
       [](int k) { return k % 6 == 0 ? 1575 : k % 2 == 0 ? 1485 : 1350; }, 19, "3/4", 75,
       " Architect Scale - 3/4 Inch", "Architect Scale - 3/4 Inch", "frmArchRuler_3_8",
       {{"0", 1470, 1620}, {"28", 1470 + 540, 1440}, {"12", 1470 + 17 * 540, 1440}, {"9", 1470 + 18 * 540, 1620}}},
      {"frmArchRuler_1_1_2", true, 2550, 1420, 4, 2160, 48, oddEven(1575, 1420),
       [](int k) {
         if (k % 2) return 1350;
         if (k % 4 == 2) return 1420;
         if (k == 48) return 1560;
         return k % 12 == 0 ? 1550 : 1485;
       },
       8, "1 1/2", 75, " Architect Scale - 1  1/2 Inch", "Architect Scale - 1 1/2 Inch", "frmArchRuler_3",
       {{"9", 2550 - 36 * 45, 1545}, {"0", 2550, 1440}, {"2", 2550 + 2160, 1575}, {"4", 2550 + 4 * 2160, 1440}}},
      {"frmArchRuler_3", false, 6735, 1620, 3, 2160, 96, oddEven(1420, 1620),
       [](int k) {
         if (k % 2) return 1350;
         if (k % 4 == 2) return 1395;
         if (k % 8 == 4) return 1485;
         if (k == 96) return 1550;
         return k % 24 == 0 ? 1620 : 1550;
       },
       7, "3", 11145, " Architect Scale - 3 Inch", "Architect Scale - 3 Inch", "frmArchRuler_1_1_2",
       {{"3", 6735 + 24 * 45, 1635}, {"9", 6735 + 72 * 45, 1635}, {"4", 6735 - 2160, 1440}, {"2", 6735 - 3 * 2160, 1440}}},
      {"frmArchRuler_3_32", true, 660, 1395, 39, 270, 6, oddEven(1575, 1395),
       [](int k) { return k == 6 ? 1575 : k == 3 ? 1395 : 1350; }, 20, "3/32", 75, " Architect Scale - 3/32 Inch",
       "Architect Scale - 3/32 Inch", "frmArchRuler_3_16",
       {{"62", 660 + 270, 1620}, {"44", 660 + 37 * 270, 1620}, {"36", 660 + 36 * 270, 1440}}},
      {"frmArchRuler_3_16", false, 10380, 1575, 38, 270, 12, oddEven(1395, 1575),
       [](int k) { return k == 12 ? 1575 : k == 6 ? 1485 : k % 3 == 0 ? 1395 : 1350; }, 20, "3/16", 10875,
       " Architect Scale - 3/16 Inch", "Architect Scale - 3/16 Inch", "frmArchRuler_3_32",
       {{"24", 10380 - 270, 1440}, {"100", 10380 - 25 * 270, 1440}, {"88", 10380 - 37 * 270, 1440},
        {"2", 10380 - 4 * 270, 1620}}},
  };
}

class ScaleWindowTest : public ScaleFixture {};

}  // namespace

TEST_F(ScaleWindowTest, EveryScaleIsDrawnAsItsDrawingGives) {
  for (const Drawn& d : drawings()) {
    SCOPED_TRACE(d.window);
    ArchitectScaleWindow& w = scale(d.window);
    const architect::ScaleRow& r = w.row();
    const canvas::InstrumentCanvas& c = w.picScale;
    EXPECT_EQ(w.Caption(), d.caption);
    EXPECT_EQ(CurrentRulerName, d.ruler);
    EXPECT_EQ(QLatin1String(r.partner), QLatin1String(d.partner));

    const canvas::LineItem& zero = c.line(QStringLiteral("Zero"));
    EXPECT_EQ(zero.x1(), d.zeroX);
    EXPECT_EQ(zero.x2(), d.zeroX);
    EXPECT_EQ(zero.y1(), 1260);
    EXPECT_EQ(zero.y2(), d.zeroY2);

    const double dir = d.feetRight ? 1 : -1;
    ASSERT_EQ(c.count(r.footArray), d.footLines);
    // Foot k lies k feet of the scale from zero: 45 twips per inch line, 12 inches a foot.
    EXPECT_EQ(d.footSpacing, 45 * d.inchLines * r.fv);
    for (int k = 1; k <= d.footLines; ++k) {
      const canvas::LineItem& l = c.line(r.footArray, k);
      EXPECT_EQ(l.x1(), d.zeroX + dir * k * d.footSpacing) << "foot " << k;
      EXPECT_EQ(l.x2(), l.x1());
      EXPECT_EQ(l.y1(), 1260);
      EXPECT_EQ(l.y2(), d.footY2(k)) << "foot " << k;
    }
    ASSERT_EQ(c.count(QStringLiteral("Inch")), d.inchLines);
    EXPECT_EQ(d.inchLines * r.iv, 12);
    for (int k = 1; k <= d.inchLines; ++k) {
      const canvas::LineItem& l = c.line(QStringLiteral("Inch"), k);
      EXPECT_EQ(l.x1(), d.zeroX - dir * k * 45) << "inch " << k;
      EXPECT_EQ(l.y2(), d.inchY2(k)) << "inch " << k;
    }

    ASSERT_EQ(c.count(QStringLiteral("lblCaption")), d.labels);
    for (const auto& [text, x, top] : d.numbers) {
      bool found = false;
      for (int i : c.indexes(QStringLiteral("lblCaption"))) {
        const canvas::TextItem& t = c.text(QStringLiteral("lblCaption"), i);
        if (t.text() != QLatin1String(text) || t.top() != top) continue;
        if (std::abs(t.left() + t.width() / 2 - x) <= 15) found = true;
      }
      EXPECT_TRUE(found) << text << " at " << x << ", " << top;
    }
    for (int i : c.indexes(QStringLiteral("lblCaption")))
      EXPECT_EQ(c.text(QStringLiteral("lblCaption"), i).width(), 90 * c.text(QStringLiteral("lblCaption"), i).text().size());
    EXPECT_EQ(c.text(QStringLiteral("lblUnit")).text(), QLatin1String(d.unit));
    EXPECT_EQ(c.text(QStringLiteral("lblUnit")).left(), d.unitLeft);

    // Each arrow points the way its marker moves: Next away from Zero.
    const char* right = d.feetRight ? ">" : "<";
    const char* left = d.feetRight ? "<" : ">";
    auto glyphs = [](ControlArray<CommandButton>& a) { return a(0).Caption() + QLatin1Char('/') + a(1).Caption(); };
    EXPECT_EQ(glyphs(w.cmdNextFootGraduation), QString::fromLatin1(right) + "/" + right + right);
    EXPECT_EQ(glyphs(w.cmdPreviousFootGraduation), QString::fromLatin1(left) + "/" + left + left);
    EXPECT_EQ(glyphs(w.cmdNextInchGraduation), QString::fromLatin1(left) + "/" + left + left);
    EXPECT_EQ(glyphs(w.cmdPreviousInchGraduation), QString::fromLatin1(right) + "/" + right + right);
    EXPECT_EQ(w.cmdNextFootGraduation(1).Left(), d.feetRight ? 10680 : 180);
    EXPECT_EQ(w.cmdNextInchGraduation(1).Left(), d.feetRight ? 180 : 10680);
    EXPECT_EQ(w.lblFootGraduations.Left(), d.feetRight ? 6840 : 1230);
    EXPECT_EQ(w.optFields(0).Caption(), r.ownOption);
    EXPECT_EQ(w.cmdNextFootGraduation(1).isEnabled(), QLatin1String(d.window) != QLatin1String("frmArchRuler_3"));
  }
}

TEST_F(ScaleWindowTest, AFreshWindowStandsOnZero) {
  for (int n = 0; n < architect::kScaleCount; ++n) {
    ArchitectScaleWindow& w = scale(n);
    SCOPED_TRACE(w.formName().toStdString());
    const double zero = w.row().zeroX;
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0 ft. 0 in."));
    EXPECT_EQ(AnswerMeasurementText, QStringLiteral("0 ft. 0 in."));
    EXPECT_EQ(w.lblFootGraduations.Caption(), QStringLiteral("0"));
    EXPECT_EQ(w.lblInchGraduations.Caption(), QStringLiteral("0"));
    for (int m : {0, 1}) EXPECT_EQ(w.picScale.line(QStringLiteral("MeasureLine"), m).x1(), zero);
    EXPECT_EQ(w.picScale.line(QStringLiteral("CadLine")).x1(), zero);
    EXPECT_EQ(w.picScale.line(QStringLiteral("CadLine")).x2(), zero);
    EXPECT_TRUE(redLines(w, w.row().footArray).empty());
    EXPECT_TRUE(redLines(w, QStringLiteral("Inch")).empty());
    EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
    EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_FALSE(w.cmdNextMeasurement.isEnabled());
  }
}

TEST_F(ScaleWindowTest, ThePartnerSwitchKeepsTheMarkersAndComesBackOnItsOwnScale) {
  for (const auto& [from, to] : {std::pair{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}) {
    ArchitectScaleWindow& a = scale(from);
    SCOPED_TRACE(a.formName().toStdString());
    click(a.cmdNextFootGraduation(0));
    click(a.cmdNextInchGraduation(1));
    const QString reading = a.lblMeasurement.Caption();
    const double footX = a.picScale.line(QStringLiteral("MeasureLine"), 1).x1();
    tally(a.row().tally).TallyCorrect = 5;
    a.optFields(1).setValue(true);
    EXPECT_FALSE(a.isVisible());
    ASSERT_TRUE(visible(QString::fromLatin1(architect::kScaleWindows[to])));
    ArchitectScaleWindow& b = scale(to);
    EXPECT_EQ(CurrentRulerName, b.row().rulerName);
    EXPECT_TRUE(a.optFields(0).Value());
    b.optFields(1).setValue(true);
    ASSERT_TRUE(a.isVisible());
    EXPECT_EQ(CurrentRulerName, a.row().rulerName);
    EXPECT_TRUE(a.optFields(0).Value());
    EXPECT_FALSE(a.optFields(1).Value());
    EXPECT_EQ(a.lblMeasurement.Caption(), reading);
    EXPECT_EQ(a.picScale.line(QStringLiteral("MeasureLine"), 1).x1(), footX);
    // Showing "0" restarts the count.
    EXPECT_EQ(a.lblTally(0).Caption(), QStringLiteral("0"));
    EXPECT_EQ(tally(a.row().tally).TallyCorrect, 0);
  }
}

TEST_F(ScaleWindowTest, ClosingShowsTheHomeWindowAndTheNextShowStartsFromZero) {
  for (bool closeBox : {false, true}) {
    ArchitectScaleWindow& w = scale(3);
    click(w.cmdNextFootGraduation(1));
    click(w.cmdNextInchGraduation(0));
    TargetMeasurementIndex = 7;
    TargetMeasurementText = QStringLiteral("1 ft. 3 in.");
    forms::get<HomeStandIn>().Hide();
    if (closeBox) w.close();
    else click(w.cmdExit);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmArchRuler_1")));
    EXPECT_TRUE(visible(HomeStandIn::kFormName));
    EXPECT_EQ(TargetMeasurementIndex, -1);
    EXPECT_TRUE(TargetMeasurementText.isEmpty());
    EXPECT_EQ(Architect::CurrentFootIndex[0], 0);
    EXPECT_EQ(Architect::CurrentInchIndex[0], 0);
    ArchitectScaleWindow& again = scale(3);
    EXPECT_EQ(again.lblMeasurement.Caption(), QStringLiteral("0 ft. 0 in."));
    EXPECT_EQ(again.picScale.line(QStringLiteral("MeasureLine"), 1).x1(), again.row().zeroX);
    again.Unload();
  }
}

TEST_F(ScaleWindowTest, ClosingDuringShutdownShowsNoHomeWindow) {
  scale(7);
  forms::unloadAll();
  EXPECT_FALSE(visible(HomeStandIn::kFormName));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmArchRuler_3")));
}

TEST_F(ScaleWindowTest, TheLoginButtonFindsTheAccountExactlyOrFallsBackToTheAdministrator) {
  addStudents(2);
  db.connection()->Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password) "
                                          "Values (?, ?, ?, ?)"),
                           {QStringLiteral("Seán"), QStringLiteral("O'Brien"), QStringLiteral("o'brien_é"),
                            QStringLiteral("x")});
  TeacherCornerRecordset->Requery();
  ArchitectScaleWindow& w = scale(0);
  const struct {
    const char* typed;
    bool found;
    const char* login;   // CurrentLogin after
    const char* label;
    const char* first;
  } cases[] = {
      {"STUDENT1", true, "student1", "Student1", "First1"},
      {"o'brien_É", true, "o'brien_é", "O'brien_é", "Seán"},
      {"student%", false, "administrator", "Administrator", nullptr},
      {"student_", false, "administrator", "Administrator", nullptr},
      {"stud", false, "administrator", "Administrator", nullptr},
      {"x' or '1'='1", false, "administrator", "Administrator", nullptr},
      {"", true, "administrator", "Administrator", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CurrentLogin = QStringLiteral("student2");
    w.lblStudnetLogin.setCaption(QStringLiteral("Student2"));
    desk.expectInput(QString::fromUtf8(c.typed));
    if (!c.found) desk.expectMessage(desktop::Answer::OK, QStringLiteral("That student login could not be found!, try again "));
    click(w.cmdStudentLogin);
    desk.verifyDone();
    EXPECT_EQ(CurrentLogin, QString::fromUtf8(c.login));
    EXPECT_EQ(w.lblStudnetLogin.Caption(), QString::fromUtf8(c.label));
    EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(),
              c.found ? QString::fromUtf8(c.login) : QStringLiteral("administrator"));
    // The account row stands on the student: his answers take his names from it.
    if (c.first) {
      EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("First_Name")).toText(), QString::fromUtf8(c.first));
    }
  }
  // A student's login clears the administrator's verification.
  AdminVerified = true;
  desk.expectInput(QStringLiteral("student1"));
  click(w.cmdStudentLogin);
  EXPECT_FALSE(AdminVerified);
}

TEST_F(ScaleWindowTest, FeedbackTextsOfTheRetryAndTheRightAnswerAreNotTheStoredMeasurement) {
  ArchitectScaleWindow& w = scale(1);
  for (const auto& [caption, stored] :
       {std::pair{"3 ft. 4 in.", "3 ft. 4 in."}, {"That is Incorrect, Try Again!", "3 ft. 4 in."},
        {"That is Incorrect", "That is Incorrect"}, {"That is Correct!", "That is Incorrect"},
        {"Correct Measurement!", "Correct Measurement!"}}) {
    w.lblMeasurement.setCaption(QString::fromLatin1(caption));
    EXPECT_EQ(AnswerMeasurementText, QString::fromLatin1(stored)) << caption;
  }
}

TEST_F(ScaleWindowTest, ScreenshotsOfTheTenScales) {
  for (int n = 0; n < architect::kScaleCount; ++n) {
    ArchitectScaleWindow& w = scale(n);
    const QImage image = canvas::renderToImage(w);
    EXPECT_EQ(image.width(), 11340 / 15);
    ASSERT_TRUE(canvas::saveScreenshot(w, screenshotDir() + QStringLiteral("/") + w.formName() + QStringLiteral(".png")));
  }
}

TEST_F(ScaleWindowTest, AViewItemLeavingTheWindowPutsTheDrawingBackOnZeroWithTheIndexes) {
  ArchitectScaleWindow& w = scale(5);  // 3/4
  click(w.cmdNextFootGraduation(1));
  click(w.cmdNextInchGraduation(0));
  TargetMeasurementText = QStringLiteral("2 ft. 6 in.");
  leaveByViewItem(w, "frmArchRuler_1_8");
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(forms::isLoaded(QStringLiteral("frmArchRuler_3_4")));
  EXPECT_TRUE(TargetMeasurementText.isEmpty());
  EXPECT_EQ(w.footIndex(), 0);
  EXPECT_EQ(w.inchIndex(), 0);
  EXPECT_EQ(w.picScale.line(QStringLiteral("MeasureLine"), 0).x1(), w.row().zeroX);
  EXPECT_EQ(w.picScale.line(QStringLiteral("MeasureLine"), 1).x1(), w.row().zeroX);
  EXPECT_TRUE(redLines(w, w.row().footArray).empty());
  EXPECT_TRUE(redLines(w, QStringLiteral("Inch")).empty());
  w.Show();
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0 ft. 0 in."));
  EXPECT_EQ(w.lblFootGraduations.Caption(), QStringLiteral("0"));
}

// What a screen reader finds: the partner option is a radio button whose
// action opens the partner scale as a click does, leaving one option chosen;
// the two black strips are named by the readouts they carry.
TEST_F(ScaleWindowTest, AScreenReadersChoiceOfThePartnerOpensItAndTheStripsAreNamed) {
  ArchitectScaleWindow* from = nullptr;
  for (int n = 0; n < architect::kScaleCount && !from; ++n)
    if (scale(n).optFields(1).text() == QStringLiteral("3/4  Inch Scale")) from = &scale(n);
  ASSERT_NE(from, nullptr);
  QAccessibleInterface* partner = QAccessible::queryAccessibleInterface(&from->optFields(1));
  ASSERT_TRUE(partner && partner->actionInterface());
  EXPECT_EQ(partner->role(), QAccessible::RadioButton);
  EXPECT_EQ(partner->text(QAccessible::Name), QStringLiteral("3/4  Inch Scale"));
  partner->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::sendPostedEvents();  // the choice comes once the tool's call has returned
  EXPECT_FALSE(from->isVisible());
  ASSERT_TRUE(visible(QStringLiteral("frmArchRuler_3_4")));
  EXPECT_TRUE(from->optFields(0).Value());
  EXPECT_FALSE(from->optFields(1).Value());

  for (int n = 0; n < architect::kScaleCount; ++n) {
    ArchitectScaleWindow& w = scale(n);
    SCOPED_TRACE(w.formName().toStdString());
    const bool feetLeft = w.Back(0).geometry().intersects(w.lblFootGraduations.geometry());
    EXPECT_EQ(w.Back(0).accessibleName(), feetLeft ? "Foot graduations" : "Inch graduations");
    EXPECT_EQ(w.Back(1).accessibleName(), feetLeft ? "Inch graduations" : "Foot graduations");
  }
}
