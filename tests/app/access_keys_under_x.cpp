// Access keys on a real X server, typed as a keyboard sends them: Alt pressed,
// the letter pressed and released, Alt released (access_keys_under_x_test runs
// this program bare and under a window manager, with and without a screen
// reader's listener registered for keys on the accessibility bus, where the
// toolkit hands every key round the bus before the program has it). Each
// access key acts exactly once: a button is clicked once, Find's input box
// is shown once, and Alt alone leaves the menu bar with the keyboard.
#include "a11y_bus.h"
#include "core/globals.h"
#include "rulers/practice/practice_window.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "whole_program.h"
#include "x_input.h"

#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using xtest::kPatience;

a11ybus::BusListener* g_reader = nullptr;  // the screen reader, when the run has the bus

// The real input box, counted, closed by Escape once it is active.
class LiveInput : public ScriptedDesktop {
 public:
  int shown = 0;
  // The test's settings window that Test opens is left unshown: only the
  // click counts here.
  void runModal(Form&) override {}
  // Update's word on the row is answered OK unseen: only its click counts here.
  desktop::Answer messageBox(const QString&, desktop::Buttons, desktop::Icon, const QString&) override {
    return desktop::Answer::OK;
  }
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    ++shown;
    QMetaObject::invokeMethod(
        qApp,
        [] {
          (void)QTest::qWaitFor([] { return qobject_cast<QInputDialog*>(QApplication::activeWindow()); }, kPatience);
          auto* d = qobject_cast<QInputDialog*>(QApplication::activeWindow());
          if (!d) return ADD_FAILURE() << "Find's input box never became active";
          QPointer<QInputDialog> box = d;
          EXPECT_TRUE(xtest::pressKey({.step = "Escape in the input box", .at = d, .key = Qt::Key_Escape,
                                        .effect = [box] { return !box || !box->isVisible(); }}));
        },
        Qt::QueuedConnection);
    return real_.inputBox(prompt, title, defaultText);
  }

 private:
  desktop::QtDesktop real_;
};

// Sends one key event through the server to the window that has the keyboard.
void send(std::uint8_t type, xcb_keycode_t code, std::uint16_t state, xcb_window_t target) {
  xcb_connection_t* c = xtest::connection();
  xcb_key_press_event_t e{};
  e.response_type = type;
  e.detail = code;
  e.time = XCB_CURRENT_TIME;
  e.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  e.event = target;
  e.same_screen = 1;
  e.state = state;
  xcb_send_event(c, 1, XCB_SEND_EVENT_DEST_ITEM_FOCUS, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                 reinterpret_cast<const char*>(&e));
}

// Alt held while `letter` is typed (Qt::Key(0): Alt alone), as the keyboard
// sends it, to `at`'s window once it has the keyboard and `at` the focus;
// then waits for `effect`. With a listener the copies of these keys may still
// be on their way round the bus: the next key's effect shows they have
// arrived (the toolkit hands the copies on in the order the keys came).
::testing::AssertionResult typeWithAlt(const char* step, QWidget& at, Qt::Key letter,
                                       const std::function<bool()>& effect) {
  const auto window = static_cast<xcb_window_t>(at.window()->winId());
  if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == &at && xtest::focusWindow() == window; }, kPatience))
    return ::testing::AssertionFailure() << step << ": before the keys, " << xtest::detail::keyboardNow(window);
  const xcb_keycode_t alt = xtest::keycodeOf(0xffe9);  // Alt_L
  const xcb_keycode_t code = letter ? xtest::keycodeOf(xtest::keysymOf(letter)) : 0;
  send(XCB_KEY_PRESS, alt, 0, window);
  if (code) {
    send(XCB_KEY_PRESS, code, XCB_MOD_MASK_1, window);
    send(XCB_KEY_RELEASE, code, XCB_MOD_MASK_1, window);
  }
  send(XCB_KEY_RELEASE, alt, XCB_MOD_MASK_1, window);
  xcb_flush(xtest::connection());
  if (!QTest::qWaitFor(effect, kPatience))
    return ::testing::AssertionFailure() << step << ": the keys did nothing; " << xtest::detail::keyboardNow(window);
  return ::testing::AssertionSuccess();
}

// Tab, whose effect shows that every key typed before it has been handed on.
::testing::AssertionResult tabOn(const char* step) {
  QWidget* at = QApplication::focusWidget();
  if (!at) return ::testing::AssertionFailure() << step << ": nothing has the focus";
  return xtest::pressKey({.step = step, .at = at, .key = Qt::Key_Tab,
                          .effect = [at] { return QApplication::focusWidget() != at; }});
}

class AccessKeysUnderX : public WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
      ASSERT_TRUE(g_reader && g_reader->ready()) << "the program's events do not reach the accessibility bus";
    }
    home = startAtTheHomeWindow();
    ASSERT_TRUE(home);
  }
  static bool active(const QWidget& w) {
    return xtest::hasKeyboard(w) && QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kPatience);
  }
  Form* home = nullptr;
  LiveInput dialogs;
};

}  // namespace

// Find by Alt+F shows its input box once (closed by Escape there); Update
// by Alt+U is clicked once.
TEST_F(AccessKeysUnderX, FindAndUpdateOnTheTeacherCornerActOnce) {
  auto& tc = static_cast<frmTeacherCorner&>(*forms::get(QStringLiteral("frmTeacherCorner")));
  tc.Show();
  ASSERT_TRUE(active(tc));
  int finds = 0, updates = 0;
  QObject::connect(&tc.cmdFind, &CommandButton::Click, [&] { ++finds; });
  QObject::connect(&tc.cmdUpdate, &CommandButton::Click, [&] { ++updates; });
  QWidget* at = QApplication::focusWidget();
  ASSERT_TRUE(at);
  ASSERT_TRUE(typeWithAlt("Alt+F", *at, Qt::Key_F, [&] {
    return dialogs.shown >= 1 && QApplication::activeWindow() == &tc && QApplication::focusWidget() == &tc.cmdFind;
  }));
  ASSERT_TRUE(tabOn("Tab after Find"));
  EXPECT_EQ(finds, 1);
  EXPECT_EQ(dialogs.shown, 1) << "Find's input box shown more than once";
  at = QApplication::focusWidget();
  ASSERT_TRUE(typeWithAlt("Alt+U", *at, Qt::Key_U, [&] { return updates >= 1; }));
  ASSERT_TRUE(tabOn("Tab after Update"));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(finds, 1);
  EXPECT_EQ(dialogs.shown, 1);
}

// A button's access key on the home window (Test, Alt+T) clicks it once.
TEST_F(AccessKeysUnderX, AButtonsAccessKeyOnTheHomeWindowClicksOnce) {
  ASSERT_TRUE(active(*home));
  auto* test = home->findChild<CommandButton*>(QStringLiteral("cmdAnswer"));
  ASSERT_TRUE(test && test->isVisible() && test->isEnabled() && test->text() == QStringLiteral("&Test"));
  int clicks = 0;
  QObject::connect(test, &CommandButton::Click, [&] { ++clicks; });
  QWidget* at = QApplication::focusWidget();
  ASSERT_TRUE(at && at != test);
  // Test then asks for the administrator's password (left unshown here), so
  // the click is counted as soon as it comes.
  ASSERT_TRUE(typeWithAlt("Alt+T", *at, Qt::Key_T, [&] { return clicks >= 1; }));
  EXPECT_EQ(clicks, 1);
}

// Alt alone gives the menu bar the keyboard, with its first menu marked; Down
// opens that menu, which stays open with the keyboard; Escape closes it.
TEST_F(AccessKeysUnderX, AltAloneGivesTheMenuBarTheKeyboard) {
  ASSERT_TRUE(active(*home));
  auto* bar = home->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  QWidget* at = QApplication::focusWidget();
  ASSERT_TRUE(at);
  ASSERT_TRUE(typeWithAlt("Alt", *at, Qt::Key(0), [&] { return QApplication::focusWidget() == bar; }));
  ASSERT_TRUE(xtest::pressKey({.step = "Down on the bar", .at = bar, .key = Qt::Key_Down,
                                .effect = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }}))
      << "the menu bar lost the keyboard";
  QPointer<QWidget> menu = QApplication::activePopupWidget();
  ASSERT_TRUE(bar->activeAction() && menu == bar->activeAction()->menu());
  EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("File"));
  // Down in the open menu marks its first item: the menu has the keyboard.
  ASSERT_TRUE(xtest::pressKey({.step = "Down in the menu", .at = bar, .key = Qt::Key_Down, .popup = menu,
                                .effect = [menu] { return menu && static_cast<QMenu*>(menu.data())->activeAction(); }}));
  EXPECT_TRUE(menu && menu->isVisible()) << "the menu closed";
  ASSERT_TRUE(xtest::pressKey({.step = "Escape closes it", .at = bar, .key = Qt::Key_Escape, .popup = menu,
                                .effect = [menu] { return !menu || !menu->isVisible(); }}));
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::unique_ptr<a11ybus::BusListener> reader = a11ybus::keyListenerIfOnTheBus();
  g_reader = reader.get();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
