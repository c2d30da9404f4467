#include "page_area_accessible.h"

#include "report.h"
#include "viewer.h"

#include "ui/accessible.h"
#include "ui/accessible_control.h"
#include "ui/accessible_text.h"

#include <QAbstractScrollArea>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace report {

namespace {

// A page painted nowhere but into a list of the texts drawn, each where its
// line stands (its baseline, in twips from the paper's top).
class TextCapture : public QPaintDevice {
 public:
  struct Piece {
    double x, y;
    QString text;
  };

  explicit TextCapture(const QSizeF& page) : page_(page) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<Piece>& pieces() const { return engine_.pieces; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return static_cast<int>(std::ceil(page_.width()));
      case PdmHeight: return static_cast<int>(std::ceil(page_.height()));
      case PdmWidthMM: return static_cast<int>(page_.width() * 25.4 / 1440);
      case PdmHeightMM: return static_cast<int>(page_.height() * 25.4 / 1440);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 1440;  // one unit a twip, as the report paints
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      const QPointF at = painter()->transform().map(p);
      pieces.push_back({at.x(), at.y(), item.text()});
    }
    // Lines and pictures carry no text.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}

    std::vector<Piece> pieces;
  };

  QSizeF page_;
  mutable Engine engine_;
};

// A viewer's page area: its text is the page shown.
class PageAreaAccessible : public ui::ControlAccessible, public accessibletext::ReadOnlyText {
 public:
  PageAreaAccessible(QAbstractScrollArea* area, ReportViewer* viewer) : ControlAccessible(area), viewer_(viewer) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString content() const override {
    const Report* r = viewer_ ? viewer_->report() : nullptr;
    return r ? printedText(*r, viewer_->page()) : QString();
  }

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

QString printedText(const Report& report, int page) {
  if (page < 0 || page >= report.pageCount()) return QString();
  TextCapture capture(report.pageSize());
  {
    QPainter painter(&capture);
    report.paintPage(painter, page);
  }
  std::vector<TextCapture::Piece> pieces = capture.pieces();
  std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  // Texts whose baselines lie within a few points stand on one printed line.
  constexpr double kSameLine = 80;  // twips
  QStringList lines;
  for (std::size_t i = 0; i < pieces.size();) {
    std::size_t end = i + 1;
    while (end < pieces.size() && pieces[end].y - pieces[i].y < kSameLine) ++end;
    std::vector<TextCapture::Piece> line(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                         pieces.begin() + static_cast<std::ptrdiff_t>(end));
    std::stable_sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList texts;
    for (const auto& p : line)
      if (!p.text.trimmed().isEmpty()) texts << p.text.trimmed();
    if (!texts.isEmpty()) lines << texts.join(QLatin1Char('\t'));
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
