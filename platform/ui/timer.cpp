#include "timer.h"

#include <QTimer>

#include <algorithm>
#include <set>

namespace {

std::set<Timer*>& runningTimers() {
  static std::set<Timer*> s;
  return s;
}

QtScheduler& defaultScheduler() {
  static QtScheduler s;
  return s;
}

Scheduler*& current() {
  static Scheduler* s = nullptr;
  return s;
}

}  // namespace

// ---- Timer -------------------------------------------------------------------

Timer::Timer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), interval_(std::max(0, intervalMs)), enabled_(enabled) {
  rearm();
}

Timer::~Timer() {
  if (runningTimers().erase(this)) timers::scheduler().stop(*this);
}

void Timer::setInterval(int ms) {
  interval_ = std::max(0, ms);
  if (enabled_) rearm();
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  rearm();
}

void Timer::fire() {
  if (enabled_ && interval_ > 0) emit Elapsed();
}

void Timer::rearm() {
  Scheduler& s = timers::scheduler();
  if (enabled_ && interval_ > 0) {
    runningTimers().insert(this);
    s.start(*this, interval_);
  } else if (runningTimers().erase(this)) {
    s.stop(*this);
  }
}

// ---- QtScheduler -------------------------------------------------------------

void QtScheduler::start(Timer& timer, int intervalMs) {
  QTimer*& qt = timers_[&timer];
  if (!qt) {
    qt = new QTimer(&timer);
    // A coarse timer may run up to 5% late or early: a test minute would not be a minute.
    qt->setTimerType(Qt::PreciseTimer);
    QObject::connect(qt, &QTimer::timeout, &timer, &Timer::fire);
  }
  qt->start(intervalMs);
}

void QtScheduler::stop(Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  QTimer* qt = it->second;
  timers_.erase(it);
  qt->stop();
  qt->disconnect(&timer);
  // A handler that disables its own timer runs inside that QTimer's timeout:
  // it is deleted once the timeout has returned.
  qt->deleteLater();
}

// ---- VirtualScheduler --------------------------------------------------------

VirtualScheduler::VirtualScheduler() { previous_ = timers::install(this); }

VirtualScheduler::~VirtualScheduler() {
  if (&timers::scheduler() == this) timers::install(previous_);
}

void VirtualScheduler::start(Timer& timer, int intervalMs) {
  armed_[&timer] = Arming{now_ + intervalMs, intervalMs, seq_++};
}

void VirtualScheduler::stop(Timer& timer) { armed_.erase(&timer); }

void VirtualScheduler::advance(qint64 ms) {
  const qint64 end = now_ + std::max<qint64>(0, ms);
  for (;;) {
    auto next = armed_.end();
    for (auto it = armed_.begin(); it != armed_.end(); ++it) {
      if (it->second.due > end) continue;
      if (next == armed_.end() || it->second.due < next->second.due ||
          (it->second.due == next->second.due && it->second.seq < next->second.seq))
        next = it;
    }
    if (next == armed_.end()) break;
    now_ = next->second.due;
    // Re-arm before firing, so the handler may stop or re-arm it in turn.
    next->second.due += next->second.interval;
    next->second.seq = seq_++;
    Timer* t = const_cast<Timer*>(next->first);
    t->fire();
  }
  now_ = end;
}

bool VirtualScheduler::isArmed(const Timer& timer) const { return armed_.count(&timer) != 0; }

qint64 VirtualScheduler::dueIn(const Timer& timer) const {
  auto it = armed_.find(&timer);
  return it == armed_.end() ? -1 : it->second.due - now_;
}

// ---- timers ------------------------------------------------------------------

namespace timers {

Scheduler& scheduler() { return current() ? *current() : defaultScheduler(); }

Scheduler* install(Scheduler* s) {
  Scheduler* previous = current();
  Scheduler& from = scheduler();
  Scheduler& to = s ? *s : defaultScheduler();
  current() = s;
  if (&from != &to) {
    for (Timer* t : runningTimers()) {
      from.stop(*t);
      to.start(*t, t->Interval());
    }
  }
  return previous;
}

}  // namespace timers
