// A check while another computer holds the database: the person is told in
// plain words, nothing is stored or tallied, the window keeps painting while
// the check waits, and "&Check Measurement" works again once the database is free.
#include "home_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

const QString kBusyMessage = QStringLiteral(
    "The database is busy: another computer is writing to it. Your answer was not recorded; press "
    "\"Check Measurement\" again.");

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class BusyDatabaseTest : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    before_ = data::Connection::busyTimeout();
    data::Connection::setBusyTimeout(0);  // give up at the first wait: no test waits in real time
  }
  void TearDown() override {
    data::Connection::setBusyTimeout(before_);
    HomeFixture::TearDown();
  }

 private:
  int before_ = 0;
};

TEST_F(BusyDatabaseTest, ACheckWhileAnotherComputerWritesIsRefusedInPlainWordsAndCanBeRepeated) {
  struct Case {
    const char* what;
    const char* lock;
  };
  const Case cases[] = {
      {"another computer writing", "Begin Immediate"},
      {"another computer saving its changes", "Begin Exclusive"},
  };
  startRun();
  clock.advance(1);
  frmEnglishRulerLevel4& w = home();
  moveTo(TargetMeasurementIndex);
  QCoreApplication::processEvents();  // the window on screen, as a person sees it
  ASSERT_TRUE(w.windowHandle() && w.windowHandle()->isExposed());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data::Connection other;
    other.Open(TestDb::localConnectionString());
    other.Execute(QString::fromLatin1(c.lock));

    PaintCounter counter;
    w.installEventFilter(&counter);
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, kBusyMessage);
    click(w.cmdCheckMeasurement);
    w.removeEventFilter(&counter);
    desk.verifyDone();

    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kBusyMessage);
    EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
    EXPECT_GE(counter.paints, 1) << "the window repaints while the check waits";
    other.Execute(QStringLiteral("Rollback"));
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64(0), qint64(0)));
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
    EXPECT_NE(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  }

  // The database free again: the same answer is checked and stored once.
  desk.clearCalls();
  click(w.cmdCheckMeasurement);
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  EXPECT_EQ(answers().size(), 1u);
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64(1), qint64(0)));
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
}

}  // namespace
