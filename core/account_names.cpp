#include "core/account_names.h"

#include "data/logins.h"

#include <utility>

AccountNames NamesAsStored(const data::Value& first, const data::Value& last) {
  return {first.isNull() ? QStringLiteral("administrator") : first.toText(), last.isNull() ? QString() : last.toText()};
}

QString TypedName(const QString& typed) {
  // The code point that starts at `i` (forward) or ends before `i` (backward),
  // and how many UTF-16 units it takes; a broken half stands for itself.
  const auto at = [&typed](qsizetype i, bool backward) -> std::pair<char32_t, int> {
    const QChar c = typed.at(backward ? i - 1 : i);
    if (!backward && c.isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate())
      return {QChar::surrogateToUcs4(c, typed.at(i + 1)), 2};
    if (backward && c.isLowSurrogate() && i >= 2 && typed.at(i - 2).isHighSurrogate())
      return {QChar::surrogateToUcs4(typed.at(i - 2), c), 2};
    return {c.unicode(), 1};
  };
  qsizetype begin = 0, end = typed.size();
  while (begin < end) {
    const auto [code, width] = at(begin, false);
    if (!data::ShowsNothing(code)) break;
    begin += width;
  }
  while (end > begin) {
    const auto [code, width] = at(end, true);
    if (!data::ShowsNothing(code)) break;
    end -= width;
  }
  return typed.mid(begin, end - begin);
}
