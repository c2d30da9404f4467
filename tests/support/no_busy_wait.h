#pragma once
// While one lives, a statement that finds another connection's lock gives up
// at once instead of waiting the busy timeout: no test waits in real time.
#include "data/connection.h"

class NoBusyWait {
 public:
  NoBusyWait() : before_(data::Connection::busyTimeout()) { data::Connection::setBusyTimeout(0); }
  ~NoBusyWait() { data::Connection::setBusyTimeout(before_); }
  NoBusyWait(const NoBusyWait&) = delete;
  NoBusyWait& operator=(const NoBusyWait&) = delete;

 private:
  int before_;
};
