#include "page_area_accessible.h"

#include "report.h"
#include "viewer.h"

#include "ui/accessible.h"
#include "ui/accessible_control.h"
#include "ui/accessible_text.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace report {

namespace {

// A viewer's page area: its text is the page shown.
class PageAreaAccessible : public ui::ControlAccessible, public accessibletext::ReadOnlyText {
 public:
  PageAreaAccessible(QAbstractScrollArea* area, ReportViewer* viewer) : ControlAccessible(area), viewer_(viewer) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  // The page as the area paints it: from the same read of its rows.
  QString content() const override { return viewer_ ? pageReading(viewer_->pageTexts()) : QString(); }

 private:
  QPointer<ReportViewer> viewer_;
};

constexpr char kViewerOfArea[] = "tavorinPageAreaOf";

QAccessibleInterface* pageAreaInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QScrollArea")) return nullptr;
  auto* viewer = qobject_cast<ReportViewer*>(object->property(kViewerOfArea).value<QObject*>());
  auto* area = qobject_cast<QAbstractScrollArea*>(object);
  return viewer && area ? new PageAreaAccessible(area, viewer) : nullptr;
}

}  // namespace

QString pageReading(const Report& report, int page) { return pageReading(report.pageTexts(page)); }

QString pageReading(std::vector<PrintedText> texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.box.top() < b.box.top(); });
  // Texts whose tops lie within a few points stand on one printed line.
  constexpr double kSameLine = 80;  // twips
  QStringList lines;
  for (std::size_t i = 0; i < texts.size();) {
    std::size_t end = i + 1;
    while (end < texts.size() && texts[end].box.top() - texts[i].box.top() < kSameLine) ++end;
    std::vector<PrintedText> line(texts.begin() + static_cast<std::ptrdiff_t>(i), texts.begin() + static_cast<std::ptrdiff_t>(end));
    std::stable_sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    // Which column a row's text stands in ("Correct" or "Wrong") is part of
    // what it says: it is read with the column's heading, and a field that
    // prints nothing under no heading keeps its cell.
    QStringList cells;
    bool anyText = false;
    for (const PrintedText& t : line) {
      const QString text = t.text.trimmed();
      if (text.isEmpty() && (!t.field || !t.heading.isEmpty())) continue;
      anyText = anyText || !text.isEmpty();
      cells << (t.heading.isEmpty() || text.isEmpty() ? text : t.heading + QStringLiteral(": ") + text);
    }
    if (anyText) lines << cells.join(QLatin1Char('\t'));
    i = end;
  }
  return lines.join(QLatin1Char('\n'));
}

void makePageAreaReadable(ReportViewer& viewer, QAbstractScrollArea& area) {
  static const bool installed = (QAccessible::installFactory(&pageAreaInterface), true);
  (void)installed;
  area.setProperty(kViewerOfArea, QVariant::fromValue<QObject*>(&viewer));
  // An interface made for the area before it was marked gives way to its own.
  if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&area); i && !dynamic_cast<PageAreaAccessible*>(i)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    QAccessible::queryAccessibleInterface(&area);
  }
  // The page turned: said, as a document viewer says it.
  QObject::connect(&viewer, &ReportViewer::pageChanged, &viewer, [&viewer] { ui::announce(viewer, viewer.pageText()); });
}

}  // namespace report
