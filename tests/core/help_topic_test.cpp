// The nine help pages: the Back/Next chain, closing the whole chain, File >
// Exit closing one page, the two links on every page created through the
// setting store by class name, and pictures whose text fits the page.
#include "core/frm_help_topic.h"
#include "core/help_content.h"
#include "core/product_info.h"
#include "corewin_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace corewin;

namespace {

QString pageName(int n) { return QString::fromLatin1(kHelpTopicWindows[n - 1]); }

frmHelpTopic& page(int n) { return *static_cast<frmHelpTopic*>(forms::get(pageName(n))); }

// The numbers of the loaded pages, and of the visible ones.
QList<int> loadedPages(bool visibleOnly = false) {
  QList<int> out;
  for (int n = 1; n <= kHelpTopicCount; ++n) {
    Form* f = forms::find(pageName(n));
    if (f && (!visibleOnly || f->isVisible())) out << n;
  }
  return out;
}

class HelpTopicTest : public CoreWindowTest {
 protected:
  void SetUp() override {
    CoreWindowTest::SetUp();
    registerNavlet();
  }
};

}  // namespace

TEST_F(HelpTopicTest, BackAndNextWalkTheChain) {
  struct Case {
    int from;
    bool next;  // false: "<< Back"
    QList<int> visible, loaded;
  };
  const Case cases[] = {
      {1, true, {2}, {1, 2}},  {5, true, {6}, {5, 6}}, {8, true, {9}, {8, 9}},
      {2, false, {1}, {1, 2}}, {9, false, {8}, {8, 9}}, {1, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("page %1 %2").arg(c.from).arg(c.next ? "Next" : "Back").toStdString());
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    frmHelpTopic& p = page(c.from);
    p.Show();
    QTest::mouseClick(c.next ? &p.cmdNext : &p.cmdBack, Qt::LeftButton);
    EXPECT_EQ(loadedPages(true), c.visible);
    EXPECT_EQ(loadedPages(), c.loaded);
  }
  for (int n = 1; n <= kHelpTopicCount; ++n) EXPECT_EQ(page(n).cmdNext.isEnabled(), n < 9) << "page " << n;
  EXPECT_TRUE(page(1).cmdBack.isEnabled());
  EXPECT_EQ(page(4).Caption(), " Tavorin - Help");
}

TEST_F(HelpTopicTest, TheCloseBoxClosesEveryPageAndFileExitOnlyItsOwn) {
  // Pages 2 and 7 loaded and hidden, page 5 on screen.
  page(2).Show();
  page(2).Hide();
  page(7).Show();
  page(7).Hide();
  page(5).Show();
  page(5).close();
  EXPECT_TRUE(loadedPages().isEmpty());

  // File > Exit on page 3 leaves page 2 hidden but loaded, as it was.
  page(2).Show();
  QTest::mouseClick(&page(2).cmdNext, Qt::LeftButton);
  frmHelpTopic* second = &page(2);
  page(3).mnuFileExit.Click();
  EXPECT_EQ(loadedPages(), QList<int>{2});
  page(2).Show();
  EXPECT_EQ(&page(2), second) << "shown again, not made afresh";
  EXPECT_EQ(loadedPages(true), QList<int>{2});
}

TEST_F(HelpTopicTest, EveryPageCarriesTwoWorkingLinksMadeByClassName) {
  for (int n = 1; n <= kHelpTopicCount; ++n) {
    SCOPED_TRACE(n);
    desk.clearCalls();
    frmHelpTopic& p = page(n);
    p.Show();
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(p.HyperLink1 && p.HyperLink2);
    const struct {
      QWidget* link;
      const char* caption;
      const char* target;
    } links[] = {{p.HyperLink1, product::kMakerName, product::kWebAddress},
                 {p.HyperLink2, product::kAdminGuideCaption, product::kAdminGuideAddress}};
    for (const auto& l : links) {
      EXPECT_STREQ(l.link->metaObject()->className(), "navlet::HyperLink");
      EXPECT_TRUE(l.link->isVisible());
      EXPECT_EQ(l.link->property("Caption").toString(), l.caption);
      EXPECT_EQ(l.link->property("HoverForeColor").toUInt(), 0xFF8080u);
      EXPECT_EQ(l.link->property("BackColor").toUInt(), 0xFFFFFFu);
      QTest::mouseClick(l.link, Qt::LeftButton);
      EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::ShellOpen).back().target, l.target);
      // Gaining the focus puts the link back in its normal blue.
      l.link->setProperty("ForeColor", 0x80u);
      p.cmdBack.setFocus(Qt::TabFocusReason);
      l.link->setFocus(Qt::TabFocusReason);
      EXPECT_EQ(l.link->property("ForeColor").toUInt(), 0xFF0000u);
    }
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::ShellOpen).size(), 2u);
    p.Hide();
  }
  // A shell that cannot open the address leaves the page as it is, with no message.
  desk.setShellOpenResult(false);
  QTest::mouseClick(page(1).HyperLink2, Qt::LeftButton);
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_TRUE(forms::isLoaded(pageName(1)));
}

TEST_F(HelpTopicTest, EachPicturesTextFitsThePage) {
  for (int n = 1; n <= kHelpTopicCount; ++n) {
    SCOPED_TRACE(n);
    frmHelpTopic& p = page(n);
    EXPECT_FALSE(helpTopic(n).steps.isEmpty());
    QImage image(p.Image1.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    const int bottom = paintHelpPicture(painter, image.rect(), n);
    painter.end();
    EXPECT_LT(bottom, image.height()) << "the text runs off the picture";
    p.Show();
    saveScreenshot(p, QStringLiteral("help_topic_%1").arg(n));
    p.Hide();
  }
}

// The picture holds the page's whole instruction; assistive tools read it as
// text: named by the page's title, described by every line the picture
// shows, in its order (the page line, the title, the numbered steps, the tip).
TEST_F(HelpTopicTest, ThePicturesTextIsReadByAssistiveTools) {
  for (int n = 1; n <= kHelpTopicCount; ++n) {
    SCOPED_TRACE(n);
    frmHelpTopic& p = page(n);
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&p.Image1);
    ASSERT_TRUE(picture);
    const HelpTopic& topic = helpTopic(n);
    EXPECT_EQ(picture->text(QAccessible::Name), topic.title);
    QStringList expected = {QStringLiteral("Tavorin Help - page %1 of 9").arg(n), topic.title};
    for (int i = 0; i < topic.steps.size(); ++i) expected << QStringLiteral("%1. ").arg(i + 1) + topic.steps[i];
    expected << QStringLiteral("Tip: ") + topic.tip;
    EXPECT_EQ(picture->text(QAccessible::Description).split(QLatin1Char('\n')), expected);
  }
}
