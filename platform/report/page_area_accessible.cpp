#include "page_area_accessible.h"

#include "report.h"
#include "viewer.h"

#include "ui/accessible.h"
#include "ui/accessible_control.h"
#include "ui/accessible_text.h"
#include "ui/geometry.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

namespace {

// The page as it is read, with where each part of the reading is printed:
// a line per printed line, a cell per printed text, in twips from the
// paper's corner. Offsets are into `text`; a cell's end and a line's end
// exclude the tab or line break after them.
struct ReadCell {
  int start = 0, end = 0;
  PrintedText printed;
  int unprinted = 0;  // read but not printed: the column's heading before a row's text
  int skipped = 0;    // printed but not read: the blanks before the text
};
struct ReadLine {
  int start = 0, end = 0;
  QRectF box;  // the cells' boxes together
  std::vector<ReadCell> cells;
};
struct PageLayout {
  QString text;
  std::vector<ReadLine> lines;
};

PageLayout layOutReading(std::vector<PrintedText> texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.box.top() < b.box.top(); });
  // Texts whose tops lie within a few points stand on one printed line.
  constexpr double kSameLine = 80;  // twips
  PageLayout out;
  for (std::size_t i = 0; i < texts.size();) {
    std::size_t end = i + 1;
    while (end < texts.size() && texts[end].box.top() - texts[i].box.top() < kSameLine) ++end;
    std::vector<PrintedText> printed(texts.begin() + static_cast<std::ptrdiff_t>(i), texts.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
    std::stable_sort(printed.begin(), printed.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    // Which column a row's text stands in ("Correct" or "Wrong") is part of
    // what it says: it is read with the column's heading, and a field that
    // prints nothing under no heading keeps its cell.
    struct Cell {
      QString read;
      int unprinted = 0, skipped = 0;
      const PrintedText* printed = nullptr;
    };
    std::vector<Cell> cells;
    bool anyText = false;
    for (const PrintedText& t : printed) {
      const QString text = t.text.trimmed();
      if (text.isEmpty() && (!t.field || !t.heading.isEmpty())) continue;
      anyText = anyText || !text.isEmpty();
      const QString heading = t.heading.isEmpty() || text.isEmpty() ? QString() : t.heading + QStringLiteral(": ");
      cells.push_back({.read = heading + text,
                       .unprinted = static_cast<int>(heading.size()),
                       .skipped = text.isEmpty() ? 0 : static_cast<int>(t.text.indexOf(text)),
                       .printed = &t});
    }
    if (!anyText) continue;
    if (!out.lines.empty()) out.text += QLatin1Char('\n');
    ReadLine line;
    line.start = static_cast<int>(out.text.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out.text += QLatin1Char('\t');
      const int start = static_cast<int>(out.text.size());
      out.text += cells[c].read;
      line.cells.push_back({.start = start,
                            .end = static_cast<int>(out.text.size()),
                            .printed = *cells[c].printed,
                            .unprinted = cells[c].unprinted,
                            .skipped = cells[c].skipped});
      const QRectF& box = cells[c].printed->box;
      line.box = line.box.isNull() ? box : line.box.united(box);
    }
    line.end = static_cast<int>(out.text.size());
    out.lines.push_back(std::move(line));
  }
  return out;
}

// Where the characters of a printed text are painted (twips): the left edge
// of each and the right edge of the last, laid out in its box as drawText
// lays them, and clipped to the box as the painting is.
std::vector<double> paintedEdges(const PrintedText& t) {
  const QFontMetricsF metrics(t.font);
  const double width = metrics.horizontalAdvance(t.text);
  double left = t.box.left();
  if (t.flags & Qt::AlignRight) left = t.box.right() - width;
  else if (t.flags & Qt::AlignHCenter) left = t.box.center().x() - width / 2;
  std::vector<double> edges;
  for (qsizetype i = 0; i <= t.text.size(); ++i)
    edges.push_back(std::clamp(left + metrics.horizontalAdvance(t.text.left(i)), t.box.left(), t.box.right()));
  return edges;
}

// Where the characters read from a cell are painted (twips): those printed
// over their glyphs; the heading read before a row's text, which is not
// printed, where the text begins, with no width.
std::vector<QRectF> paintedBoxes(const ReadCell& c) {
  const std::vector<double> edges = paintedEdges(c.printed);
  const QRectF& box = c.printed.box;
  std::vector<QRectF> out;
  const auto at = [&](int printedIndex) {
    return edges[static_cast<std::size_t>(std::clamp(printedIndex, 0, static_cast<int>(edges.size()) - 1))];
  };
  for (int i = 0; i < c.end - c.start; ++i) {
    if (i < c.unprinted) {
      out.emplace_back(at(c.skipped), box.top(), 0, box.height());
      continue;
    }
    const int printed = c.skipped + i - c.unprinted;
    out.emplace_back(at(printed), box.top(), at(printed + 1) - at(printed), box.height());
  }
  return out;
}

// The cell's text as painted, from its first character to its last (twips).
QRectF paintedSpan(const ReadCell& c) {
  const std::vector<QRectF> boxes = paintedBoxes(c);
  if (boxes.empty()) return QRectF(c.printed.box.left(), c.printed.box.top(), 0, c.printed.box.height());
  return QRectF(QPointF(boxes.front().left(), boxes.front().top()), QPointF(boxes.back().right(), boxes.back().bottom()));
}

// Where offset `offset` of `line` is painted (twips): a cell's characters
// over their glyphs; a tab between the texts it parts, a line break after
// the last one.
QRectF printedAt(const ReadLine& line, int offset) {
  const ReadCell* before = nullptr;
  for (const ReadCell& c : line.cells) {
    if (offset < c.start) {
      const double left = before ? paintedSpan(*before).right() : line.box.left();
      return QRectF(left, line.box.top(), std::max(0.0, paintedSpan(c).left() - left), line.box.height());
    }
    if (offset < c.end) return paintedBoxes(c)[static_cast<std::size_t>(offset - c.start)];
    before = &c;
  }
  const double right = before ? paintedSpan(*before).right() : line.box.right();
  return QRectF(right, line.box.top(), 0, line.box.height());
}

// The offset painted at `p` (twips) in `line`, which holds p's height: the
// character under it, the tab between two texts, the line's first or last
// character beside it.
int offsetPrintedAt(const ReadLine& line, const QPointF& p) {
  const ReadCell* before = nullptr;
  for (const ReadCell& c : line.cells) {
    if (c.end == c.start) continue;
    const std::vector<QRectF> boxes = paintedBoxes(c);
    const QRectF span = paintedSpan(c);
    if (p.x() < span.left()) return before ? before->end : c.start;
    if (p.x() < span.right()) {
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].width() > 0 && p.x() < boxes[i].right()) return c.start + static_cast<int>(i);
      return c.end - 1;
    }
    before = &c;
  }
  return before ? before->end - 1 : line.start;
}

// The caret of the page area: where a screen reader reads from. Up and Down
// move it to the start of the line above or below (the page scrolled to
// show it); a turned page puts it at the page's start.
class PageCaret : public QObject {
 public:
  PageCaret(QScrollArea& area, ReportViewer& viewer) : QObject(&area), area_(&area), viewer_(&viewer) {
    area.installEventFilter(this);
    connect(&viewer, &ReportViewer::pageChanged, this, [this] { offset_ = 0; });
  }

  // The page as the area paints it: from the same read of its rows.
  PageLayout layout() const { return viewer_ ? layOutReading(viewer_->pageTexts()) : PageLayout(); }
  int offset() const { return std::clamp(offset_, 0, static_cast<int>(layout().text.size())); }
  void moveTo(int offset) {
    const PageLayout l = layout();
    offset_ = std::clamp(offset, 0, static_cast<int>(l.text.size()));
    for (const ReadLine& line : l.lines)
      if (offset_ <= line.end) {
        showLine(line);
        break;
      }
    QAccessibleTextCursorEvent moved(area_, offset_);
    QAccessible::updateAccessibility(&moved);
  }

  // Screen pixels of a box printed on the page (twips), and back.
  QRect onScreen(const QRectF& twips) const {
    QWidget* page = area_ ? area_->widget() : nullptr;
    if (!page) return QRect();
    const double s = scale();
    QRect r = QRectF(twips.left() * s, twips.top() * s, twips.width() * s, twips.height() * s).toAlignedRect();
    if (r.width() < 1) r.setWidth(1);
    return r.translated(page->mapToGlobal(QPoint(0, 0)));
  }
  // The part of the page the area shows, in screen pixels.
  QRect shown() const {
    if (!area_) return QRect();
    QWidget* viewport = area_->viewport();
    return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
  }
  QPointF onPaper(const QPoint& global) const {
    QWidget* page = area_ ? area_->widget() : nullptr;
    if (!page) return QPointF(-1, -1);
    return QPointF(page->mapFromGlobal(global)) / scale();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // (The type first: the area may be going, and is then no scroll area.)
    if (event->type() != QEvent::KeyPress || watched != area_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
    const PageLayout l = layout();
    const int at = offset();
    auto line = std::find_if(l.lines.begin(), l.lines.end(), [at](const ReadLine& r) { return at <= r.end; });
    if (line == l.lines.end()) return true;
    if (key->key() == Qt::Key_Up && line != l.lines.begin()) moveTo((line - 1)->start);
    if (key->key() == Qt::Key_Down && line + 1 != l.lines.end()) moveTo((line + 1)->start);
    return true;
  }

 private:
  double scale() const { return (viewer_ ? viewer_->zoom() : 1.0) / geometry::twipsPerPixel(); }
  void showLine(const ReadLine& line) {
    QWidget* page = area_->widget();
    const double s = scale();
    const QPointF middle = line.box.center() * s;
    area_->ensureVisible(static_cast<int>(middle.x()), static_cast<int>(middle.y()), page->width(),
                         static_cast<int>(line.box.height() * s) + 20);
  }

  QPointer<QScrollArea> area_;
  QPointer<ReportViewer> viewer_;
  int offset_ = 0;
};

// A viewer's page area: its text is the page shown, each character where it
// is printed on the screen, with the caret Up and Down move.
class PageAreaAccessible : public ui::ControlAccessible, public accessibletext::ReadOnlyText {
 public:
  static inline const QString kCaretKeys = QStringLiteral("Up and Down read the page line by line");
  // Far off any screen, and empty: a range's extents take no part of it.
  static constexpr QRect kOffScreen{QPoint(-0x8000, -0x8000), QSize(0, 0)};

  PageAreaAccessible(QScrollArea* area, PageCaret* caret) : ControlAccessible(area), caret_(caret) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = ControlAccessible::state();
    s.multiLine = true;
    s.readOnly = true;
    return s;
  }
  QString content() const override { return caret_ ? caret_->layout().text : QString(); }
  // Its keys, told when it takes the focus: the area's own, and the caret's.
  QString text(QAccessible::Text t) const override {
    const QString s = QAccessibleWidget::text(t);
    if (t != QAccessible::Description) return s;
    return s.isEmpty() ? kCaretKeys : s + QStringLiteral("; ") + kCaretKeys;
  }

  int cursorPosition() const override { return caret_ ? caret_->offset() : 0; }
  void setCursorPosition(int position) override {
    if (caret_ && reachable()) caret_->moveTo(position);
  }
  // A line scrolled out of the area has no place on the screen: its
  // characters stand off it, as scrolled-out text of any text view does.
  QRect characterRect(int offset) const override {
    if (!caret_) return QRect();
    const PageLayout l = caret_->layout();
    if (offset < 0 || offset >= l.text.size()) return QRect();
    for (const ReadLine& line : l.lines)
      if (offset <= line.end) {
        if (!caret_->shown().intersects(caret_->onScreen(line.box))) return kOffScreen;
        return caret_->onScreen(printedAt(line, offset));
      }
    return QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    if (!caret_ || !caret_->shown().contains(point)) return -1;
    const QPointF p = caret_->onPaper(point);
    for (const ReadLine& line : caret_->layout().lines)
      if (p.y() >= line.box.top() && p.y() < line.box.bottom()) return offsetPrintedAt(line, p);
    return -1;
  }

 private:
  QPointer<PageCaret> caret_;
};

QAccessibleInterface* pageAreaInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QScrollArea")) return nullptr;
  auto* area = qobject_cast<QScrollArea*>(object);
  PageCaret* caret = nullptr;
  for (QObject* child : area ? area->children() : QObjectList())
    if ((caret = dynamic_cast<PageCaret*>(child))) break;
  return caret ? new PageAreaAccessible(area, caret) : nullptr;
}

}  // namespace

QString pageReading(const Report& report, int page) { return pageReading(report.pageTexts(page)); }

QString pageReading(std::vector<PrintedText> texts) { return layOutReading(std::move(texts)).text; }

void makePageAreaReadable(ReportViewer& viewer, QScrollArea& area) {
  static const bool installed = (QAccessible::installFactory(&pageAreaInterface), true);
  (void)installed;
  new PageCaret(area, viewer);
  // An interface made for the area before it had its caret gives way to its own.
  if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&area); i && !dynamic_cast<PageAreaAccessible*>(i)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    QAccessible::queryAccessibleInterface(&area);
  }
  // The page turned: said, as a document viewer says it.
  QObject::connect(&viewer, &ReportViewer::pageChanged, &viewer, [&viewer] { ui::announce(viewer, viewer.pageText()); });
}

}  // namespace report
