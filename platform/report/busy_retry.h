#pragma once
// Something read from a database that another computer may hold busy, read
// as a page turn of the viewer reads: tried at once without the busy wait
// and, while it finds the database busy, tried again every retryMs on the
// window's timers (the window painting and answering between tries), until
// it gets another answer or the database's busy time has passed. Then
// `done` gets the last answer: Busy only when the wait used up the busy time.
#include "report.h"

#include "ui/timer.h"

#include <QObject>

#include <functional>

namespace report {

class BusyRetry : public QObject {
 public:
  using Attempt = std::function<RowsRead()>;
  using Done = std::function<void(RowsRead)>;

  static constexpr int retryMs = 200;

  // `parent` is the window whose timers pace the tries: unloading it ends a wait.
  explicit BusyRetry(QObject* parent);

  // Tries at once; `done` is called within, or later from the timer. A wait
  // under way is dropped first (its `done` never called).
  void start(Attempt attempt, Done done);
  // Drops the wait under way, if any.
  void stop();
  bool waiting() const { return timer_.Enabled(); }

 private:
  void tryOnce();

  Timer timer_{this, retryMs};
  int waitedMs_ = 0;
  Attempt attempt_;
  Done done_;
};

}  // namespace report
