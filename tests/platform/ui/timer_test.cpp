// Timers on the virtual clock: order, re-arming from handlers, interval 0,
// restarting on Interval / Enabled changes, and moving between schedulers.
#include "ui/timer.h"

#include <QCoreApplication>
#include <QTimer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Fired {
  QStringList log;
  VirtualScheduler* clock = nullptr;
  void watch(Timer& t, const QString& name) {
    QObject::connect(&t, &Timer::Elapsed, &t, [this, name] { log << QString("%1@%2").arg(name).arg(clock->now()); });
  }
};

TEST(TimerTest, FiresRepeatedlyInTimeOrderWithTiesInArmingOrder) {
  VirtualScheduler clock;
  Fired f{{}, &clock};
  Timer a(nullptr, 300, true), b(nullptr, 200, true), c(nullptr, 300, true);
  f.watch(a, "a");
  f.watch(b, "b");
  f.watch(c, "c");
  clock.advance(599);
  EXPECT_EQ(f.log, (QStringList{"b@200", "a@300", "c@300", "b@400"}));
  EXPECT_EQ(clock.now(), 599);
  clock.advance(1);
  EXPECT_EQ(f.log.mid(4), (QStringList{"a@600", "c@600", "b@600"}));
}

TEST(TimerTest, HandlersReArmAndEnableDuringTheAdvance) {
  VirtualScheduler clock;
  Fired f{{}, &clock};
  // The practice pattern: Timer1 draws (1 ms), a wrong answer starts Timer2
  // (3000 ms), Timer2 disables itself and starts Timer1 with 4000 ms.
  Timer t1, t2;
  f.watch(t1, "t1");
  f.watch(t2, "t2");
  QObject::connect(&t1, &Timer::Elapsed, [&] {
    t1.setEnabled(false);
    if (f.log.size() == 1) {
      t2.setInterval(3000);
      t2.setEnabled(true);
    }
  });
  QObject::connect(&t2, &Timer::Elapsed, [&] {
    t2.setEnabled(false);
    t1.setInterval(4000);
    t1.setEnabled(true);
  });
  t1.setInterval(1);
  t1.setEnabled(true);
  clock.advance(10000);
  EXPECT_EQ(f.log, (QStringList{"t1@1", "t2@3001", "t1@7001"}));
  EXPECT_FALSE(clock.isArmed(t1));
  EXPECT_FALSE(clock.isArmed(t2));
}

TEST(TimerTest, IntervalZeroNeverFiresAndDisabledTimersStayQuiet) {
  VirtualScheduler clock;
  Fired f{{}, &clock};
  Timer zero(nullptr, 0, true), off(nullptr, 100, false);
  f.watch(zero, "zero");
  f.watch(off, "off");
  clock.advance(100000);
  EXPECT_TRUE(f.log.isEmpty());
  EXPECT_FALSE(clock.isArmed(zero));
  zero.setInterval(50);  // enabled all along: now it runs
  clock.advance(50);
  EXPECT_EQ(f.log, QStringList{"zero@100050"});
  zero.setInterval(0);
  clock.advance(1000);
  EXPECT_EQ(f.log.size(), 1);
}

TEST(TimerTest, SettingIntervalRestartsTheCountButReEnablingDoesNot) {
  VirtualScheduler clock;
  Timer t(nullptr, 3000, true);
  clock.advance(2000);
  t.setEnabled(true);  // already running: the count goes on
  EXPECT_EQ(clock.dueIn(t), 1000);
  t.setInterval(3000);  // same value, counted afresh
  EXPECT_EQ(clock.dueIn(t), 3000);
  t.setEnabled(false);
  t.setEnabled(true);
  EXPECT_EQ(clock.dueIn(t), 3000);
}

TEST(TimerTest, DestroyedTimerIsForgotten) {
  VirtualScheduler clock;
  int fired = 0;
  {
    Timer t(nullptr, 10, true);
    QObject::connect(&t, &Timer::Elapsed, [&] { ++fired; });
  }
  clock.advance(100);
  EXPECT_EQ(fired, 0);
}

// On the real scheduler a handler may stop its own timer and start it again
// from inside the timeout that runs it.
TEST(TimerTest, AHandlerStopsAndRestartsItsOwnRealTimer) {
  Timer t(nullptr, 1, true);
  int fired = 0;
  QObject::connect(&t, &Timer::Elapsed, [&] {
    ++fired;
    t.setEnabled(false);  // the 1 ms "first question" pattern
    if (fired == 1) t.setEnabled(true);
  });
  auto running = [&] {
    for (QTimer* q : t.findChildren<QTimer*>())
      if (q->isActive()) return q;
    return static_cast<QTimer*>(nullptr);
  };
  QTimer* first = running();
  ASSERT_NE(first, nullptr);
  QMetaObject::invokeMethod(first, "timeout", Qt::DirectConnection);  // as if it had run out
  EXPECT_EQ(fired, 1);
  QTimer* second = running();
  ASSERT_NE(second, nullptr);  // armed afresh
  QMetaObject::invokeMethod(second, "timeout", Qt::DirectConnection);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(running(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(t.findChildren<QTimer*>().isEmpty());  // the stopped ones are gone
  t.fire();  // a late call of a stopped timer does nothing
  EXPECT_EQ(fired, 2);
}

TEST(TimerTest, RunningTimersMoveWithTheScheduler) {
  Timer t(nullptr, 50, true);  // armed on the real scheduler
  int fired = 0;
  QObject::connect(&t, &Timer::Elapsed, [&] { ++fired; });
  {
    VirtualScheduler clock;
    EXPECT_TRUE(clock.isArmed(t));
    clock.advance(100);
    EXPECT_EQ(fired, 2);
  }
  // Back on the real scheduler, which runs it on a QTimer of its own (the
  // one it had before is gone once deferred deletes have run).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(t.findChildren<QTimer*>().size(), 1);
  auto* qt = t.findChild<QTimer*>();
  ASSERT_NE(qt, nullptr);
  EXPECT_TRUE(qt->isActive());
  EXPECT_EQ(qt->interval(), 50);
  EXPECT_EQ(qt->timerType(), Qt::PreciseTimer);  // a minute of a timed test is a minute
}

}  // namespace
