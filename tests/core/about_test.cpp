// The about box: its version line, its link created through the setting
// store by class name (the program is not linked against the module), and
// the update launcher's password gate and program start.
#include "core/frm_about.h"
#include "core/frm_input.h"
#include "core/product_info.h"
#include "corewin_fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace corewin;
using desktop::Answer;

namespace {

class AboutTest : public CoreWindowTest {
 protected:
  void SetUp() override {
    CoreWindowTest::SetUp();
    registerNavlet();
  }

  // Scripts the password prompt: types `text` and presses OK, or Cancel when null.
  void answerPrompt(const std::optional<QString>& text) {
    desk.expectModal(QStringLiteral("frmInput"), [text](Form& f) {
      auto& input = static_cast<frmInput&>(f);
      if (text) {
        input.txtFields.setText(*text);
        QTest::mouseClick(&input.cmdOK, Qt::LeftButton);
      } else {
        QTest::mouseClick(&input.cmdCancel, Qt::LeftButton);
      }
    });
  }
};

}  // namespace

TEST_F(AboutTest, ShowsTheVersionAndAWorkingLinkMadeByClassName) {
  auto& about = forms::get<frmAbout>();
  about.Show();
  EXPECT_EQ(about.Caption(), " Tavorin");
  EXPECT_EQ(about.lblTitle.Caption(), "Tavorin");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version (0|[1-9]\\d*)\\.(0|[1-9]\\d*)\\.(0|[1-9]\\d*)$"))
                  .match(about.lblVersion.Caption())
                  .hasMatch())
      << about.lblVersion.Caption().toStdString();

  ASSERT_TRUE(about.HyperLink1);
  QWidget* link = about.HyperLink1;
  EXPECT_STREQ(link->metaObject()->className(), "navlet::HyperLink");
  EXPECT_EQ(link->parentWidget(), &about);
  EXPECT_TRUE(link->isVisible());
  EXPECT_EQ(link->property("Caption").toString(), product::kWebAddress);
  EXPECT_EQ(link->property("ForeColor").toUInt(), 0xFF0000u);
  EXPECT_EQ(link->property("HoverForeColor").toUInt(), 0xFF8080u);
  EXPECT_EQ(link->property("BackColor").toUInt(), 0xC0C0C0u);
  EXPECT_TRUE(link->property("UnderlineOnHover").toBool());
  EXPECT_TRUE(link->property("Font").value<QFont>().bold());

  // A click and Space on the focused link open the web site through the desktop.
  QTest::mouseClick(link, Qt::LeftButton);
  link->setFocus();
  QTest::keyClick(link, Qt::Key_Space);
  const auto opens = desk.calls(ScriptedDesktop::Kind::ShellOpen);
  ASSERT_EQ(opens.size(), 2u);
  for (const auto& call : opens) EXPECT_EQ(call.target, product::kWebAddress);

  // A shell that cannot open it shows nothing and the window stays.
  desk.setShellOpenResult(false);
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_TRUE(about.isVisible());
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());

  saveScreenshot(about, QStringLiteral("about"));

  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(forms::isLoaded<frmAbout>());
}

TEST_F(AboutTest, WithoutTheRegisteredModuleItSaysSoOnceAndOpensWithoutTheLink) {
  ASSERT_TRUE(machine::RegistryStore().removeKey(machine::RegRoot::ClassesRoot,
                                                 QStringLiteral("NavletProject.HyperLink")));
  desk.expectMessage(Answer::OK, QStringLiteral("NavletProject.HyperLink"));
  auto& about = forms::get<frmAbout>();
  about.Show();
  desk.verifyDone();
  EXPECT_FALSE(about.HyperLink1);
  EXPECT_TRUE(about.isVisible());
  QTest::mouseClick(&about.cmdOK, Qt::LeftButton);
  EXPECT_FALSE(forms::isLoaded<frmAbout>());
}

TEST_F(AboutTest, NeitherTheProgramNorItsTestsAreLinkedAgainstTheModule) {
#ifdef TAVORIN_PROGRAM_PATH
  const QString program = QStringLiteral(TAVORIN_PROGRAM_PATH);
#else
  const QString program = qEnvironmentVariable("TAVORIN_BUILD_DIR") + QStringLiteral("/app/tavorin");
#endif
  ASSERT_TRUE(QFileInfo::exists(program)) << "build the tavorin target first";
  for (const QString& binary : {QCoreApplication::applicationFilePath(), program}) {
    SCOPED_TRACE(binary.toStdString());
    const QString libraries = sharedLibrariesOf(binary);
    ASSERT_TRUE(libraries.contains(QStringLiteral("libQt6Widgets"))) << "ldd did not list the libraries";
    EXPECT_FALSE(libraries.contains(QStringLiteral("Navlet"), Qt::CaseInsensitive));
    EXPECT_FALSE(libraries.contains(QStringLiteral(".ocx")));
  }
}

TEST_F(AboutTest, TheUpdateLauncherChecksTheAdministratorsPasswordAndEndsOnlyWhenTheUpdateStarts) {
  struct Case {
    const char* what;
    std::optional<QString> typed;  // nothing: Cancel
    bool studentLoggedIn;
    bool programStarts;
    const char* message;  // part of the one message expected, or null
    int starts;           // attempts to start the update program
    bool ends;
  };
  const Case cases[] = {
      {"cancel", std::nullopt, false, true, nullptr, 0, false},
      {"empty OK", QString(), false, true, nullptr, 0, false},
      {"other letter case", QStringLiteral("TARSK"), false, true, "The password entered is incorrect!", 0, false},
      {"the student's own password", QStringLiteral("Pellwin"), true, true, "The password entered is incorrect!", 0,
       false},
      {"administrator, student logged in", QStringLiteral("tarsk"), true, true, nullptr, 1, true},
      {"administrator", QStringLiteral("tarsk"), false, true, nullptr, 1, true},
      {"no update program", QStringLiteral("tarsk"), false, false, "could not be started", 2, false},
  };
  db.addAccounts(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::resetForTests();
    forms::setLastFormHandler([this] { ++programEnded; });
    programEnded = 0;
    desk.clearCalls();
    openAccounts();
    if (c.studentLoggedIn) {
      ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), QStringLiteral("student1")));
      CurrentLogin = QStringLiteral("student1");
    }
    desk.setStartProgramResult(c.programStarts);
    auto& about = forms::get<frmAbout>();
    about.Show();
    answerPrompt(c.typed);
    if (c.message) desk.expectMessage(Answer::OK, QString::fromLatin1(c.message));
    QTest::mouseClick(&about.cmdAutoUpdate, Qt::LeftButton);
    desk.verifyDone();

    const auto modal = desk.calls(ScriptedDesktop::Kind::Modal);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].text, " Tavorin - Auto Update") << "the prompt keeps its own design texts";
    if (c.message) {
      const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].title, " Tavorin - Auto Update");
    }
    const auto starts = desk.calls(ScriptedDesktop::Kind::StartProgram);
    ASSERT_EQ(static_cast<int>(starts.size()), c.starts);
    const char* folders[] = {"C:\\Windows\\system32\\", "C:\\Winnt\\system32\\"};
    for (int i = 0; i < c.starts; ++i)
      EXPECT_EQ(starts[i].target, QString::fromLatin1(folders[i]) + "Tavorin Update\\tavorin-update");
    EXPECT_EQ(programEnded, c.ends ? 1 : 0);
    EXPECT_EQ(forms::loaded().empty(), c.ends);
  }
}

TEST_F(AboutTest, TheUpdateLauncherRefusesWhenTheAdministratorsPasswordCannotBeRead) {
  openAccounts();
  MainConnection->Close();
  auto& about = forms::get<frmAbout>();
  about.Show();
  answerPrompt(QStringLiteral("tarsk"));
  desk.expectMessage(Answer::OK, QStringLiteral("could not be read"));
  QTest::mouseClick(&about.cmdAutoUpdate, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::StartProgram).empty());
  EXPECT_EQ(programEnded, 0);
}
