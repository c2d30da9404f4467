#pragma once
// One field value as the program sees it: Null, a yes/no, a whole number, a
// floating-point number, a text or a date. Comparisons follow the program's
// rules: True is -1 when compared with a number, so a number column holding 1
// is not equal to True; texts compare exactly (letter case counts).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace data {

class Value {
 public:
  enum class Type { Null, Boolean, Integer, Double, Text, Date };

  Value() = default;  // Null
  Value(bool b) : type_(Type::Boolean), i_(b ? 1 : 0) {}
  Value(int i) : type_(Type::Integer), i_(i) {}
  Value(long i) : type_(Type::Integer), i_(i) {}
  Value(long long i) : type_(Type::Integer), i_(i) {}
  Value(unsigned i) : type_(Type::Integer), i_(i) {}
  Value(unsigned long i) : type_(Type::Integer), i_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long long i) : type_(Type::Integer), i_(static_cast<std::int64_t>(i)) {}
  Value(double d) : type_(Type::Double), d_(d) {}
  // A Single: a Double that reads as text at 7 significant digits (StrSingle).
  Value(float f) : type_(Type::Double), d_(static_cast<double>(f)), single_(true) {}
  Value(const QString& s) : type_(Type::Text), s_(s) {}
  Value(const char* s) : type_(Type::Text), s_(QString::fromUtf8(s)) {}
  Value(QDate d) : type_(d.isValid() ? Type::Date : Type::Null), dt_(d.startOfDay()), dateOnly_(true) {}
  Value(const QDateTime& dt) : type_(dt.isValid() ? Type::Date : Type::Null), dt_(dt) {}

  static Value null() { return Value(); }
  static Value fromVariant(const QVariant& v);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNumeric() const { return type_ == Type::Boolean || type_ == Type::Integer || type_ == Type::Double; }
  bool hasTime() const { return type_ == Type::Date && !dateOnly_; }

  // Null reads as "", False/True as "False"/"True", numbers in their shortest
  // form ("0.5", "1E+16"), dates as the short date (with the time when it has one).
  QString toText() const;
  // Null and 0 are False; any other number True; "True"/"False" or a number as text.
  // Anything else throws a Conversion error.
  bool toBool() const;
  // Null is 0; True is -1; a text must hold a number (Conversion error otherwise).
  double toDouble() const;
  // As toDouble, rounded half to even, 64-bit (Range error outside).
  std::int64_t toInt64() const;
  // Dates as they are; a text in ISO form ("2026-12-11") or the short-date form.
  QDate toDate() const;
  QDateTime toDateTime() const;
  QVariant toVariant() const;

  // Equality as the program tests it; Null equals only Null.
  bool operator==(const Value& o) const;
  // Numbers (Boolean as -1/0) numerically, texts exactly, dates in time order;
  // Null and values of kinds that do not compare are unordered.
  std::partial_ordering operator<=>(const Value& o) const;

 private:
  Type type_ = Type::Null;
  std::int64_t i_ = 0;
  double d_ = 0;
  QString s_;
  QDateTime dt_;
  bool dateOnly_ = false;
  bool single_ = false;
};

// Parameters of a statement, bound by position to its "?" marks.
class Params {
 public:
  Params() = default;
  Params(std::initializer_list<Value> values) : values_(values) {}
  Params(std::vector<Value> values) : values_(std::move(values)) {}
  Params(const QVariantList& values);

  const std::vector<Value>& values() const { return values_; }
  std::size_t size() const { return values_.size(); }

 private:
  std::vector<Value> values_;
};

}  // namespace data
