#include "report.h"

#include "ui/geometry.h"

#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace report {

namespace {
constexpr double kLineWidthTwips = 15;  // one pixel on the screen at 100 %

int alignFlags(Align a) {
  switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}
int textFlags(const Control& c) { return alignFlags(c.align) | Qt::AlignTop | Qt::TextSingleLine; }
}  // namespace

QFont twipsFont(const FontSpec& fontSpec) {
  QFont f(fontSpec.family);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSpec.points * 20))));
  f.setBold(fontSpec.bold);
  f.setItalic(fontSpec.italic);
  f.setUnderline(fontSpec.underline);
  return f;
}

Report::Report(Design design) : design_(std::move(design)) {}

void Report::setPageSize(const QSizeF& twips) { page_ = twips; }

void Report::setRows(std::shared_ptr<const RowSource> rows) {
  rows_ = std::move(rows);
  fieldColumns_.clear();
  if (const Section* detail = section(SectionKind::Detail))
    for (const Control& c : detail->controls)
      fieldColumns_.push_back(rows_ && c.kind == ControlKind::Field ? rows_->column(c.text) : -1);
}

Control* Report::control(const QString& sectionName, const QString& name) {
  return const_cast<Control*>(std::as_const(*this).control(sectionName, name));
}

const Control* Report::control(const QString& sectionName, const QString& name) const {
  for (const Section& s : design_.sections) {
    if (s.name.compare(sectionName, Qt::CaseInsensitive) != 0) continue;
    for (const Control& c : s.controls)
      if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

bool Report::setCaption(const QString& sectionName, const QString& name, const QString& text) {
  Control* c = control(sectionName, name);
  if (!c) return false;
  c->text = text;
  return true;
}

QString Report::caption(const QString& sectionName, const QString& name) const {
  const Control* c = control(sectionName, name);
  return c ? c->text : QString();
}

const Section* Report::section(SectionKind kind) const {
  for (const Section& s : design_.sections)
    if (s.kind == kind) return &s;
  return nullptr;
}

double Report::height(SectionKind kind) const {
  const Section* s = section(kind);
  return s ? s->height : 0;
}

double Report::detailSpace() const {
  return page_.height() - design_.topMargin - design_.bottomMargin - height(SectionKind::PageHeader) -
         height(SectionKind::PageFooter);
}

int Report::rowsOnFirstPage() const {
  const double d = height(SectionKind::Detail);
  if (d <= 0) return 0;
  return std::max(0, static_cast<int>(std::floor((detailSpace() - height(SectionKind::ReportHeader)) / d)));
}

int Report::rowsPerPage() const {
  const double d = height(SectionKind::Detail);
  if (d <= 0) return 0;
  // A page always takes at least one row, or the report would never end.
  return std::max(1, static_cast<int>(std::floor(detailSpace() / d)));
}

int Report::pageCount() const {
  const int n = height(SectionKind::Detail) > 0 ? rowCount() : 0;
  const int first = rowsOnFirstPage();
  const double d = height(SectionKind::Detail);
  int pages = 1;
  double used = height(SectionKind::ReportHeader) + std::min(n, first) * d;  // on the last page
  if (n > first) {
    const int per = rowsPerPage();
    const int rest = n - first;
    pages = 1 + (rest + per - 1) / per;
    used = (rest - (pages - 2) * per) * d;
  }
  // The report footer follows the last row, on a page of its own when it does not fit.
  if (used + height(SectionKind::ReportFooter) > detailSpace() + 0.5) ++pages;
  return pages;
}

std::pair<int, int> Report::rowsOfPage(int page) const {
  const int n = height(SectionKind::Detail) > 0 ? rowCount() : 0;
  if (page <= 0) return {0, std::min(n, rowsOnFirstPage())};
  const long long start = rowsOnFirstPage() + static_cast<long long>(page - 1) * rowsPerPage();
  if (start >= n) return {n, n};
  return {static_cast<int>(start), static_cast<int>(std::min<long long>(n, start + rowsPerPage()))};
}

QString Report::controlText(const Section& s, std::size_t i, int row, const PageRows& rows, int pages) const {
  const Control& c = s.controls[i];
  if (c.kind == ControlKind::Field) {
    if (s.kind != SectionKind::Detail || row < rows.first) return QString();
    const auto at = static_cast<std::size_t>(row - rows.first);
    return at < rows.texts.size() && i < rows.texts[at].size() ? rows.texts[at][i] : QString();
  }
  if (c.kind == ControlKind::PageNumber) return c.text.arg(rows.page + 1).arg(pages);
  return c.text;
}

QRectF Report::textBox(const Control& c, double top) const {
  const FontSpec& fontSpec = c.font ? *c.font : design_.font;
  const double w = c.width > 0 ? c.width : design_.width - c.left;
  const double h = c.height > 0 ? c.height : fontSpec.points * 30;
  return QRectF(design_.leftMargin + c.left, top + c.top, w, h);
}

void Report::paintSection(QPainter& painter, const Section& s, double top, int row, const PageRows& rows,
                          int pages) const {
  const double left = design_.leftMargin;
  for (std::size_t i = 0; i < s.controls.size(); ++i) {
    const Control& c = s.controls[i];
    const QColor color = geometry::colorFromBgr(c.foreColor);
    switch (c.kind) {
      case ControlKind::Line: {
        QPen pen(color, kLineWidthTwips);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(left + c.left, top + c.top), QPointF(left + c.left + c.width, top + c.top + c.height));
        break;
      }
      case ControlKind::Image:
        if (!c.picture.isNull())
          painter.drawImage(QRectF(left + c.left, top + c.top, c.width, c.height), c.picture);
        break;
      case ControlKind::Label:
      case ControlKind::Field:
      case ControlKind::PageNumber: {
        const QString text = controlText(s, i, row, rows, pages);
        if (text.isEmpty()) break;
        painter.setFont(twipsFont(c.font ? *c.font : design_.font));
        painter.setPen(color);
        // Text that does not fit its box is clipped to it.
        painter.drawText(textBox(c, top), textFlags(c), text);
        break;
      }
    }
  }
}

PageRows Report::readPage(int page) const {
  PageRows read;
  read.page = page;
  const Section* detail = section(SectionKind::Detail);
  if (page < 0 || page >= pageCount() || !detail || !rows_) return read;
  const auto [first, end] = rowsOfPage(page);
  read.first = first;
  if (first >= end) return read;
  read.read = rows_->fetch(first, end);
  if (!read.listed()) return read;
  for (int r = first; r < end; ++r) {
    std::vector<QString> texts(detail->controls.size());
    for (std::size_t i = 0; i < texts.size() && i < fieldColumns_.size(); ++i)
      if (fieldColumns_[i] >= 0) texts[i] = rows_->text(r, fieldColumns_[i]);
    read.texts.push_back(std::move(texts));
  }
  return read;
}

void Report::layOutPage(int page, const std::function<void(const Section&, double top, int row)>& place) const {
  const int pages = pageCount();
  if (page < 0 || page >= pages) return;
  double y = design_.topMargin;
  if (page == 0)
    if (const Section* s = section(SectionKind::ReportHeader)) {
      place(*s, y, -1);
      y += s->height;
    }
  if (const Section* s = section(SectionKind::PageHeader)) {
    place(*s, y, -1);
    y += s->height;
  }
  if (const Section* s = section(SectionKind::Detail)) {
    const auto [first, end] = rowsOfPage(page);
    for (int r = first; r < end; ++r, y += s->height) place(*s, y, r);
  }
  if (page == pages - 1)
    if (const Section* s = section(SectionKind::ReportFooter)) place(*s, y, -1);
  if (const Section* s = section(SectionKind::PageFooter)) place(*s, page_.height() - design_.bottomMargin - s->height, -1);
}

void Report::paintPage(QPainter& painter, const PageRows& rows) const {
  const int pages = pageCount();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  layOutPage(rows.page, [&](const Section& s, double top, int row) { paintSection(painter, s, top, row, rows, pages); });
  painter.restore();
}

bool Report::paintPage(QPainter& painter, int page) const {
  const PageRows rows = readPage(page);
  paintPage(painter, rows);
  return rows.listed();
}

QString Report::columnHeading(const Control& c) const {
  const Section* header = section(SectionKind::PageHeader);
  if (!header) return QString();
  const double left = c.left, right = c.left + (c.width > 0 ? c.width : design_.width - c.left);
  const Control* best = nullptr;
  double bestOverlap = 0;
  for (const Control& h : header->controls) {
    if (h.kind != ControlKind::Label || h.text.trimmed().isEmpty()) continue;
    if (h.left == c.left) return h.text.trimmed();
    const double overlap =
        std::min(right, h.left + (h.width > 0 ? h.width : design_.width - h.left)) - std::max(left, h.left);
    if (overlap > bestOverlap) {
      best = &h;
      bestOverlap = overlap;
    }
  }
  return best && bestOverlap * 2 > right - left ? best->text.trimmed() : QString();
}

std::vector<PrintedText> Report::pageTexts(const PageRows& rows) const {
  const int pages = pageCount();
  std::vector<PrintedText> texts;
  layOutPage(rows.page, [&](const Section& s, double top, int row) {
    for (std::size_t i = 0; i < s.controls.size(); ++i) {
      const Control& c = s.controls[i];
      if (c.kind != ControlKind::Label && c.kind != ControlKind::Field && c.kind != ControlKind::PageNumber) continue;
      const bool field = c.kind == ControlKind::Field;
      texts.push_back({.box = textBox(c, top),
                       .text = controlText(s, i, row, rows, pages),
                       .field = field,
                       .heading = field && s.kind == SectionKind::Detail ? columnHeading(c) : QString(),
                       .font = twipsFont(c.font ? *c.font : design_.font),
                       .flags = textFlags(c)});
    }
  });
  return texts;
}

namespace {

// Writes the pages through `run`, which calls its step once per page and may
// stop early; a file not written to its end is removed.
desktop::WorkResult pdfPages(const Report& report, const QString& hostPath, const QString& title,
                             const std::function<desktop::WorkResult(int, const desktop::WorkStep&)>& run) {
  desktop::WorkResult result = desktop::WorkResult::Failed;
  {
    QPdfWriter writer(hostPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tavorin"));
    writer.setResolution(1440);  // one unit a twip
    const QSizeF page = report.pageSize();
    writer.setPageSize(QPageSize(QSizeF(page.width() / 1440.0, page.height() / 1440.0), QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return desktop::WorkResult::Failed;
    result = run(report.pageCount(), [&](int p) {
      if (p > 0 && !writer.newPage()) return false;
      return report.paintPage(painter, p);
    });
    if (!painter.end() && result == desktop::WorkResult::Done) result = desktop::WorkResult::Failed;
  }
  if (result != desktop::WorkResult::Done) QFile::remove(hostPath);
  return result;
}

}  // namespace

bool writePdf(const Report& report, const QString& hostPath, const QString& title) {
  return pdfPages(report, hostPath, title, [](int pages, const desktop::WorkStep& step) {
           for (int p = 0; p < pages; ++p)
             if (!step(p)) return desktop::WorkResult::Failed;
           return desktop::WorkResult::Done;
         }) == desktop::WorkResult::Done;
}

desktop::WorkResult savePdf(const Report& report, const QString& hostPath, const QString& title) {
  return pdfPages(report, hostPath, title, [](int pages, const desktop::WorkStep& step) {
    return desktop::services().runSteps(QStringLiteral("Saving the report as PDF\u2026"), pages, step);
  });
}

desktop::PrintResult print(const Report& report, const QString& title, RowsRead* rowsRead) {
  RowsRead read = RowsRead::Read;
  const desktop::PrintResult result =
      desktop::services().printDocument(title, report.pageCount(), [&](QPainter& painter, int page) {
        const PageRows rows = report.readPage(page);
        report.paintPage(painter, rows);
        read = rows.read;
        return rows.listed();
      });
  if (rowsRead) *rowsRead = read;
  return read != RowsRead::Read ? desktop::PrintResult::Failed : result;
}

}  // namespace report
