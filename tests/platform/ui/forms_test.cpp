// The form manager: one instance per window class, load / unload with the
// close events, the program's end, and the activation events the windows rely on.
#include "scripted_desktop.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/timer.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every event of every test window, in order: "frmA.Load", "frmB.Activate"...
QStringList g_log;

template <const char* Name>
class LoggingForm : public Form {
 public:
  static constexpr const char* kFormName = Name;
  int counter = 0;                       // state that must survive hiding
  bool cancelQuery = false;
  bool cancelUnload = false;
  std::function<void(int)> onQuery;      // extra work in Form_QueryUnload
  std::function<void()> onActivate;
  void Form_Load() override { g_log << QString(kFormName) + ".Load"; }
  void Form_Activate() override {
    g_log << QString(kFormName) + ".Activate";
    if (onActivate) onActivate();
  }
  void Form_QueryUnload(bool& cancel, int mode) override {
    g_log << QString("%1.QueryUnload(%2)").arg(kFormName).arg(mode);
    if (onQuery) onQuery(mode);
    cancel = cancelQuery;
  }
  void Form_Unload(bool& cancel) override {
    g_log << QString(kFormName) + ".Unload";
    cancel = cancelUnload;
  }
};

constexpr char kA[] = "frmA";
constexpr char kB[] = "frmB";
constexpr char kC[] = "frmC";
constexpr char kModal[] = "frmModal";
using FormA = LoggingForm<kA>;
using FormB = LoggingForm<kB>;
using FormC = LoggingForm<kC>;
using ModalForm = LoggingForm<kModal>;

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    g_log.clear();
    forms::setLastFormHandler([this] { ++ended; });
  }
  void TearDown() override { forms::resetForTests(); }
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  int ended = 0;
};

TEST_F(FormsTest, FirstUseLoadsOnceAndHidingKeepsState) {
  EXPECT_FALSE(forms::isLoaded<FormA>());
  FormA& a = forms::get<FormA>();
  EXPECT_TRUE(forms::isLoaded<FormA>());
  EXPECT_EQ(&a, &forms::get<FormA>());
  EXPECT_EQ(a.formName(), "frmA");
  EXPECT_EQ(g_log, QStringList{"frmA.Load"});

  a.counter = 7;
  a.Show();
  a.Hide();
  a.Show();
  EXPECT_EQ(forms::get<FormA>().counter, 7);
  EXPECT_EQ(g_log.count("frmA.Load"), 1);
}

TEST_F(FormsTest, UnloadRunsQueryThenUnloadAndTheNextGetIsFresh) {
  FormA& a = forms::get<FormA>();
  a.counter = 3;
  a.Show();
  QPointer<FormA> old = &a;
  g_log.clear();
  EXPECT_TRUE(a.Unload());
  EXPECT_EQ(g_log, (QStringList{"frmA.QueryUnload(1)", "frmA.Unload"}));
  EXPECT_FALSE(forms::isLoaded<FormA>());
  EXPECT_FALSE(old->isVisible());
  flushDeletes();
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(forms::get<FormA>().counter, 0);
  EXPECT_EQ(ended, 1);  // it was the only window
}

TEST_F(FormsTest, CancelInEitherHandlerKeepsTheWindow) {
  for (bool inQuery : {true, false}) {
    SCOPED_TRACE(inQuery ? "QueryUnload cancels" : "Unload cancels");
    FormA& a = forms::get<FormA>();
    a.Show();
    a.counter = 5;
    a.cancelQuery = inQuery;
    a.cancelUnload = !inQuery;
    EXPECT_FALSE(a.Unload());
    EXPECT_TRUE(forms::isLoaded<FormA>());
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(forms::get<FormA>().counter, 5);
    a.cancelQuery = a.cancelUnload = false;
    EXPECT_TRUE(a.Unload());
    flushDeletes();
  }
}

TEST_F(FormsTest, CloseBoxGoesThroughQueryUnloadWithModeZero) {
  FormA& a = forms::get<FormA>();
  a.Show();
  a.cancelQuery = true;
  g_log.clear();
  a.close();
  EXPECT_EQ(g_log, QStringList{"frmA.QueryUnload(0)"});
  EXPECT_TRUE(a.isVisible());
  a.cancelQuery = false;
  a.close();
  EXPECT_FALSE(forms::isLoaded<FormA>());
}

TEST_F(FormsTest, UnloadFromInsideItsOwnButtonHandlerIsSafe) {
  FormA& a = forms::get<FormA>();
  auto* ok = new CommandButton(&a, "&OK");
  QObject::connect(ok, &CommandButton::Click, &a, [&a] { a.Unload(); });
  a.Show();
  QPointer<CommandButton> button = ok;
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(forms::isLoaded<FormA>());
  flushDeletes();
  EXPECT_TRUE(button.isNull());
}

TEST_F(FormsTest, NamedRegistryReachesTheSameInstance) {
  EXPECT_EQ(forms::get("frmNobody"), nullptr);
  EXPECT_FALSE(forms::isRegistered("frmNobody"));
  forms::registerForm<FormB>();
  EXPECT_TRUE(forms::isRegistered("frmB"));
  EXPECT_EQ(forms::find("frmB"), nullptr);  // find never creates
  Form* b = forms::get("frmB");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b, &forms::get<FormB>());
  EXPECT_EQ(forms::find("frmB"), b);
  EXPECT_TRUE(forms::isLoaded("frmB"));
}

TEST_F(FormsTest, LoadedListsWindowsInLoadOrder) {
  forms::get<FormC>();
  forms::get<FormA>();
  forms::get<FormB>();
  std::vector<Form*> expected{&forms::get<FormC>(), &forms::get<FormA>(), &forms::get<FormB>()};
  EXPECT_EQ(forms::loaded(), expected);
}

TEST_F(FormsTest, UnloadAllUnloadsEveryWindowOnceAndEndsOnce) {
  forms::get<FormA>().Show();
  forms::get<FormB>().Show();
  forms::get<FormC>();  // loaded, never shown
  g_log.clear();
  forms::unloadAll();
  EXPECT_EQ(g_log, (QStringList{"frmA.QueryUnload(1)", "frmA.Unload", "frmB.QueryUnload(1)", "frmB.Unload",
                                "frmC.QueryUnload(1)", "frmC.Unload"}));
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_TRUE(forms::shuttingDown());
  EXPECT_EQ(ended, 1);
}

TEST_F(FormsTest, UnloadAllWithNothingLoadedStillEnds) {
  forms::unloadAll();
  EXPECT_EQ(ended, 1);
}

// The last window closed by itself, then something calls ExitProgram: the end
// is announced once. A window loaded afterwards can end the program again.
TEST_F(FormsTest, TheEndIsAnnouncedOnceUntilAWindowLoadsAgain) {
  forms::get<FormA>().Show();
  forms::unload(forms::get<FormA>());
  EXPECT_EQ(ended, 1);
  forms::unloadAll();
  EXPECT_EQ(ended, 1);
  flushDeletes();
  forms::resetForTests();
  forms::setLastFormHandler([this] { ++ended; });
  forms::get<FormB>();
  forms::unload(forms::get<FormB>());
  EXPECT_EQ(ended, 2);
}

// The home window's close handler runs ExitProgram, which unloads the home
// window again; the other windows' close handlers show the home window.
TEST_F(FormsTest, ReentrantShutdownEndsWithNoWindowLeft) {
  FormA& home = forms::get<FormA>();
  home.onQuery = [](int) { forms::unloadAll(); };
  FormB& other = forms::get<FormB>();
  other.onQuery = [](int) {
    if (!forms::isLoaded<FormA>()) forms::get<FormA>().Show();  // brings the home window back
  };
  FormC& third = forms::get<FormC>();
  QPointer<Form> late;
  third.onQuery = [&late](int) {
    forms::get<FormA>().Show();
    late = &forms::get<ModalForm>();  // first referenced while ending
  };
  home.Show();
  other.Show();

  g_log.clear();
  home.close();  // the close box of the home window

  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(g_log.count("frmA.QueryUnload(0)"), 1);
  EXPECT_EQ(g_log.count("frmA.Unload"), 1);
  EXPECT_EQ(g_log.count("frmB.Unload"), 1);
  EXPECT_EQ(g_log.count("frmC.Unload"), 1);
  EXPECT_EQ(g_log.count("frmA.Load"), 0);  // nothing loaded anew while ending
  EXPECT_FALSE(g_log.contains("frmModal.Load"));
  EXPECT_EQ(g_log.filter("Activate").size(), 0);
  EXPECT_EQ(ended, 1);
  flushDeletes();
  EXPECT_TRUE(late.isNull());
}

TEST_F(FormsTest, CancelIsIgnoredWhileTheProgramEnds) {
  FormA& a = forms::get<FormA>();
  a.cancelQuery = true;
  forms::get<FormB>().cancelUnload = true;
  forms::unloadAll();
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(ended, 1);
}

TEST_F(FormsTest, WindowReferencedAfterShutdownIsNeverLoadedOrShown) {
  forms::get<FormA>();
  forms::unloadAll();
  FormB& late = forms::get<FormB>();
  late.Show();
  EXPECT_FALSE(late.isVisible());
  EXPECT_FALSE(forms::isLoaded<FormB>());
  EXPECT_FALSE(g_log.contains("frmB.Load"));
}

TEST_F(FormsTest, UnloadStopsTheWindowsTimersButHidingDoesNot) {
  FormA& a = forms::get<FormA>();
  auto* t = new Timer(&a, 1000, true);
  a.Show();
  a.Hide();
  EXPECT_TRUE(t->Enabled());
  a.Unload();
  EXPECT_FALSE(t->Enabled());
}

// ---- activation --------------------------------------------------------------

TEST_F(FormsTest, ShowActivatesOnceAndSwitchingActivatesTheOther) {
  FormA& a = forms::get<FormA>();
  FormB& b = forms::get<FormB>();
  g_log.clear();
  a.Show();
  a.Show();  // already the active window: no second event
  b.Show();
  a.Show();  // shown but inactive: becomes active
  EXPECT_EQ(g_log, (QStringList{"frmA.Activate", "frmB.Activate", "frmA.Activate"}));
  EXPECT_EQ(forms::activeForm(), &a);
}

TEST_F(FormsTest, HidingOrUnloadingTheActiveWindowActivatesThePreviousOne) {
  FormA& a = forms::get<FormA>();
  FormB& b = forms::get<FormB>();
  FormC& c = forms::get<FormC>();
  a.Show();
  b.Show();
  c.Show();
  g_log.clear();
  c.Unload();  // b was active before c
  b.Hide();    // then a
  EXPECT_EQ(g_log, (QStringList{"frmC.QueryUnload(1)", "frmC.Unload", "frmB.Activate", "frmA.Activate"}));
  g_log.clear();
  b.Show();  // the hidden window comes back
  EXPECT_EQ(g_log, QStringList{"frmB.Activate"});
}

TEST_F(FormsTest, ModalCloseActivatesTheOpener) {
  ScriptedDesktop desk;
  FormA& a = forms::get<FormA>();
  a.Show();
  for (bool unload : {true, false}) {
    SCOPED_TRACE(unload ? "modal window unloads" : "modal window hides");
    desk.expectModal("frmModal", [unload](Form& f) {
      if (unload) f.Unload();
      else f.Hide();
    });
    g_log.clear();
    forms::get<ModalForm>().ShowModal();
    EXPECT_EQ(g_log.filter("Activate"), (QStringList{"frmModal.Activate", "frmA.Activate"}));
    EXPECT_EQ(forms::activeForm(), &a);
  }
  desk.verifyDone();
}

// A window the modal step opened (a report from the report dialog) is the
// program's active window when ShowModal returns, after the opener had its
// activation back: also when the window system made it the active window
// while the modal window was still up, and tells nothing more afterwards,
// and also when it was open already and the step only showed it again
// (View again with the report open behind the opener).
TEST_F(FormsTest, AWindowTheModalStepOpenedIsTheActiveOneAfterIt) {
  ScriptedDesktop desk;
  FormA& a = forms::get<FormA>();
  const struct {
    const char* name;
    bool openBefore;
    bool activatedDuringTheStep;
  } cases[] = {
      {"shown only", false, false},
      {"the window system activated it meanwhile", false, true},
      {"open already, shown again", true, false},
      {"open already, shown again and activated meanwhile", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.openBefore) forms::get<FormB>().Show();
    a.Show();
    desk.expectModal("frmModal", [&c](Form& f) {
      f.Unload();
      FormB& b = forms::get<FormB>();
      b.Show();
      if (c.activatedDuringTheStep) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&b, &activate);
      }
    });
    g_log.clear();
    forms::get<ModalForm>().ShowModal();
    FormB& b = forms::get<FormB>();
    EXPECT_EQ(forms::activeForm(), &b);
    EXPECT_EQ(g_log.filter("Activate"), (QStringList{"frmModal.Activate", "frmB.Activate", "frmA.Activate", "frmB.Activate"}));
    b.Unload();
    EXPECT_EQ(forms::activeForm(), &a);
  }
  desk.verifyDone();
}

// Centred within the window frame's few pixels, which a window has only once shown.
void expectNear(QPoint actual, QPoint expected) {
  EXPECT_LE((actual - expected).manhattanLength(), 8) << actual.x() << "," << actual.y();
}

// A window that sizes itself to the screen opens no larger than the screen's
// free area, frame included, and is placed by its frame: the title bar at the
// top of the free area, whether its native window was made when shown or
// before. The frame and the free area are the window system's (here the
// offscreen one's, which frames a window as soon as it is made): a window
// whose frame is known when it is placed fills the free area; one whose frame
// is not known yet keeps room for a frame, and little more.
TEST_F(FormsTest, AWindowSizedToTheScreenIsPlacedByItsFrame) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  for (const bool madeEarly : {false, true}) {
    SCOPED_TRACE(madeEarly ? "made before it was shown" : "made when shown");
    Form w;
    w.setBorderStyle(Form::BorderStyle::Sizable);
    w.resize(free.width() * 2, free.height() * 2);
    w.setPreferredSize(QSize(free.width() * 2, free.height() * 2));
    if (madeEarly) (void)w.winId();
    w.Show();
    const QRect frame = w.frameGeometry();
    ASSERT_NE(frame, w.geometry()) << "the window system gave no frame";
    EXPECT_EQ(frame.topLeft(), free.topLeft());
    EXPECT_TRUE(free.contains(frame)) << frame.width() << " x " << frame.height();
    if (madeEarly) {
      EXPECT_EQ(frame, free);
    } else {
      EXPECT_GE(frame.width(), free.width() * 9 / 10);
      EXPECT_GE(frame.height(), free.height() * 9 / 10);
    }
    w.Unload();
  }
  // Where the screen has room, the preferred size.
  Form small;
  small.setBorderStyle(Form::BorderStyle::Sizable);
  small.setPreferredSize(QSize(300, 200));
  small.Show();
  EXPECT_EQ(small.size(), QSize(300, 200));
  expectNear(small.geometry().center(), free.center());
  small.Unload();
}

TEST_F(FormsTest, FirstShowCentresTheWindowAndItKeepsItsPlaceAfter) {
  ScriptedDesktop desk;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  FormA& a = forms::get<FormA>();
  a.resize(300, 200);
  a.Show();
  expectNear(a.geometry().center(), screen.center());
  // A modal window opens over the window that opened it.
  a.move(screen.left() + 10, screen.top() + 20);
  ModalForm& m = forms::get<ModalForm>();
  m.resize(100, 50);
  QPoint modalCentre;
  desk.expectModal("frmModal", [&](Form& f) {
    modalCentre = f.geometry().center();
    f.Hide();
  });
  m.ShowModal();
  expectNear(modalCentre, a.geometry().center());
  // Shown again, a window opens where it was left; one that placed itself stays there.
  a.Hide();
  a.move(screen.left() + 30, screen.top() + 40);
  a.Show();
  EXPECT_EQ(a.pos(), QPoint(screen.left() + 30, screen.top() + 40));
  FormB& b = forms::get<FormB>();
  b.move(screen.left() + 5, screen.top() + 6);
  b.Show();
  EXPECT_EQ(b.pos(), QPoint(screen.left() + 5, screen.top() + 6));
  desk.verifyDone();
}

TEST_F(FormsTest, RealWindowActivationTakesTheSamePath) {
  FormA& a = forms::get<FormA>();
  FormB& b = forms::get<FormB>();
  a.Show();
  b.Show();
  g_log.clear();
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&a, &activate);
  QCoreApplication::sendEvent(&a, &activate);  // the system repeats itself: one event
  EXPECT_EQ(g_log, QStringList{"frmA.Activate"});
  EXPECT_EQ(forms::activeForm(), &a);
}

TEST_F(FormsTest, ResetForTestsDestroysWithoutEvents) {
  QPointer<FormA> a = &forms::get<FormA>();
  a->Show();
  g_log.clear();
  forms::resetForTests();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(g_log.isEmpty());
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(forms::shuttingDown());
}

}  // namespace

TEST_F(FormsTest, TheCallerPutsItsDataBackBeforeTheOpenerIsActivated) {
  ScriptedDesktop desk;
  FormA& a = forms::get<FormA>();
  a.Show();
  for (bool unload : {true, false}) {
    SCOPED_TRACE(unload ? "modal window unloads" : "modal window hides");
    desk.expectModal("frmModal", [unload](Form& f) {
      if (unload) f.Unload();
      else f.Hide();
    });
    g_log.clear();
    forms::get<ModalForm>().ShowModal([] { g_log << QStringLiteral("restored"); });
    EXPECT_EQ(g_log.filter(QRegularExpression(QStringLiteral("Activate|restored"))),
              (QStringList{"frmModal.Activate", "restored", "frmA.Activate"}));
  }
  desk.verifyDone();
}

// ---- Shift+F10 ---------------------------------------------------------------

namespace {

// A control that notes the context menus it is asked for and the keys it gets.
class MenuAsker : public QWidget {
 public:
  explicit MenuAsker(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  std::vector<QContextMenuEvent::Reason> asked;
  int f10s = 0;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override { asked.push_back(e->reason()); }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_F10) ++f10s;
    e->ignore();  // passed on to the control holding this one
  }
};

}  // namespace

// Shift+F10 asks the control with the focus for its context menu, as the
// Menu key does, in any window of the program (a box's own menu opens), and
// once: not again as the key passes on to the controls holding it. F10 with
// other modifiers asks nothing.
TEST_F(FormsTest, ShiftF10AsksTheFocusedControlForItsContextMenu) {
  FormA& a = forms::get<FormA>();
  auto* outer = new MenuAsker(&a);
  auto* inner = new MenuAsker(outer);
  a.Show();
  QApplication::setActiveWindow(&a);
  inner->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), inner);

  QTest::keyClick(inner, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(inner->asked, std::vector<QContextMenuEvent::Reason>{QContextMenuEvent::Keyboard});
  EXPECT_EQ(inner->f10s, 0) << "the key went on after it opened the menu";
  EXPECT_TRUE(outer->asked.empty()) << "asked again as the key passed on";

  const struct {
    const char* name;
    Qt::KeyboardModifiers modifiers;
  } others[] = {{"F10", Qt::NoModifier}, {"Ctrl+Shift+F10", Qt::ControlModifier | Qt::ShiftModifier},
                {"Alt+Shift+F10", Qt::AltModifier | Qt::ShiftModifier}};
  for (const auto& o : others) {
    SCOPED_TRACE(o.name);
    inner->asked.clear();
    QTest::keyClick(inner, Qt::Key_F10, o.modifiers);
    EXPECT_TRUE(inner->asked.empty());
  }
  // The key passed on from the control with the focus asks nothing more.
  outer->asked.clear();
  QTest::keyClick(outer, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(outer->asked.empty());

  // A window that is no form of ours (a dialog of the toolkit's): a box's own menu opens.
  QDialog dialog;
  auto* box = new QLineEdit(&dialog);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  box->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), box);
  QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
  QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu) << "the box's menu did not open";
  EXPECT_EQ(menu->parentWidget(), box);
  menu->close();
}
