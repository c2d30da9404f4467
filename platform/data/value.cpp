#include "data/value.h"

#include "data/convert.h"
#include "data/error.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace data {

namespace {

// A number read from a text the way the program reads one: blanks around it
// allowed, a point as decimal separator, an exponent allowed.
bool parseNumber(const QString& text, double& out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  out = QLocale::c().toDouble(t, &ok);
  if (!ok) {
    // "1.", ".5" and "+3" are numbers as well
    out = t.toDouble(&ok);
  }
  return ok && std::isfinite(out);
}

}  // namespace

Value Value::fromVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Value();
  switch (v.typeId()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Value(static_cast<long long>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: return Value(v.toString());
  }
}

QString Value::toText() const {
  switch (type_) {
    case Type::Null: return QString();
    case Type::Boolean: return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer: return QString::number(i_);
    case Type::Double: return single_ ? StrSingle(static_cast<float>(d_)) : StrDouble(d_);
    case Type::Text: return s_;
    case Type::Date:
      if (dateOnly_ || dt_.time() == QTime(0, 0)) return ShortDate(dt_.date());
      return ShortDate(dt_.date()) + QLatin1Char(' ') + QLocale::c().toString(dt_.time(), QStringLiteral("h:mm:ss AP"));
  }
  return QString();
}

bool Value::toBool() const {
  switch (type_) {
    case Type::Null: return false;
    case Type::Boolean:
    case Type::Integer: return i_ != 0;
    case Type::Double: return d_ != 0;
    case Type::Text: {
      const QString t = s_.trimmed();
      if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
      if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
      double d = 0;
      if (parseNumber(t, d)) return d != 0;
      throw Error(ErrorKind::Conversion, QStringLiteral("The text \"%1\" is not a yes/no value.").arg(s_));
    }
    case Type::Date: return true;
  }
  return false;
}

double Value::toDouble() const {
  switch (type_) {
    case Type::Null: return 0;
    case Type::Boolean: return i_ ? -1.0 : 0.0;
    case Type::Integer: return static_cast<double>(i_);
    case Type::Double: return d_;
    case Type::Text: {
      double d = 0;
      if (parseNumber(s_, d)) return d;
      throw Error(ErrorKind::Conversion, QStringLiteral("The text \"%1\" is not a number.").arg(s_));
    }
    case Type::Date:
      // days since 30 December 1899, the time of day as the fraction
      return static_cast<double>(QDate(1899, 12, 30).daysTo(dt_.date())) + dt_.time().msecsSinceStartOfDay() / 86400000.0;
  }
  return 0;
}

std::int64_t Value::toInt64() const {
  if (type_ == Type::Integer) return i_;
  if (type_ == Type::Boolean) return i_ ? -1 : 0;
  const double r = std::nearbyint(toDouble());  // the default rounding mode: half to even
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
    throw Error(ErrorKind::Range, QStringLiteral("The number %1 is too large.").arg(toText()));
  return static_cast<std::int64_t>(r);
}

QDate Value::toDate() const { return toDateTime().date(); }

QDateTime Value::toDateTime() const {
  switch (type_) {
    case Type::Date: return dt_;
    case Type::Text: {
      const QString t = s_.trimmed();
      QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
      if (dt.isValid()) return dt;
      dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (dt.isValid()) return dt;
      const QDate d = ParseDate(t);
      if (d.isValid()) return d.startOfDay();
      throw Error(ErrorKind::Conversion, QStringLiteral("The text \"%1\" is not a date.").arg(s_));
    }
    case Type::Null: return QDateTime();
    default:
      throw Error(ErrorKind::Conversion, QStringLiteral("The value %1 is not a date.").arg(toText()));
  }
}

QVariant Value::toVariant() const {
  switch (type_) {
    case Type::Null: return QVariant();
    case Type::Boolean: return QVariant(i_ != 0);
    case Type::Integer: return QVariant(static_cast<qlonglong>(i_));
    case Type::Double: return QVariant(d_);
    case Type::Text: return QVariant(s_);
    case Type::Date: return dateOnly_ ? QVariant(dt_.date()) : QVariant(dt_);
  }
  return QVariant();
}

bool Value::operator==(const Value& o) const {
  if (isNull() || o.isNull()) return isNull() && o.isNull();
  return (*this <=> o) == std::partial_ordering::equivalent;
}

std::partial_ordering Value::operator<=>(const Value& o) const {
  if (isNull() || o.isNull()) return std::partial_ordering::unordered;
  if (type_ == Type::Text && o.type_ == Type::Text) {
    const int c = QString::compare(s_, o.s_, Qt::CaseSensitive);
    return c < 0 ? std::partial_ordering::less : c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent;
  }
  if (type_ == Type::Date && o.type_ == Type::Date) return dt_.toMSecsSinceEpoch() <=> o.dt_.toMSecsSinceEpoch();
  // a number against a number, or against a text that holds one
  double a = 0, b = 0;
  if (type_ == Type::Text) {
    if (!parseNumber(s_, a)) return std::partial_ordering::unordered;
  } else if (type_ == Type::Integer && o.type_ == Type::Integer) {
    return i_ <=> o.i_;
  } else {
    a = toDouble();
  }
  if (o.type_ == Type::Text) {
    if (!parseNumber(o.s_, b)) return std::partial_ordering::unordered;
  } else {
    b = o.toDouble();
  }
  return a <=> b;
}

Params::Params(const QVariantList& values) {
  values_.reserve(values.size());
  for (const QVariant& v : values) values_.push_back(Value::fromVariant(v));
}

}  // namespace data
