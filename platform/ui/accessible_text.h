#pragma once
// Text as assistive tools read it: the character, word, sentence, line or
// paragraph at, before and after an offset, worked out here for every offset
// (the end of the text and an empty text included), so that no request from
// a screen reader reaches the toolkit's own boundary search, which never
// returns for a word at the end of a text.
//
// Header only, with nothing but Qt behind it: the link module (linklabel/),
// which never links the program, reads its caption through the same code.
#include <QAccessible>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace accessibletext {

// Where the items of `type` start in `text`, in order: 0 first (an empty
// text has none). An item runs to the next start or to the end of the text;
// a word takes the spaces after it, a line its line break.
inline std::vector<int> itemStarts(const QString& text, QAccessible::TextBoundaryType type) {
  const int n = static_cast<int>(text.size());
  std::vector<int> starts;
  if (n == 0) return starts;
  starts.push_back(0);
  auto fromFinder = [&](QTextBoundaryFinder::BoundaryType kind, bool wordStartsOnly) {
    QTextBoundaryFinder finder(kind, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < n; p = finder.toNextBoundary()) {
      if (wordStartsOnly && !(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) continue;
      starts.push_back(static_cast<int>(p));
    }
  };
  switch (type) {
    case QAccessible::CharBoundary: fromFinder(QTextBoundaryFinder::Grapheme, false); break;
    case QAccessible::WordBoundary: fromFinder(QTextBoundaryFinder::Word, true); break;
    case QAccessible::SentenceBoundary: fromFinder(QTextBoundaryFinder::Sentence, false); break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      for (int i = 0; i + 1 < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) starts.push_back(i + 1);
      }
      break;
    case QAccessible::NoBoundary: break;
  }
  return starts;
}

enum class Side { Before, At, After };

// The item before, at or after `offset` (-1 is the end of the text), with its
// start and end. Past the end or before the start: an empty text at -1, -1.
// At the end of the text a character is empty there, and any longer item is
// the last one, as a caret after the last word stands in that word. Where
// there is no item before (or after), an empty text at the start (or the end).
inline QString item(const QString& text, int offset, QAccessible::TextBoundaryType type, Side side, int* startOffset,
                    int* endOffset) {
  const int n = static_cast<int>(text.size());
  if (offset == -1) offset = n;
  if (offset < 0 || offset > n) {
    *startOffset = *endOffset = -1;
    return QString();
  }
  const std::vector<int> starts = itemStarts(text, type);
  const int count = static_cast<int>(starts.size());
  // The item holding the offset; at the end of the text a character is the
  // (empty) item after the last one.
  int k = count;
  if (offset < n || type != QAccessible::CharBoundary)
    k = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), std::min(offset, n - 1)) - starts.begin()) - 1;
  if (side == Side::Before) --k;
  if (side == Side::After) ++k;
  if (count == 0 || k < 0 || k >= count) {
    *startOffset = *endOffset = (k < 0 ? 0 : n);
    return QString();
  }
  *startOffset = starts[k];
  *endOffset = k + 1 < count ? starts[k + 1] : n;
  return text.mid(*startOffset, *endOffset - *startOffset);
}

// The characters from `start` to `end` (-1: the end), clamped to the text.
inline QString slice(const QString& text, int start, int end) {
  const int n = static_cast<int>(text.size());
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, n);
  return start < end ? text.mid(start, end - start) : QString();
}

// Where character `offset` of `text`, drawn on one line with `metrics` and
// `align` inside `area` (screen coordinates, vertically centred), stands:
// within the area; an empty rectangle past the text's end.
inline QRect characterInLine(const QString& text, int offset, const QFontMetrics& metrics, const QRect& area,
                             Qt::Alignment align) {
  if (offset < 0 || offset >= text.size() || area.isEmpty()) return QRect();
  const int width = metrics.horizontalAdvance(text);
  int left = area.left();
  if (align & Qt::AlignRight) left = area.right() + 1 - width;
  else if (align & Qt::AlignHCenter) left = area.left() + (area.width() - width) / 2;
  const int x = left + metrics.horizontalAdvance(text.left(offset));
  const int h = std::min(metrics.height(), area.height());
  const QRect ch(x, area.top() + (area.height() - h) / 2, std::max(1, metrics.horizontalAdvance(text.mid(offset, 1))), h);
  return ch.intersected(area).isEmpty() ? QRect(std::clamp(x, area.left(), area.right()), ch.top(), 1, h) : ch.intersected(area);
}

// The offset of the character of such a line at `point`: the nearest one
// along the line; -1 when the point lies outside the area.
inline int offsetInLine(const QString& text, const QPoint& point, const QFontMetrics& metrics, const QRect& area,
                        Qt::Alignment align) {
  if (!area.contains(point) || text.isEmpty()) return -1;
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i)
    if (point.x() <= characterInLine(text, i, metrics, area, align).right()) return i;
  return n - 1;
}

// A text that is read and never edited (a label, a link, a list item, a page
// of a report): everything a text interface answers, worked out from
// content(). It has no caret and no selection.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  virtual QString content() const = 0;

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override { return slice(content(), startOffset, endOffset); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    return item(content(), offset == -2 ? 0 : offset, type, Side::Before, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    return item(content(), offset == -2 ? 0 : offset, type, Side::After, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return item(content(), offset == -2 ? 0 : offset, type, Side::At, startOffset, endOffset);
  }
  int characterCount() const override { return static_cast<int>(content().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // One run of plain text over the whole content.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }
};

}  // namespace accessibletext
