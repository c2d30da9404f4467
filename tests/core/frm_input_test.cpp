// The administrator-password prompt: OK hands back the typed text, every
// other way of closing it hands back "".
#include "core_fixture.h"

#include "core/frm_input.h"

#include <QTest>

namespace {

enum class Close { OK, Cancel, CloseBox, Enter, Escape };

// Shows the prompt modally and, inside it, types `typed` and closes it.
void runPrompt(ScriptedDesktop& desk, const QString& typed, Close how) {
  desk.expectModal(QStringLiteral("frmInput"), [&](Form& f) {
    auto& p = static_cast<frmInput&>(f);
    EXPECT_EQ(p.txtFields.Text(), QString());  // every showing starts empty
    QTest::keyClicks(&p.txtFields, typed);
    switch (how) {
      case Close::OK: QTest::mouseClick(&p.cmdOK, Qt::LeftButton); break;
      case Close::Cancel: QTest::mouseClick(&p.cmdCancel, Qt::LeftButton); break;
      case Close::CloseBox: p.close(); break;
      case Close::Enter: QTest::keyClick(&p.txtFields, Qt::Key_Return); break;
      case Close::Escape: QTest::keyClick(&p.txtFields, Qt::Key_Escape); break;
    }
  });
  auto& prompt = forms::get<frmInput>();
  prompt.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  prompt.ShowModal();
}

}  // namespace

TEST_F(CoreTest, ThePromptHandsBackTheTypedTextOnlyAfterOK) {
  struct Case {
    const char* what;
    QString typed;
    Close how;
    QString expected;
  };
  const Case cases[] = {
      {"OK", QStringLiteral("tarsk"), Close::OK, QStringLiteral("tarsk")},
      {"Enter presses OK", QStringLiteral("Tarsk"), Close::Enter, QStringLiteral("Tarsk")},
      {"OK with an empty box", QString(), Close::OK, QString()},
      {"Cancel", QStringLiteral("tarsk"), Close::Cancel, QString()},
      {"Esc presses Cancel", QStringLiteral("tarsk"), Close::Escape, QString()},
      {"close box", QStringLiteral("tarsk"), Close::CloseBox, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputDialogText = QStringLiteral("left from an earlier entry");
    runPrompt(desk, c.typed, c.how);
    desk.verifyDone();
    EXPECT_EQ(InputDialogText, c.expected);
    EXPECT_FALSE(forms::isLoaded<frmInput>());
  }
}

TEST_F(CoreTest, EveryShowingStartsFromTheDesign) {
  auto& first = forms::get<frmInput>();
  first.setCaption(QStringLiteral(" Tavorin - Administrator Password"));
  first.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  first.txtFields.setText(QStringLiteral("secret"));
  first.Unload();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto& p = forms::get<frmInput>();
  EXPECT_EQ(p.Caption(), QStringLiteral(" Tavorin - Auto Update"));
  EXPECT_EQ(p.lblCaption.Caption(),
            QStringLiteral("Auto Updates can only be done by Administrators!  Enter the administrator password to begin."));
  EXPECT_EQ(p.txtFields.Text(), QString());
  EXPECT_EQ(p.txtFields.echoMode(), QLineEdit::Password);
  EXPECT_EQ(p.cmdOK.Caption(), QStringLiteral("&OK"));
  EXPECT_EQ(p.cmdCancel.Caption(), QStringLiteral("&Cancel"));
}
