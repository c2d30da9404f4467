// Scenarios that need a real X server (focus_return_test.cpp starts one and
// runs this program on it): after a modal window, a message box, a progress
// dialog or a modeless window closes, the window the program returns to is
// the active window again, the X server gives it the keyboard and its
// focused control takes the keys typed; a dialog that a print or save dialog
// opened over itself hands the keyboard back to that dialog. Nothing here
// sleeps: each step waits for the X server's answer, within a patience only a
// real fault uses up.
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "x_input.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using xtest::kPatience;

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
  // The owner is active, the server gives it the keyboard, and a key typed
  // reaches its focused control.
  void expectOwnerHasTheKeyboard() {
    EXPECT_TRUE(becomesActive(owner)) << "active window: "
                                      << (QApplication::activeWindow() ? "another window" : "none");
    EXPECT_TRUE(xtest::hasKeyboard(owner)) << "the X server gives the keyboard to another window or none";
    EXPECT_EQ(QApplication::focusWidget(), &second);
    EXPECT_EQ(forms::activeForm(), &owner);
    const QString before = second.Text();
    EXPECT_TRUE(xtest::pressKey({.step = "z typed in the owner's box", .at = &second, .key = Qt::Key_Z,
                                  .effect = [&] { return second.Text() == before + QStringLiteral("z"); }}))
        << "the key typed went elsewhere";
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
  EXPECT_TRUE(becomesActive(opened)) << "the window the modal step opened never got the keyboard";
  // And it keeps it: every request sent so far answered, and every event it
  // caused handled, the window system's last word on which window is active.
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

// Answers each file dialog with `chosen` once the window system has made it active.
class FileDialogAnswer : public QObject {
 public:
  explicit FileDialogAnswer(QString chosen) : chosen_(std::move(chosen)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* dialog = qobject_cast<QFileDialog*>(o);
    if (dialog && e->type() == QEvent::WindowActivate) {
      dialog->selectFile(chosen_);
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QString chosen_;
};

// Save as PDF: the file dialog, then at once the progress of the save, which
// shows, has the keyboard, and runs to its end or is cancelled. The window
// system names no active window between the two; the keyboard still comes
// back to the window that asked.
TEST_F(FocusUnderX, AfterTheProgressThatFollowsAFileDialog) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "run to its end");
    desktop::QtDesktop real;
    QTemporaryDir dir;
    FileDialogAnswer answer(dir.filePath(QStringLiteral("report.pdf")));
    qApp->installEventFilter(&answer);
    const QString chosen = real.saveFile({QStringLiteral("Save as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                                          dir.path()});
    qApp->removeEventFilter(&answer);
    EXPECT_FALSE(chosen.isEmpty());
    bool progressHadTheKeyboard = false;
    const desktop::WorkResult result = real.runSteps(QStringLiteral("Saving the report as PDF\u2026"), 2, [&](int step) {
      if (step > 0) return true;
      QProgressDialog* progress = nullptr;
      progressHadTheKeyboard = QTest::qWaitFor(
          [&] {
            progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            return progress && QApplication::activeWindow() == progress;
          },
          kPatience);
      if (cancel && progress) progress->cancel();
      return true;
    });
    EXPECT_TRUE(progressHadTheKeyboard) << "the progress never showed";
    EXPECT_EQ(result, cancel ? desktop::WorkResult::Cancelled : desktop::WorkResult::Done);
    expectOwnerHasTheKeyboard();
  }
}

// Runs `act` once, queued, when a window that `pick` chooses becomes active.
class WhenActive : public QObject {
 public:
  WhenActive(std::function<bool(QWidget*)> pick, std::function<void(QWidget*)> act)
      : pick_(std::move(pick)), act_(std::move(act)) {
    qApp->installEventFilter(this);
  }
  ~WhenActive() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (act_ && e->type() == QEvent::WindowActivate && w && w->isWindow() && pick_(w)) {
      QPointer<QWidget> window = w;
      QMetaObject::invokeMethod(
          qApp, [window, act = std::exchange(act_, {})] { if (window) act(window); }, Qt::QueuedConnection);
    }
    return false;
  }
  bool done() const { return !act_; }

 private:
  std::function<bool(QWidget*)> pick_;
  std::function<void(QWidget*)> act_;
};

// A window opened over `dialog` (its parent, or its parent's parent...).
bool openedOver(const QWidget* w, const QWidget* dialog) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p == dialog) return true;
  return false;
}

// As a person does: No on a question, Cancel (the dialog's reject) elsewhere.
void closeByCancel(QWidget* nested) {
  auto* box = qobject_cast<QMessageBox*>(nested);
  if (QAbstractButton* no = box ? box->button(QMessageBox::No) : nullptr) no->click();
  else if (auto* d = qobject_cast<QDialog*>(nested)) d->reject();
}

template <class Control>
Control* control(QWidget* dialog, const char* name) {
  auto* c = dialog->findChild<Control*>(QString::fromLatin1(name));
  EXPECT_TRUE(c && c->isEnabled()) << name << " of " << dialog->metaObject()->className() << " missing or disabled";
  return c && c->isEnabled() ? c : nullptr;
}

void click(QAbstractButton* b) {
  if (b) b->click();
}

// A name typed into the dialog's file name box, and its OK (Print, Save) pressed.
void typeNameAndAccept(QWidget* dialog, const char* box, const QString& name) {
  if (auto* edit = control<QLineEdit>(dialog, box)) edit->setText(name);
  for (auto* buttons : dialog->findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : buttons->buttons())
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole && b->isEnabled()) return b->click();
  ADD_FAILURE() << "no OK button in " << dialog->metaObject()->className();
}

// Printing to a file: Qt's own entry, the last of the printer list.
void printToFile(QWidget* printDialog) {
  if (auto* printers = control<QComboBox>(printDialog, "printers")) printers->setCurrentIndex(printers->count() - 1);
}

// Qt's print and save dialogs open dialogs of their own over themselves: the
// print dialog its Properties, its "…" file chooser and its question whether
// to replace a file, the save dialog that question. Each opens, becomes
// active and is closed as a person would (Cancel, No); then the dialog that
// opened it has the keyboard again, as the X server sees it, and once that is
// cancelled too, the window under them all.
TEST_F(FocusUnderX, ADialogThatQtsDialogOpenedHandsTheKeyboardBackToIt) {
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("report.pdf"));
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  enum class Over { Print, Save };
  const struct {
    const char* what;
    Over over;
    std::function<void(QWidget*)> open;  // opens the nested dialog; returns once it closed
  } cases[] = {
      {"Properties", Over::Print,
       [&](QWidget* d) {
         printToFile(d);
         click(control<QPushButton>(d, "properties"));
       }},
      {"the print dialog's file chooser", Over::Print,
       [&](QWidget* d) {
         printToFile(d);
         click(control<QToolButton>(d, "fileBrowser"));
       }},
      {"printing over a file that exists, No", Over::Print,
       [&](QWidget* d) {
         printToFile(d);
         typeNameAndAccept(d, "filename", existing);
       }},
      {"saving over a file that exists, No", Over::Save,
       [&](QWidget* d) { typeNameAndAccept(d, "fileNameEdit", existing); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool nestedWasActive = false;
    // Once the print or save dialog is active: the nested one, then back.
    WhenActive opener(
        [&](QWidget* w) {
          return c.over == Over::Print ? qobject_cast<QPrintDialog*>(w) != nullptr
                                       : qobject_cast<QFileDialog*>(w) != nullptr;
        },
        [&](QWidget* dialog) {
          WhenActive closer([dialog](QWidget* w) { return openedOver(w, dialog); },
                            [&](QWidget* nested) {
                              nestedWasActive = true;
                              closeByCancel(nested);
                            });
          c.open(dialog);
          EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, kPatience))
              << "active window: " << (QApplication::activeWindow() ? "another window" : "none");
          EXPECT_TRUE(xtest::hasKeyboard(*dialog)) << "the X server gives the keyboard to another window or none";
          static_cast<QDialog*>(dialog)->reject();
        });
    desktop::QtDesktop real;
    if (c.over == Over::Print) {
      EXPECT_EQ(real.printDocument(QStringLiteral("Ann Lee - Student Report"), 1, [](QPainter&, int) { return true; }),
                desktop::PrintResult::Cancelled);
    } else {
      desktop::FileDialogRequest request{QStringLiteral("Save as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                                         dir.path()};
      request.defaultSuffix = QStringLiteral("pdf");
      EXPECT_TRUE(real.saveFile(request).isEmpty());
    }
    EXPECT_TRUE(opener.done()) << "the dialog never became active";
    EXPECT_TRUE(nestedWasActive) << "the nested dialog never became active";
    expectOwnerHasTheKeyboard();
  }
}

// A modeless window that closes (an about box's OK, a window's Exit) hands
// the keyboard to the window the program returns to.
TEST_F(FocusUnderX, AfterAModelessWindowCloses) {
  Form about;
  CommandButton ok(&about, QStringLiteral("OK"));
  about.setInnerSizeTwips(4000, 2000);
  about.Show();
  ASSERT_TRUE(becomesActive(about));
  ASSERT_TRUE(xtest::hasKeyboard(about));
  about.Unload();
  expectOwnerHasTheKeyboard();
}

// A paste under X, where the clipboard and the selection are the X server's:
// Ctrl+V pressed through the server and the middle button put the text in
// without its line breaks, tabs and other characters no key types.
TEST_F(FocusUnderX, APasteHoldsNoControlCharacter) {
  ui::pasteAsTyped();
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
  second.setText(QString());
  QGuiApplication::clipboard()->setText(QStringLiteral("An\nn\t"));
  ASSERT_TRUE(xtest::pressKey({.step = "Ctrl+V in the owner's box",
                               .at = &second,
                               .key = Qt::Key_V,
                               .modifiers = Qt::ControlModifier,
                               .effect = [&] { return second.Text() == QStringLiteral("Ann"); }}))
      << second.Text().toStdString();
  QGuiApplication::clipboard()->setText(QStringLiteral("\r\nLee\u2028"), QClipboard::Selection);
  QTest::mouseClick(&second, Qt::MiddleButton, {}, QPoint(second.width() - 4, second.height() / 2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.Text() == QStringLiteral("AnnLee"); }, kPatience))
      << second.Text().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
