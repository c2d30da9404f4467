#pragma once
// Helpers of the Tavorin module tests: a question label that records what it
// is told, and an independent reader of target texts.
#include "rulers/practice/question_label.h"

#include <QRegularExpression>
#include <QString>

#include <numeric>
#include <optional>
#include <ostream>
#include <vector>

struct RecordingLabel : QuestionLabel {
  struct Call {
    bool color;  // true: setForeColor, false: setCaption
    std::uint32_t bgr;
    QString caption;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  void setForeColor(std::uint32_t bgr) override { calls.push_back({true, bgr, {}}); }
  void setCaption(const QString& caption) override { calls.push_back({false, 0, caption}); }
  static Call color(std::uint32_t bgr) { return {true, bgr, {}}; }
  static Call caption(const QString& text) { return {false, 0, text}; }
};

// Binds a recording label for the lifetime of a test.
struct BoundLabel {
  TargetWindow window;
  RecordingLabel label;
  explicit BoundLabel(TargetWindow w) : window(w) { BindQuestionLabel(window, &label); }
  ~BoundLabel() { UnbindQuestionLabel(window, &label); }
};

// An exact value n/d, reduced.
struct Rational {
  long long n = 0;
  long long d = 1;
  bool operator==(const Rational& o) const { return n * o.d == o.n * d; }
};

// The value a target text names: "2 3/4 ", "11/16", "0.1875 ", "6 ",
// "14.7 cm " (the unit is dropped). nullopt when the text has no such form.
inline std::optional<Rational> parseTarget(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral(R"(^(?:(\d+) )?(\d+)/(\d+)( ?)$|^(\d+)(?:\.(\d+))?( (?:mm|cm|dm|m))?( ?)$)"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  Rational r;
  if (!m.captured(3).isEmpty()) {
    const long long whole = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    r.d = m.captured(3).toLongLong();
    r.n = whole * r.d + m.captured(2).toLongLong();
  } else {
    const QString digits = m.captured(6);
    r.d = 1;
    for (int i = 0; i < digits.size(); ++i) r.d *= 10;
    r.n = m.captured(5).toLongLong() * r.d + (digits.isEmpty() ? 0 : digits.toLongLong());
  }
  const long long g = std::gcd(r.n, r.d);
  r.n /= g;
  r.d /= g;
  return r;
}

// The denominator as written ("6/8" -> 8, "1 3/4" -> 4), 0 for other forms.
inline long long writtenDenominator(const QString& text) {
  static const QRegularExpression frac(QStringLiteral(R"((\d+)/(\d+) ?$)"));
  const auto m = frac.match(text);
  return m.hasMatch() ? m.captured(2).toLongLong() : 0;
}
