// A run owns its state: what happens between windows and between moments of
// a run. An activation in the middle of a run (a menu item's window opened
// and closed over it) leaves the run as it was, and however a run is left,
// the next run on any window starts with its own retry.
#include "program_windows_fixture.h"

#include "rulers/architect/architect.h"
#include "rulers/inch/english_ruler_window.h"
#include "rulers/inch/fine_rule_window.h"
#include "rulers/metric/metric_ruler_window.h"

namespace {

// An instrument window and the View item's key that shows it.
struct Place {
  const char* form;
  int key;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};

class RunStateTest : public ProgramWindowsFixture {
 public:
  void SetUp() override {
    ProgramWindowsFixture::SetUp();
    fresh();
  }

  // A fresh start of the program with the student logged in (no password is
  // asked of a student); the home window in front.
  void fresh() {
    forms::resetForTests();
    registerWindows();
    ResetGlobals();
    MainConnection = db.connection();
    openAccounts();
    CurrentLogin = QStringLiteral("learner");
    home();
  }

  // Comes to a window by its View item from the window in front, or shows it
  // when no window is in front (the Teacher Corner's login hid the last one).
  PracticeWindow& goTo(const Place& p) {
    if (!shown(p.form)) {
      Form* front = forms::activeForm();
      if (front && front->isVisible()) press(p.key, p.mods);
      else forms::get(QString::fromLatin1(p.form))->Show();
    }
    auto* w = dynamic_cast<PracticeWindow*>(shown(p.form));
    EXPECT_NE(w, nullptr) << p.form;
    return *w;
  }

  // "&Test" (the chooser answered on the English windows) and the first target.
  void start(PracticeWindow& w) {
    if (dynamic_cast<EnglishRulerWindow*>(&w)) expectChooserOk();
    click(w.cmdAnswer);
    desk.verifyDone();
    clock.advance(1);
    ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled());
  }

  // Puts the marker somewhere the target is not, as a student would, and checks.
  static void answerWrong(PracticeWindow& w) {
    for (int guard = 0; guard < 3; ++guard) {
      if (auto* e = dynamic_cast<EnglishRulerWindow*>(&w)) {
        if (e->MarkerUnplaced || e->SelectedIndex == TargetMeasurementIndex) click(e->cmdNext);
      } else if (auto* f = dynamic_cast<FineRuleWindow*>(&w)) {
        if (f->SelectedIndex == TargetMeasurementIndex) click(f->cmdNext);
      } else if (auto* m = dynamic_cast<MetricRulerWindow*>(&w)) {
        if (!m->state().PointerAtZero && m->state().PointerIndex == TargetMeasurementIndex) click(m->cmdNextmm);
      } else if (auto* s = dynamic_cast<ArchitectScaleWindow*>(&w)) {
        const auto slot = static_cast<std::size_t>(s->row().slot);
        if (s->inchIndex() == Architect::TargetInchIndex.at(slot) &&
            s->footIndex() == Architect::TargetFootIndex.at(slot))
          click(s->cmdNextInchGraduation(0));
      }
    }
    click(w.cmdCheckMeasurement);
  }

  // The first wrong answer and the retry it brings: the target again, Check usable.
  void wrongThenRetry(PracticeWindow& w) {
    const QString target = w.lblMeasurement.Caption();
    answerWrong(w);
    ASSERT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kTryAgain);
    clock.advance(3000);
    ASSERT_EQ(w.lblMeasurement.Caption(), target);
    ASSERT_TRUE(SecondTry);
  }

  // A whole wrong-answer cycle: "Try Again", the target again for a second
  // try, "That is Incorrect", the answer shown; both rows stored with the target.
  void expectRetryThenAnswerShown(PracticeWindow& w) {
    const QString target = w.lblMeasurement.Caption();
    ASSERT_FALSE(target.isEmpty());
    const std::size_t before = answers().size();
    answerWrong(w);
    EXPECT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kTryAgain) << "the first wrong answer gets a retry";
    clock.advance(3000);
    EXPECT_EQ(w.lblMeasurement.Caption(), target) << "the retry shows the target";
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    answerWrong(w);
    EXPECT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kIncorrect);
    clock.advance(3000);
    EXPECT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kShowCorrect) << "the second wrong answer shows the answer";
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), before + 2);
    EXPECT_EQ(rows[before].wrong, target);
    EXPECT_EQ(rows[before + 1].wrong, target);
  }
};

const Place kLevel1{"frmEnglishRulerLevel1", Qt::Key_F1};
const Place kLevel2{"frmEnglishRulerLevel2", Qt::Key_F2};
const Place kLevel3{"frmEnglishRulerLevel3", Qt::Key_F3};
const Place kHome{"frmEnglishRulerLevel4", Qt::Key_F4};
const Place k32nd{"frmArchitecturalRuler", Qt::Key_F5};
const Place k64th{"frmEngineeringRuler", Qt::Key_F6};
const Place kMetric1{"frmMetricRulerLevel1", Qt::Key_F7};
const Place kMetric2{"frmMetricRulerLevel2", Qt::Key_F8};
const Place kScale1_8{"frmArchRuler_1_8", Qt::Key_A, Qt::ControlModifier};
const Place kScale1_4{"frmArchRuler_1_4", Qt::Key_B, Qt::ControlModifier};

}  // namespace

// A window of the menu opened and closed over an English ruler window, in the
// pause before the retry or during it: the retry shows the target, the answers
// are stored with it, and there is no third try.
TEST_F(RunStateTest, AWindowOpenedAndClosedDuringARunLeavesItsRetryAndTarget) {
  struct Activation {
    const char* what;
    std::function<void(PracticeWindow&)> openAndClose;
  };
  const auto closePage = [](PracticeWindow& w) {
    Form* page = forms::activeForm();
    ASSERT_NE(page, &w);
    ASSERT_NE(page, nullptr);
    page->Unload();
    if (forms::activeForm() != &w) forms::activate(&w);
  };
  // The pages hold link controls, which this test program does not register.
  const auto expectNoLinks = [this] {
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("\"NavletProject.HyperLink\" is not registered"));
  };
  const Activation activations[] = {
      {"Print Student Report",
       [this](PracticeWindow&) {
         desk.expectModal(QStringLiteral("frmReports"), [](Form& f) { f.Unload(); });
         press(Qt::Key_P, Qt::ControlModifier);
       }},
      {"the Add Student Wizard's prompt",
       [this](PracticeWindow&) {
         desk.expectModal(QStringLiteral("frmInputWizard"),
                          [](Form& f) { click(static_cast<frmInputWizard&>(f).cmdCancel); });
         press(Qt::Key_W, Qt::ControlModifier);
       }},
      {"a help page",
       [&](PracticeWindow& w) {
         expectNoLinks();
         menuOf(w).item(QStringLiteral("mnuHelp9"))->action()->trigger();
         closePage(w);
       }},
      {"About",
       [&](PracticeWindow& w) {
         expectNoLinks();
         press(Qt::Key_M, Qt::ControlModifier);
         closePage(w);
       }},
  };
  for (const Place& place : {kLevel1, kLevel2, kLevel3, kHome}) {
    for (const Activation& a : activations) {
      for (bool inTheRetry : {false, true}) {
        SCOPED_TRACE(testing::Message() << place.form << ", " << a.what
                                        << (inTheRetry ? ", during the retry" : ", before the retry"));
        fresh();
        PracticeWindow& w = goTo(place);
        start(w);
        const QString target = w.lblMeasurement.Caption();
        ASSERT_FALSE(target.isEmpty());
        answerWrong(w);
        if (inTheRetry) clock.advance(3000);
        a.openAndClose(w);
        desk.verifyDone();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(TargetMeasurementText, target);
        EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("0")) << "an activation restarts the tallies";
        if (!inTheRetry) {
          EXPECT_EQ(WrongAnswerStage, 0);
          clock.advance(3000);
        }
        EXPECT_EQ(w.lblMeasurement.Caption(), target);
        EXPECT_EQ(w.lblMeasurement.ForeColor(), PracticeWindow::kGreen);
        EXPECT_TRUE(SecondTry);
        answerWrong(w);
        EXPECT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kIncorrect);
        clock.advance(3000);
        EXPECT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kShowCorrect) << "no third try";
        clock.advance(4000);
        EXPECT_NE(w.lblMeasurement.Caption(), QString()) << "the next target comes";
        const std::vector<AnswerRow> rows = answers();
        ASSERT_EQ(rows.size(), 2u);
        for (const AnswerRow& r : rows) {
          EXPECT_EQ(r.wrong, target);
          EXPECT_EQ(r.login, QStringLiteral("learner"));
        }
        execute(QStringLiteral("Delete From StudentData"));
      }
    }
  }
}

// Each way of leaving a run during its retry, then a run of each family on
// another window: the next run's first wrong answer gets its retry, and its
// second the answer shown.
TEST_F(RunStateTest, ARunLeftDuringItsRetryLeavesTheNextRunItsOwnRetry) {
  struct Leaving {
    const char* what;
    std::function<void(PracticeWindow& left, const Place& next)> leave;
  };
  const Leaving ways[] = {
      {"End",
       [](PracticeWindow& w, const Place&) {
         // A scale's Test button ends its test.
         click(dynamic_cast<ArchitectScaleWindow*>(&w) ? w.cmdAnswer : w.cmdEnd);
       }},
      {"the next window's View item", [this](PracticeWindow&, const Place& next) { press(next.key, next.mods); }},
      {"File > Exit", [this](PracticeWindow&, const Place&) { press(Qt::Key_X, Qt::ControlModifier); }},
      {"the close box", [](PracticeWindow& w, const Place&) { w.close(); }},
      {"the teacher login", [](PracticeWindow&, const Place&) { menu::HideInstrumentWindow(CurrentRulerName); }},
  };
  struct Pair {
    Place left, next;
  };
  // Every family's next run, each after a run of another family.
  const Pair pairs[] = {{kMetric1, kHome}, {kLevel2, k64th}, {kScale1_8, kMetric2}, {k32nd, kScale1_4}};
  for (const Leaving& way : ways) {
    for (const Pair& p : pairs) {
      SCOPED_TRACE(testing::Message() << p.left.form << " left by " << way.what << ", then " << p.next.form);
      fresh();
      PracticeWindow& left = goTo(p.left);
      start(left);
      wrongThenRetry(left);
      way.leave(left, p.next);
      desk.verifyDone();
      EXPECT_FALSE(SecondTry);
      EXPECT_EQ(WrongAnswerStage, 0);
      clock.advance(60000);

      PracticeWindow& next = goTo(p.next);
      start(next);
      expectRetryThenAnswerShown(next);
      // And once more: the shown answer leaves nothing for the next target.
      clock.advance(4000);
      expectRetryThenAnswerShown(next);
      desk.verifyDone();
    }
  }
}

// After two wrong answers the program shows the answer by putting the marker
// (or pointer, or both markers) on the target. What the program placed is no
// answer of the student's on any family: a check without a move is judged
// wrong, with the English windows' usual "Try Again", and stored as wrong --
// when the next target is where the student's last answer stood, when it is
// where the program put the marker, and after "&End" and a new run. The
// student's own move onto the target is judged right.
TEST_F(RunStateTest, AMarkerPlacedByTheProgramIsNoAnswerInAnyFamily) {
  struct Family {
    Place place;
    // From the load: the marker onto the target a draw of 0 gives (every
    // table's first entry), as the student moves it.
    std::function<void(PracticeWindow&)> ontoFirstTarget;
    // One step away and back again.
    std::function<void(PracticeWindow&)> awayAndBack;
  };
  const auto english = [](PracticeWindow& w) { click(*w.findChild<QAbstractButton*>(QStringLiteral("cmdNext"))); };
  const auto englishAwayAndBack = [](PracticeWindow& w) {
    click(*w.findChild<QAbstractButton*>(QStringLiteral("cmdNext")));
    click(*w.findChild<QAbstractButton*>(QStringLiteral("cmdPrevious")));
  };
  const auto metric = [](PracticeWindow& w) { click(dynamic_cast<MetricRulerWindow&>(w).cmdNextmm); };
  const auto metricAwayAndBack = [](PracticeWindow& w) {
    auto& m = dynamic_cast<MetricRulerWindow&>(w);
    click(m.cmdNextmm);
    click(m.cmdPrevmm);
  };
  const auto scale = [](PracticeWindow& w) { click(dynamic_cast<ArchitectScaleWindow&>(w).cmdNextInchGraduation(0)); };
  const auto scaleAwayAndBack = [](PracticeWindow& w) {
    auto& s = dynamic_cast<ArchitectScaleWindow&>(w);
    click(s.cmdNextInchGraduation(0));
    click(s.cmdPreviousInchGraduation(0));
  };
  const Family families[] = {
      {kHome, english, englishAwayAndBack},
      {kLevel1, english, englishAwayAndBack},
      {k32nd, english, englishAwayAndBack},
      {k64th, english, englishAwayAndBack},
      {kMetric1, metric, metricAwayAndBack},
      {kMetric2, metric, metricAwayAndBack},
      {{"frmMetricRulerLevel3", Qt::Key_F9}, metric, metricAwayAndBack},
      {kScale1_8, scale, scaleAwayAndBack},
      {{"frmArchRuler_3_16", Qt::Key_J, Qt::ControlModifier}, scale, scaleAwayAndBack},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.place.form);
    fresh();
    execute(QStringLiteral("Delete From StudentData"));
    execute(QStringLiteral("Update TeacherCorner Set Correct = 0, Wrong = 0"));
    PracticeWindow& w = goTo(f.place);
    const auto expectVerdict = [&w](const QString& caption, const char* what) {
      click(w.cmdCheckMeasurement);
      EXPECT_EQ(w.lblMeasurement.Caption(), caption) << what;
    };
    // Two wrong answers to the last target of the table, with the marker on
    // the first one; the answer shown puts the marker on the last.
    desk.queueRnd({0.9999});
    desk.setDefaultRnd(0.0);
    start(w);
    const QString last = w.lblMeasurement.Caption();
    f.ontoFirstTarget(w);
    expectVerdict(PracticeWindow::kTryAgain, "the student's wrong answer");
    clock.advance(3000);
    expectVerdict(PracticeWindow::kIncorrect, "the student's second wrong answer");
    clock.advance(3000);
    ASSERT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kShowCorrect);

    // The first target next, where the student's answer stood; the marker shows the last.
    clock.advance(4000);
    const QString first = w.lblMeasurement.Caption();
    ASSERT_NE(first, last);
    expectVerdict(PracticeWindow::kTryAgain, "the answer the program moved away from");
    clock.advance(3000);
    expectVerdict(PracticeWindow::kIncorrect, "the same, at the second try");
    clock.advance(3000);
    ASSERT_EQ(w.lblMeasurement.Caption(), PracticeWindow::kShowCorrect);  // the marker now on the first target

    // The first target again, where the program put the marker.
    clock.advance(4000);
    ASSERT_EQ(w.lblMeasurement.Caption(), first);
    expectVerdict(PracticeWindow::kTryAgain, "the answer the program showed");

    // Nor after "&End" and a new run on it.
    click(dynamic_cast<ArchitectScaleWindow*>(&w) ? w.cmdAnswer : w.cmdEnd);
    start(w);
    ASSERT_EQ(w.lblMeasurement.Caption(), first);
    expectVerdict(PracticeWindow::kTryAgain, "the answer shown in an earlier run");
    clock.advance(3000);

    // The student's own move onto it is the student's answer.
    if (dynamic_cast<ArchitectScaleWindow*>(&w)) f.ontoFirstTarget(w);  // "&End" put the markers on Zero
    else f.awayAndBack(w);
    expectVerdict(PracticeWindow::kCorrect, "the student's own move");

    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rows[i].correct, QStringLiteral("<null>"));
      EXPECT_EQ(rows[i].wrong, i < 2 ? last : first);
    }
    EXPECT_EQ(rows[6].correct, first);
    EXPECT_EQ(counters(QStringLiteral("learner")), std::make_pair(qint64(1), qint64(6)));
    click(dynamic_cast<ArchitectScaleWindow*>(&w) ? w.cmdAnswer : w.cmdEnd);
  }
}

// A run's start decides on the "&Next" switch as stored now: set or cleared
// on another computer after this one read the accounts, on every family.
TEST_F(RunStateTest, TheNextSwitchIsReadAsStoredNowAtTheStart) {
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  for (const Place& place : {kHome, k32nd, kMetric1, kScale1_8}) {
    for (const bool disabled : {true, false}) {
      SCOPED_TRACE(testing::Message() << place.form << (disabled ? ", disabled" : ", enabled") << " elsewhere");
      fresh();  // this computer's copy of the accounts, read before the change
      // The student logged in: the shared recordset stands on that account.
      TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), CurrentLogin, false);
      other.Execute(QStringLiteral("Update TeacherCorner Set Disable_Next_Button = ? Where System_Login = 'learner'"),
                    {disabled});
      PracticeWindow& w = goTo(place);
      start(w);
      EXPECT_EQ(w.cmdNextFact.isEnabled(), !disabled);
      click(dynamic_cast<ArchitectScaleWindow*>(&w) ? w.cmdAnswer : w.cmdEnd);
    }
  }
}
