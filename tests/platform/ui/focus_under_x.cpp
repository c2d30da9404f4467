// Scenarios that need a real X server (ui_focus_return_test starts one and
// runs this program on it): after a modal window or a message box closes, the
// window under it is the active window again and its focused control has the
// keyboard. Nothing here sleeps: each step waits for the X server's answer.
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/forms.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kPatience = 5000;  // ms the X server may take to answer

bool becomesActive(QWidget& w) {
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kPatience);
}

// The real desktop, except that our own modal window is closed as soon as the
// window system has made it the active window.
class ClosingDesktop : public desktop::QtDesktop {
 public:
  void runModal(Form& form) override {
    modalWasActive = becomesActive(form);
    if (whileOpen) whileOpen();
    form.Unload();
  }
  bool modalWasActive = false;
  std::function<void()> whileOpen;  // what the modal window's OK does before it closes
};

// Closes each message box once the window system has made it active.
class MessageCloser : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* box = qobject_cast<QMessageBox*>(o);
    if (box && e->type() == QEvent::WindowActivate) {
      boxWasActive = true;
      QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
    }
    return false;
  }
  bool boxWasActive = false;
};

class FocusUnderX : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    owner.setInnerSizeTwips(6000, 3000);
    first.Move(300, 300, 2400, 300);
    second.Move(300, 900, 2400, 300);
    check.Move(300, 1500, 2400, 400);
    owner.Show();
    ASSERT_TRUE(becomesActive(owner));
    second.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &second; }, kPatience));
  }
  void TearDown() override {
    desktop::install(nullptr);
    forms::resetForTests();
  }
  void expectOwnerHasTheKeyboard() {
    EXPECT_TRUE(becomesActive(owner)) << "active window: "
                                      << (QApplication::activeWindow() ? "another window" : "none");
    EXPECT_EQ(QApplication::focusWidget(), &second);
    EXPECT_EQ(forms::activeForm(), &owner);
  }

  Form owner;
  TextBox first{&owner}, second{&owner};
  CommandButton check{&owner, QStringLiteral("&Check Measurement")};
};

TEST_F(FocusUnderX, OurModalWindow) {
  ClosingDesktop closing;
  desktop::install(&closing);
  Form prompt;
  TextBox answer(&prompt);
  prompt.setInnerSizeTwips(4000, 1500);
  prompt.ShowModal();
  EXPECT_TRUE(closing.modalWasActive) << "the window system never made the modal window active";
  expectOwnerHasTheKeyboard();
}

// A window the modal one opened on its way out (the report a report dialog
// shows, the wizard page a password prompt opens) is where the person goes
// on: it stays in front of the opener and has the keyboard.
TEST_F(FocusUnderX, AWindowOurModalWindowOpenedStaysInFront) {
  ClosingDesktop closing;
  desktop::install(&closing);
  Form prompt, opened;
  TextBox answer(&prompt);
  TextBox page(&opened);
  prompt.setInnerSizeTwips(4000, 1500);
  opened.setInnerSizeTwips(5000, 2500);
  closing.whileOpen = [&] { opened.Show(); };
  prompt.ShowModal();
  // Every request sent so far answered, and every event it caused handled:
  // the window system's last word on which window is active.
  for (int i = 0; i < 3; ++i) {
    QGuiApplication::sync();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(QApplication::activeWindow(), &opened) << "the window the modal step opened lost the keyboard";
  // The two overlap: the window system shows the opened one on top.
  const QRect both = owner.frameGeometry().intersected(opened.frameGeometry());
  ASSERT_FALSE(both.isEmpty());
  EXPECT_EQ(QApplication::topLevelAt(both.center()), &opened) << "the window the modal step opened went behind its opener";
  EXPECT_TRUE(owner.isVisible());
}

TEST_F(FocusUnderX, AMessageBox) {
  MessageCloser closer;
  qApp->installEventFilter(&closer);
  desktop::QtDesktop real;
  real.messageBox(QStringLiteral("The password entered is incorrect!"), desktop::Buttons::OK, desktop::Icon::Information,
                  QString());
  qApp->removeEventFilter(&closer);
  EXPECT_TRUE(closer.boxWasActive);
  expectOwnerHasTheKeyboard();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
