#pragma once
// The answer check's record, shared by every instrument window that asks
// questions (English, fine-rule, metric and architect's windows alike).
#include "core/globals.h"

#include <QString>

#include <functional>

// One answer check's record: names from CurrentLogin's account, one StudentData row,
// the account's Correct or Wrong raised by one in the database, the window's tally raised
// and shown through showTally(0 = correct label, 1 = wrong label, text). The row names
// TestNumber only during a predefined test on an English ruler window. Returns false when
// nothing could be stored (no measurement in AnswerMeasurementText, a closed database, an
// empty counter, a refused statement); a clear message was then shown through the desktop
// services.
//
// The account is CurrentLogin's as stored now (CurrentAccountNow): one that another
// computer renamed or deleted since the student logged in is no longer the student's, and
// no answer goes to an account that took over its login. The student is told so once and
// `loginGone` runs then (the window asks for the login again).
//
// The row and the counter change are one transaction and the counter is raised by
// the database itself, so copies of the program sharing one database lose no count.
// When nothing could be stored the window's tally is left as it was, so the tally
// never counts an answer the database does not hold.
bool RecordAnswer(bool correct, TallyWindow window,
                  const std::function<void(int index, const QString& caption)>& showTally,
                  const std::function<void()>& loginGone = {});

// Restarts a window's counts: both of its tallies back to 0 and "0" shown in both
// labels (window activation, "&End", the end of a test's time limit).
void RestartTally(TallyWindow window, const std::function<void(int index, const QString& caption)>& showTally);
