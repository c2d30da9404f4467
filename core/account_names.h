#pragma once
// The names an answer carries and a report shows: those of a login's account;
// and what a typed name is.
#include "data/value.h"

#include <QString>

struct AccountNames {
  QString first;
  QString last;
};

// As stored: a Null first name (the administrator's row has none) reads
// "administrator", a Null last name "".
AccountNames NamesAsStored(const data::Value& first, const data::Value& last);

// A first or last name as typed into the Teacher Corner or the wizard: without
// the blanks and the characters that show nothing (a zero-width space, a format
// mark, a no-break space) at either end, so a name that shows nothing at all is
// empty. What stands between visible characters stays as typed: a name is free
// text, and some names need a joiner or a non-joiner between their letters.
QString TypedName(const QString& typed);
