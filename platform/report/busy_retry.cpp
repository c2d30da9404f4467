#include "busy_retry.h"

#include "data/connection.h"

namespace report {

BusyRetry::BusyRetry(QObject* parent) : QObject(parent) {
  connect(&timer_, &Timer::Elapsed, this, [this] {
    waitedMs_ += retryMs;
    tryOnce();
  });
}

void BusyRetry::start(Attempt attempt, Done done) {
  stop();
  attempt_ = std::move(attempt);
  done_ = std::move(done);
  waitedMs_ = 0;
  tryOnce();
}

void BusyRetry::stop() {
  timer_.setEnabled(false);
  attempt_ = nullptr;
  done_ = nullptr;
}

void BusyRetry::tryOnce() {
  RowsRead read;
  {
    // A busy database is waited out here, between tries, not in the read.
    const data::WithoutBusyWait atOnce;
    read = attempt_();
  }
  if (read == RowsRead::Busy && waitedMs_ < data::Connection::busyTimeout()) {
    if (!timer_.Enabled()) timer_.setEnabled(true);
    return;
  }
  // `done` may start another wait, or end this object's window.
  const Done done = std::move(done_);
  stop();
  done(read);
}

}  // namespace report
