#pragma once
// The conversions the windows use, with the program's rules.
#include "data/value.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace data {

// 16-bit whole number: rounded half to even ("2.5" -> 2, 3.5 -> 4), a text is
// read as a number, True is -1. Range error beyond -32768..32767; Conversion
// error for Null or a text that is no number.
std::int16_t CInt(const Value& v);
// The same for 32 bits.
std::int32_t CLng(const Value& v);
// Shortest text of a number at 7 (Single) or 15 (Double) significant digits,
// without trailing zeros: "0.5", "-1.25", "100", "1E+16", "1.5E-05".
QString StrSingle(float f);
QString StrDouble(double d);
// First letter of every word upper case, the rest lower case: "jOHN smith" -> "John Smith".
// A word starts the text or follows a blank, tab, carriage return, line feed,
// vertical tab, form feed or NUL; nothing else separates words.
QString ProperCase(const QString& s);
// The machine's short date, with a four-digit year ("12/11/2026" under month/day/year).
QString ShortDate(const QDate& d);
// The short date's format, its year always written with four digits ("M/d/yyyy").
QString ShortDateFormat();
// Reads a short date (or an ISO date); an invalid date when the text is none.
QDate ParseDate(const QString& text);

}  // namespace data
