#include "data/convert.h"

#include "data/error.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace data {

namespace {

double wholeNumber(const Value& v, double low, double high, const char* typeName) {
  if (v.isNull())
    throw Error(ErrorKind::Conversion, QStringLiteral("Invalid use of Null: Null cannot become a %1.").arg(QLatin1String(typeName)));
  if (v.type() == Value::Type::Date)
    throw Error(ErrorKind::Conversion, QStringLiteral("The date %1 cannot become a %2.").arg(v.toText(), QLatin1String(typeName)));
  double d = 0;
  try {
    d = v.toDouble();
  } catch (const Error&) {
    throw Error(ErrorKind::Conversion,
                QStringLiteral("Type mismatch: \"%1\" is not a number.").arg(v.toText()));
  }
  const double r = std::nearbyint(d);  // round half to even (the default rounding mode)
  if (!(r >= low && r <= high))
    throw Error(ErrorKind::Range, QStringLiteral("Overflow: %1 does not fit a %2 (%3 to %4).")
                                      .arg(v.toText(), QLatin1String(typeName))
                                      .arg(low, 0, 'f', 0)
                                      .arg(high, 0, 'f', 0));
  return r;
}

QString shortest(double v, int digits) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
  if (v == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);  // "-1.25000000000000e+00"
  const char* p = buf;
  QString sign;
  if (*p == '-') {
    sign = QStringLiteral("-");
    ++p;
  }
  QString mantissa;
  while (*p && *p != 'e') {
    if (*p != '.') mantissa += QLatin1Char(*p);
    ++p;
  }
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (mantissa.size() > 1 && mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);

  if (exponent < -4 || exponent >= digits) {
    QString out = sign + mantissa.left(1);
    if (mantissa.size() > 1) out += QLatin1Char('.') + mantissa.mid(1);
    out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    return out;
  }
  if (exponent < 0) return sign + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + mantissa;
  if (mantissa.size() <= exponent + 1) return sign + mantissa + QString(exponent + 1 - mantissa.size(), QLatin1Char('0'));
  return sign + mantissa.left(exponent + 1) + QLatin1Char('.') + mantissa.mid(exponent + 1);
}

}  // namespace

std::int16_t CInt(const Value& v) {
  return static_cast<std::int16_t>(wholeNumber(v, -32768.0, 32767.0, "16-bit integer"));
}

std::int32_t CLng(const Value& v) {
  return static_cast<std::int32_t>(wholeNumber(v, -2147483648.0, 2147483647.0, "32-bit integer"));
}

QString StrSingle(float f) { return shortest(static_cast<double>(f), 7); }

QString StrDouble(double d) { return shortest(d, 15); }

QString ProperCase(const QString& s) {
  // Exactly these start a word; other white space (a no-break space, say) does not.
  auto separates = [](QChar c) {
    switch (c.unicode()) {
      case u' ': case u'\t': case u'\r': case u'\n': case u'\v': case u'\f': case u'\0': return true;
      default: return false;
    }
  };
  QString out;
  out.reserve(s.size());
  bool wordStart = true;
  for (QChar c : s) {
    if (separates(c)) {
      out += c;
      wordStart = true;
    } else if (wordStart) {
      out += c.toUpper();
      wordStart = false;
    } else {
      out += c.toLower();
    }
  }
  return out;
}

QString ShortDateFormat() {
  QString f = QLocale().dateFormat(QLocale::ShortFormat);
  if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return f;
}

QString ShortDate(const QDate& d) {
  if (!d.isValid()) return QString();
  return QLocale().toString(d, ShortDateFormat());
}

QDate ParseDate(const QString& text) {
  const QString t = text.trimmed();
  QDate d = QLocale().toDate(t, ShortDateFormat());
  if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
  if (!d.isValid()) d = QLocale().toDate(t, QLocale::ShortFormat);
  return d;
}

}  // namespace data
