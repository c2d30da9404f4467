#pragma once
// What drives the timers of the windows: QtScheduler (real time) in the
// program, VirtualScheduler (a clock that moves only when told) in tests.
#include <QtGlobal>

#include <map>

class Timer;
class QTimer;

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  // Arms `timer` to fire every `intervalMs` from now, replacing any earlier arming.
  virtual void start(Timer& timer, int intervalMs) = 0;
  virtual void stop(Timer& timer) = 0;
};

class QtScheduler : public Scheduler {
 public:
  void start(Timer& timer, int intervalMs) override;
  void stop(Timer& timer) override;

 private:
  std::map<Timer*, QTimer*> timers_;
};

// Installs itself on construction and restores the previous scheduler on
// destruction. Time starts at 0 ms.
class VirtualScheduler : public Scheduler {
 public:
  VirtualScheduler();
  ~VirtualScheduler() override;
  VirtualScheduler(const VirtualScheduler&) = delete;
  VirtualScheduler& operator=(const VirtualScheduler&) = delete;

  void start(Timer& timer, int intervalMs) override;
  void stop(Timer& timer) override;

  qint64 now() const { return now_; }
  // Moves the clock forward by `ms`, firing every timer that falls due on the
  // way in time order (equal times: in the order they were armed), including
  // timers armed, re-armed or enabled by the handlers during the advance.
  void advance(qint64 ms);
  bool isArmed(const Timer& timer) const;
  // Milliseconds until `timer` next fires; -1 when it is not armed.
  qint64 dueIn(const Timer& timer) const;

 private:
  struct Arming {
    qint64 due;
    int interval;
    quint64 seq;
  };
  std::map<const Timer*, Arming> armed_;
  qint64 now_ = 0;
  quint64 seq_ = 0;
  Scheduler* previous_ = nullptr;
};

namespace timers {
// The scheduler in force: a QtScheduler until another is installed.
Scheduler& scheduler();
// Installs `s` (not owned), moving every running timer onto it; nullptr
// restores the QtScheduler. Returns the previous one.
Scheduler* install(Scheduler* s);
}  // namespace timers
