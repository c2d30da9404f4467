#include "ruler_layout.h"

#include <stdexcept>
#include <string>

namespace canvas {

namespace {

double lowerEnd(const GraduationRun& run, int n) {
  if (run.heights.empty()) return run.y1;
  for (const HeightRule& rule : run.heights) {
    if (rule.divisor > 0 && n % rule.divisor == 0) return rule.y2;
  }
  return run.heights.back().y2;
}

const GraduationRun& requireRun(const RulerLayout& layout, int index) {
  const GraduationRun* run = layout.runOf(index);
  if (run == nullptr) {
    throw std::out_of_range("no graduation " + layout.graduationName.toStdString() + "(" + std::to_string(index) +
                            ")");
  }
  return *run;
}

}  // namespace

const GraduationRun* RulerLayout::runOf(int index) const {
  for (const GraduationRun& run : runs) {
    if (index >= run.first && index <= run.last) return &run;
  }
  return nullptr;
}

double RulerLayout::x(int index) const {
  const GraduationRun& run = requireRun(*this, index);
  return run.originX + run.step * (index - run.positionOffset);
}

double RulerLayout::y2(int index) const {
  const GraduationRun& run = requireRun(*this, index);
  return lowerEnd(run, index - run.positionOffset);
}

int RulerLayout::graduationCount() const {
  int total = 0;
  for (const GraduationRun& run : runs) total += run.last >= run.first ? run.last - run.first + 1 : 0;
  return total;
}

void RulerLayout::build(InstrumentCanvas& canvas) const {
  for (const RectSpec& r : rects) {
    RectItem& item = canvas.addRect(r.name, r.index, r.left, r.top, r.width, r.height, r.z);
    item.setFillColor(r.fill);
    item.setBorderColor(r.border);
    item.setVisible(r.visible);
  }
  for (const GraduationRun& run : runs) {
    for (int i = run.first; i <= run.last; ++i) {
      const int n = i - run.positionOffset;
      const double xi = run.originX + run.step * n;
      LineItem& item = canvas.addLine(graduationName, i, xi, run.y1, xi, lowerEnd(run, n), graduationColor,
                                      graduationZ);
      item.setVisible(run.visible);
    }
  }
  for (const LineSpec& l : lines) {
    canvas.addLine(l.name, l.index, l.x1, l.y1, l.x2, l.y2, l.color, l.z).setVisible(l.visible);
  }
  for (const TextSpec& t : texts) {
    TextItem& item = canvas.addText(t.name, t.index, t.text, t.left, t.top, t.width, t.height, t.z);
    item.setColor(t.color);
    if (t.font) item.setFont(*t.font);
    item.setAlignment(t.alignment);
    item.setVisible(t.visible);
  }
}

std::vector<TextSpec> numberRun(const QString& name, int firstIndex, int count, int firstValue, int valueStep,
                                double left0, double leftStep, double top, double width, double height,
                                std::uint32_t color) {
  std::vector<TextSpec> out;
  out.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int k = 0; k < count; ++k) {
    TextSpec t;
    t.name = name;
    t.index = firstIndex + k;
    t.text = QString::number(firstValue + k * valueStep);
    t.left = left0 + k * leftStep;
    t.top = top;
    t.width = width;
    t.height = height;
    t.color = color;
    out.push_back(std::move(t));
  }
  return out;
}

RulerLayout englishRulerLevel4Layout() {
  constexpr double kZeroX = 330;
  constexpr double kTop = 1260;
  constexpr std::uint32_t kDarkGrey = 0x404040;
  constexpr std::uint32_t kMarkerBlue = 0xC00000;

  RulerLayout layout;
  layout.graduationName = QStringLiteral("Measurement");
  // Graduation i marks (i + 1) sixteenths of an inch, 90 twips apart.
  layout.runs.push_back(GraduationRun{0, 95, -1, kZeroX, 90, kTop,
                                      {{16, 1890}, {8, 1740}, {4, 1650}, {2, 1560}, {1, 1470}}, true});

  RectSpec body;
  body.name = QStringLiteral("Shape1");
  body.left = kZeroX;
  body.top = kTop;
  body.width = 8745;
  body.height = 1065;
  body.fill = 0xC0E0FF;
  body.border = kDarkGrey;
  layout.rects.push_back(body);

  layout.lines.push_back({QStringLiteral("Line5"), 0, kZeroX, kTop, kZeroX, 1890, kDarkGrey, layer::kGraduations, true});
  for (int i = 0; i < 2; ++i) {
    layout.lines.push_back({QStringLiteral("MeasureLine"), i, kZeroX, 960, kZeroX, 1170, kMarkerBlue, layer::kMarkers,
                            true});
  }
  layout.lines.push_back({QStringLiteral("CadLine"), 0, kZeroX, 1050, kZeroX, 1050, kMarkerBlue, layer::kMarkers, true});

  // Inch numbers centred under the inch lines: 330 + 1440 (k + 1) - 45.
  layout.texts = numberRun(QStringLiteral("lblNum"), 0, 6, 1, 1, kZeroX + 1440 - 45, 1440, 1950, 105, 240);
  for (TextSpec& t : layout.texts) t.alignment = Qt::AlignHCenter | Qt::AlignTop;
  TextSpec name;
  name.name = QStringLiteral("Label2");
  name.text = QStringLiteral("English");
  name.left = 420;
  name.top = 2070;
  name.color = kDarkGrey;
  layout.texts.push_back(name);
  return layout;
}

RulerLayout metreStickLayout() {
  RulerLayout layout;
  layout.graduationName = QStringLiteral("MetricLine");
  // Line i is (i + 1) mm: whole centimetres long, half centimetres middling.
  const std::vector<HeightRule> mm{{10, 1620}, {5, 1500}, {1, 1410}};
  layout.runs.push_back(GraduationRun{0, 149, -1, 120, 60, 1230, mm, true});
  layout.runs.push_back(GraduationRun{150, 849, 0, 0, 0, 60, {{1, 450}}, false});
  layout.runs.push_back(GraduationRun{850, 999, 849, 120, 60, 1230, mm, false});
  for (int i = 0; i < 2; ++i) {
    RectSpec body;
    body.name = QStringLiteral("Ruler");
    body.index = i;
    body.left = 120;
    body.top = 1230;
    body.width = 9075;
    body.height = 1065;
    body.fill = 0xC0E0FF;
    body.border = 0x404040;
    body.visible = i == 0;
    layout.rects.push_back(body);
  }
  return layout;
}

}  // namespace canvas
