#pragma once
// How a failed comparison shows the Qt and database values it compared.
// GoogleTest prints a type it does not know as its bytes ("2-byte object
// <31-00>" for the QChar '1'): these print them as Qt's own debug output
// does, texts quoted with their control characters escaped ("a\nb"), and a
// database value with its kind (Null, True, 1, 1.5, "1", #2026-12-11#).
// Every test program gets them: the test main's target includes this header
// in each of its sources.
#include "data/value.h"

#include <QByteArray>
#include <QChar>
#include <QDebug>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>
#include <string>

namespace test_printing {
template <typename T>
std::string debugText(const T& value) {
  QString text;
  QDebug(&text).nospace() << value;
  return text.toStdString();
}
}  // namespace test_printing

inline void PrintTo(QChar c, std::ostream* os) { *os << test_printing::debugText(c); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << test_printing::debugText(s); }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << test_printing::debugText(l); }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << test_printing::debugText(b); }
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << test_printing::debugText(v); }

namespace data {
inline void PrintTo(const Value& v, std::ostream* os) {
  switch (v.type()) {
    case Value::Type::Null: *os << "Null"; return;
    case Value::Type::Text: *os << test_printing::debugText(v.toText()); return;
    case Value::Type::Date:
      *os << '#'
          << (v.hasTime() ? v.toDateTime().toString(Qt::ISODate) : v.toDate().toString(Qt::ISODate)).toStdString()
          << '#';
      return;
    case Value::Type::Boolean:
    case Value::Type::Integer:
    case Value::Type::Double: *os << v.toText().toStdString(); return;
  }
}
}  // namespace data
