// Creating controls by their registered class name: the link label of the
// Navlet module, its stored values, its events, the container's focus event,
// and what a window gets when the class is missing.
#include "hosting/control_host.h"
#include "hosting/control_server.h"
#include "machine/registry.h"
#include "scripted_desktop.h"
#include "temp_root.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <utility>

using hosting::ControlHost;
using machine::RegRoot;

namespace {

const QString kClass = QStringLiteral("NavletProject.HyperLink");
const QString kClassId = QStringLiteral("{E071AA4E-F65B-11D5-B104-C6FB27004029}");

// Registers the built module in the current install root, as navlet-regsvr does.
void registerModule() {
  void* m = dlopen(NAVLET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(m, nullptr) << dlerror();
  auto reg = reinterpret_cast<hosting::DllRegisterServerFn>(dlsym(m, "DllRegisterServer"));
  ASSERT_NE(reg, nullptr);
  ASSERT_EQ(reg(), hosting::kOk);
}

QVariantMap helpLink(const QString& caption) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(12);
  font.setBold(true);
  return {{"Caption", caption},      {"Target", ""},          {"AutoSize", true},     {"LinkAvailable", true},
          {"Font", font},            {"BackColor", 0xFFFFFF}, {"ForeColor", 0xFF0000}, {"HoverForeColor", 0xFF8080},
          {"UseHoverForeColor", true}, {"UnderlineOnHover", true}};
}

class ControlHostTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root_.isValid()); }
  TempRoot root_;
  ScriptedDesktop desk_;
  QWidget window_;
};

}  // namespace

TEST_F(ControlHostTest, CreatesTheRegisteredControlWithItsStoredValues) {
  registerModule();
  ControlHost host;
  QWidget* link = host.create(kClass, &window_, "HyperLink1", helpLink("Tavorin Admin Guide"));
  ASSERT_NE(link, nullptr) << host.lastError().toStdString();
  EXPECT_TRUE(host.lastError().isEmpty());
  EXPECT_EQ(link->parentWidget(), &window_);
  EXPECT_EQ(link->objectName(), "HyperLink1");
  EXPECT_EQ(link->property("Caption").toString(), "Tavorin Admin Guide");
  EXPECT_EQ(link->property("ForeColor").toUInt(), 0xFF0000u);
  EXPECT_EQ(link->property("HoverForeColor").toUInt(), 0xFF8080u);
  EXPECT_EQ(link->property("BackColor").toUInt(), 0xFFFFFFu);
  EXPECT_TRUE(link->property("Font").value<QFont>().bold());

  // A value the window does not store takes the control's default: the caption is its name.
  QWidget* bare = host.create(kClass, &window_, "HyperLink2", {{"ForeColor", 0xC00000}});
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->property("Caption").toString(), "HyperLink2");
  EXPECT_EQ(bare->property("HoverForeColor").toUInt(), 0xFF0000u);

  window_.show();
  EXPECT_TRUE(link->isVisible());
  EXPECT_GT(link->width(), 0);
  // Run time changes go through the properties by name, as the help pages set ForeColor.
  EXPECT_TRUE(link->setProperty("ForeColor", 0xFF));
  EXPECT_EQ(link->property("ForeColor").toUInt(), 0xFFu);
  EXPECT_TRUE(desk_.calls().empty());
}

TEST_F(ControlHostTest, ForwardsTheControlsEventsWithTheirArguments) {
  registerModule();
  ControlHost host;
  QWidget* link = host.create(kClass, &window_, "HyperLink1", helpLink("Tavorin Admin Guide"));
  ASSERT_NE(link, nullptr);
  window_.show();

  int clicks = 0;
  QList<QVariantList> rights, keys;
  ASSERT_TRUE(ControlHost::on(link, "Click", [&](const QVariantList& args) {
    EXPECT_TRUE(args.isEmpty());
    ++clicks;
  }));
  ASSERT_TRUE(ControlHost::on(link, "RightClick", [&](const QVariantList& args) { rights << args; }));
  ASSERT_TRUE(ControlHost::on(link, "KeyPress", [&](const QVariantList& args) { keys << args; }));
  EXPECT_FALSE(ControlHost::on(link, "DblClick", [](const QVariantList&) {}));

  QTest::mouseClick(link, Qt::LeftButton);
  QTest::mouseClick(link, Qt::RightButton, Qt::ShiftModifier);
  QTest::keyClick(link, Qt::Key_Space);
  EXPECT_EQ(clicks, 2) << "the left click and Space";
  ASSERT_EQ(rights.size(), 1);
  EXPECT_EQ(rights[0], QVariantList{1});
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys[0], QVariantList{32});
}

TEST_F(ControlHostTest, ForwardsTheContainersFocusEvent) {
  registerModule();
  ControlHost host;
  QWidget* first = host.create(kClass, &window_, "HyperLink1", helpLink("Maker"));
  QWidget* second = host.create(kClass, &window_, "HyperLink2", helpLink("Tavorin Admin Guide"));
  ASSERT_TRUE(first && second);
  QStringList focused;
  for (QWidget* link : {first, second}) {
    ASSERT_TRUE(ControlHost::on(link, "GotFocus", [&focused, link](const QVariantList& args) {
      EXPECT_TRUE(args.isEmpty());
      focused << link->objectName();
      link->setProperty("ForeColor", 0xFF0000);  // what the help pages do
    }));
  }
  first->setProperty("ForeColor", 0xFF8080);
  window_.show();
  QApplication::setActiveWindow(&window_);
  first->setFocus(Qt::TabFocusReason);
  second->setFocus(Qt::TabFocusReason);
  first->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(focused, (QStringList{"HyperLink1", "HyperLink2", "HyperLink1"}));
  EXPECT_EQ(first->property("ForeColor").toUInt(), 0xFF0000u);
}

TEST_F(ControlHostTest, AClickHandlerMayCloseTheWindowThatHoldsTheControl) {
  // The window, its control and the forwarding go away inside the handler.
  registerModule();
  const std::pair<const char*, std::function<void(QWidget*)>> cases[] = {
      {"Space", [](QWidget* link) { QTest::keyClick(link, Qt::Key_Space); }},
      {"left button", [](QWidget* link) { QTest::mouseClick(link, Qt::LeftButton); }}};
  for (const auto& [what, click] : cases) {
    SCOPED_TRACE(what);
    auto window = std::make_unique<QWidget>();
    ControlHost host;
    QWidget* link = host.create(kClass, window.get(), "HyperLink1", helpLink("Close"));
    ASSERT_NE(link, nullptr);
    int calls = 0;
    ASSERT_TRUE(ControlHost::on(link, "Click", [&](const QVariantList&) {
      ++calls;
      window.reset();
    }));
    window->show();
    click(link);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(window, nullptr);
  }
}

TEST_F(ControlHostTest, AnUnavailableClassGivesOneMessagePerRunAndNoControls) {
  QFile text(root_.path() + "/text.ocx");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a module");
  text.close();

  struct Case {
    const char* what;
    QString classId, path;  // what the store holds; empty: nothing
    const char* messagePart;
  } cases[] = {
      {"not registered", "", "", "is not registered"},
      {"module gone", kClassId, root_.path() + "/gone/Navlet.ocx", "cannot be loaded"},
      {"not a module", kClassId, text.fileName(), "cannot be loaded"},
      {"class not served", "{00000000-0000-0000-0000-00000000BEEF}", NAVLET_MODULE_PATH, "is not served"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    machine::RegistryStore store;
    ASSERT_TRUE(store.removeKey(RegRoot::ClassesRoot, kClass));
    if (!c.classId.isEmpty()) {
      ASSERT_TRUE(store.write(RegRoot::ClassesRoot, kClass + "\\CLSID", "", c.classId));
      ASSERT_TRUE(store.write(RegRoot::ClassesRoot, "CLSID\\" + c.classId + "\\InprocServer32", "", c.path));
    }
    desk_.clearCalls();
    ControlHost::forgetReported();  // a new program run
    desk_.expectMessage(desktop::Answer::OK, c.messagePart);

    // The tutorials window: twenty links, then the nine help pages with two
    // links each: one message in the run.
    ControlHost host;
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(host.create(kClass, &window_, QStringLiteral("HyperLink(%1)").arg(i), helpLink("x")), nullptr);
    EXPECT_TRUE(host.lastError().contains(c.messagePart)) << host.lastError().toStdString();
    for (int page = 0; page < 9; ++page) {
      ControlHost pageHost;
      for (const char* name : {"HyperLink1", "HyperLink2"})
        EXPECT_EQ(pageHost.create(kClass, &window_, QString::fromLatin1(name), helpLink("x")), nullptr);
      EXPECT_TRUE(pageHost.lastError().contains(c.messagePart));
    }
    desk_.verifyDone();
    const auto messages = desk_.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(kClass));
    EXPECT_EQ(messages[0].icon, desktop::Icon::Exclamation);
    EXPECT_TRUE(window_.findChildren<QWidget*>().isEmpty());
  }
}

TEST(ControlHostLinking, AProgramThatHostsControlsDoesNotLinkTheModule) {
  // This test program creates links through the host, as the program does;
  // nothing it loads at start, directly or through another library, is the module.
  QProcess ldd;
  ldd.start("ldd", {QFileInfo("/proc/self/exe").canonicalFilePath()});
  ASSERT_TRUE(ldd.waitForFinished(30000));
  ASSERT_EQ(ldd.exitCode(), 0);
  const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  ASSERT_TRUE(libraries.contains("libQt6Widgets")) << "ldd output as expected";
  EXPECT_FALSE(libraries.contains("Navlet", Qt::CaseInsensitive));
  EXPECT_FALSE(libraries.contains(".ocx"));
}
