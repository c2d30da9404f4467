#include "core/database_messages.h"

#include "data/error.h"
#include "ui/desktop.h"

#include <cstdio>

namespace messages {

const QString kDatabaseBusy =
    QStringLiteral("The database is busy: another computer is writing to it. Nothing was changed; try again.");

namespace {

const QString kNothingChanged = QStringLiteral("Nothing was changed.");

QString plainReason(data::ErrorKind kind) {
  using data::ErrorKind;
  switch (kind) {
    case ErrorKind::FileMissing: return QStringLiteral("The database file cannot be found.");
    case ErrorKind::NotADatabase:
    case ErrorKind::WrongKey: return QStringLiteral("The database file cannot be read.");
    case ErrorKind::ReadOnly: return QStringLiteral("The database can be read but not written to.");
    case ErrorKind::Closed: return QStringLiteral("The database is not open.");
    case ErrorKind::UniqueViolation: return QStringLiteral("Another account already has this login.");
    case ErrorKind::NoCurrentRow:
      return QStringLiteral("The account is no longer in the database (another computer may have deleted it).");
    case ErrorKind::Conversion:
    case ErrorKind::Range: return QStringLiteral("A value does not fit the field it belongs in.");
    default: return QStringLiteral("The database reported a fault.");
  }
}

}  // namespace

bool IsBusy(const std::exception& e) {
  const auto* d = dynamic_cast<const data::Error*>(&e);
  return d && d->kind() == data::ErrorKind::Busy;
}

QString PlainReason(const std::exception& e) {
  const auto* d = dynamic_cast<const data::Error*>(&e);
  const QByteArray detail = d ? d->message().toLocal8Bit() : QByteArray(e.what());
  std::fprintf(stderr, "Tavorin: %s\n", detail.constData());
  if (!d) return QStringLiteral("Something went wrong inside the program.");
  if (d->kind() == data::ErrorKind::Busy) return QStringLiteral("The database is busy: another computer is writing to it.");
  return plainReason(d->kind());
}

QString PlainFailure(const std::exception& e) {
  const QString reason = PlainReason(e);
  if (IsBusy(e)) return kDatabaseBusy;
  return reason + QLatin1Char(' ') + kNothingChanged;
}

QString StepFailed(const QString& step, const std::exception& e) {
  return step + QStringLiteral("\n\n") + PlainFailure(e);
}

void TellStepFailed(const QString& step, const std::exception& e, const QString& title) {
  desktop::services().messageBox(StepFailed(step, e), desktop::Buttons::OK, desktop::Icon::Exclamation, title);
}

}  // namespace messages
