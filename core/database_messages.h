#pragma once
// What a teacher reads when a step on the database fails: plain words, one
// message per step, never the statement, the file's path or the database's
// own wording (that detail goes to the standard error stream). A database
// held by another computer is told as busy, never as anything else.
#include <QString>

#include <exception>

namespace messages {

// "The database is busy: another computer is writing to it. Nothing was changed; try again."
extern const QString kDatabaseBusy;

// True when the failure is another computer holding the database.
bool IsBusy(const std::exception& e);

// The failure in plain words (what went wrong, nothing of the step); writes
// the detail to the standard error stream.
QString PlainReason(const std::exception& e);

// The failure in plain words, ending with what became of the step; writes
// the detail to the standard error stream. Busy: kDatabaseBusy.
QString PlainFailure(const std::exception& e);

// `step` (what could not be done, as a sentence) with PlainFailure below it.
QString StepFailed(const QString& step, const std::exception& e);

// StepFailed as an exclamation message box titled `title`.
void TellStepFailed(const QString& step, const std::exception& e, const QString& title = QStringLiteral(" Tavorin"));

}  // namespace messages
