// The tutorials window: twenty link-styled entries made through the setting
// store by class name, in their frames; a click on one does nothing.
#include "core/frm_tutorials.h"
#include "corewin_fixture.h"

#include <QApplication>
#include <QTest>

using namespace corewin;

namespace {

class TutorialsTest : public CoreWindowTest {
 protected:
  void SetUp() override {
    CoreWindowTest::SetUp();
    registerNavlet();
  }
};

}  // namespace

TEST_F(TutorialsTest, ListsTwentyLinkStyledEntriesInTheirFramesAndTheyDoNothing) {
  struct Entry {
    int index;
    const char* caption;
    const char* frame;
  };
  const Entry entries[] = {
      {0, "English Ruler - Level 1", "English Ruler"},
      {1, "English Ruler - Level 2", "English Ruler"},
      {2, "English Ruler - Level 3", "English Ruler"},
      {3, "English Ruler - Level 4", "English Ruler"},
      {4, "Metric Ruler - Level 1", "Metric Ruler"},
      {5, "Metric Ruler - Level 2", "Metric Ruler"},
      {6, "Metric Ruler - Level 3", "Metric Ruler"},
      {7, "Architectural Scale - 1/8 inch", "Architectural Scale"},
      {8, "Architectural Scale - 1/4 inch", "Architectural Scale"},
      {9, "Architectural Scale - 1/2 inch", "Architectural Scale"},
      {10, "Architectural Scale - 1 inch", "Architectural Scale"},
      {11, "Architectural Scale - 3/8 inch", "Architectural Scale"},
      {12, "Architectural Scale - 3/4 inch", "Architectural Scale"},
      {13, "Architectural Scale - 1 1/2 inch", "Architectural Scale"},
      {14, "Architectural Scale - 3 inch", "Architectural Scale"},
      {15, "Architectural Scale - 3/32 inch", "Architectural Scale"},
      {16, "Architectural Scale - 3/16 inch", "Architectural Scale"},
      {17, "English Ruler - 32nd Inch", "English Ruler"},
      {18, "English Ruler - 64th Inch", "English Ruler"},
      {19, "English - 1 Inch", "Micrometer"},
  };
  auto& w = forms::get<frmTutorials>();
  w.Show();
  QApplication::setActiveWindow(&w);
  EXPECT_EQ(w.Caption(), " Tavorin - Tutorials");
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.index);
    QWidget* link = w.HyperLink[static_cast<size_t>(e.index)];
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->metaObject()->className(), "navlet::HyperLink");
    EXPECT_EQ(link->property("Caption").toString(), e.caption);
    EXPECT_EQ(link->property("ForeColor").toUInt(), 0xC00000u);
    EXPECT_EQ(link->property("HoverForeColor").toUInt(), 0x80u);
    auto* frame = qobject_cast<Frame*>(link->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Caption(), e.frame);
    EXPECT_TRUE(link->isVisible());
    EXPECT_TRUE(frame->rect().contains(link->geometry())) << "the entry stands inside its frame";
    QTest::mouseClick(link, Qt::LeftButton);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
  }
  EXPECT_TRUE(desk.calls().empty()) << "an entry opens nothing and says nothing";
  saveScreenshot(w, QStringLiteral("tutorials"));

  QTest::mouseClick(&w.cmdExit, Qt::LeftButton);
  EXPECT_FALSE(forms::isLoaded<frmTutorials>());
  forms::get<frmTutorials>().Show();
  forms::get<frmTutorials>().mnuFileExit.Click();
  EXPECT_FALSE(forms::isLoaded<frmTutorials>());
}
