#pragma once
// A window's timer: fires Elapsed() every Interval milliseconds while Enabled.
// An interval of 0 never fires. Setting Interval while enabled, or enabling a
// disabled timer, starts the count afresh. Hiding the window does not stop
// it; unloading the window does.
#include "scheduler.h"

#include <QObject>

class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent = nullptr, int intervalMs = 0, bool enabled = false);
  ~Timer() override;

  int Interval() const { return interval_; }
  void setInterval(int ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // Called by the scheduler when the timer is due.
  void fire();

 signals:
  void Elapsed();

 private:
  void rearm();
  int interval_ = 0;
  bool enabled_ = false;
};
