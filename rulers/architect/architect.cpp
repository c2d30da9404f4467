#include "rulers/architect/architect.h"

#include "core/globals.h"
#include "data/convert.h"
#include "rulers/architect/architect_scale_window.h"
#include "rulers/inch/tavorin_module.h"
#include "ui/forms.h"

#include <map>

namespace Architect {

std::array<std::int16_t, kScaleCount> CurrentInchIndex{};
std::array<std::int16_t, kScaleCount> CurrentFootIndex{};
std::array<std::int16_t, kScaleCount> TargetInchIndex{};
std::array<std::int16_t, kScaleCount> TargetFootIndex{};
std::array<QString, kScaleCount> ScaleTargetText{};
double InchReading = 0;
double FootReading = 0;
float FootGraduationValue = 0;
float InchGraduationValue = 0;

void ResetState() {
  CurrentInchIndex.fill(0);
  CurrentFootIndex.fill(0);
  TargetInchIndex.fill(0);
  TargetFootIndex.fill(0);
  ScaleTargetText.fill(QString());
  InchReading = FootReading = 0;
  FootGraduationValue = InchGraduationValue = 0;
}

void SetInchReading(double step, int index) { InchReading = static_cast<double>(index) * step; }
void SetFootReading(double step, int index) { FootReading = static_cast<double>(index) * step; }

namespace {

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 255;

ArchitectScaleWindow& windowOf(const ScaleRow& scale) {
  return *static_cast<ArchitectScaleWindow*>(forms::get(QString::fromLatin1(scale.formName)));
}

void highlight(const ScaleRow& scale, const QString& array, int count, int current) {
  canvas::InstrumentCanvas& face = windowOf(scale).picScale;
  for (int i = 1; i <= count; ++i) face.line(array, i).setColor(kBlack);
  face.line(QStringLiteral("Zero")).setColor(kBlack);
  if (current != 0) face.line(array, current).setColor(kRed);
}

// An inch value as the tables write it: shortest decimal form; below 1 with or
// without the 0 before the point.
QString inches(double value, bool leadingZero) {
  QString s = data::StrDouble(value);
  if (!leadingZero && s.startsWith(QLatin1String("0."))) s.remove(0, 1);
  return s;
}

std::vector<ScaleTarget> buildTargets(double iv, double fv) {
  const int perFoot = static_cast<int>(12 / iv);
  std::vector<ScaleTarget> out;
  auto add = [&](const QString& text, int inch, int foot) {
    out.push_back({static_cast<int>(out.size()) + 1, text, inch, foot});
  };
  for (int i = 1; i <= perFoot; ++i) add(inches(i * iv, true) + QStringLiteral(" in."), i, 0);

  // Whole feet and the inch indexes asked within each, by the kind of table.
  int feet = 0, firstInch = 0, lastInch = perFoot - 1;
  bool leadingZero = true;
  if (iv == 2) feet = 39;
  else if (iv == 1) feet = 19;
  else if (iv == 0.5) feet = 9, leadingZero = false;
  else if (iv == 0.25) feet = 4, firstInch = 1, lastInch = perFoot, leadingZero = false;
  else feet = 1, firstInch = 1;  // eighths: 1 ft. only, 0.125 to 11.875 in.

  for (int f = 1; f <= feet; ++f) {
    const int foot = static_cast<int>(f / fv);
    int last = lastInch;
    if (iv == 0.25 && f == feet) last = perFoot - 1;  // no "4 ft. 12 in."
    for (int i = firstInch; i <= last; ++i) {
      if (iv == 1 && f == 17 && i < 2) continue;  // no 17 ft. 0 in. or 17 ft. 1 in.
      QString text = QString::number(f) + QStringLiteral(" ft. ") + inches(i * iv, leadingZero) + QStringLiteral(" in.");
      if (iv == 2 && f == 19 && i == 2) text = QStringLiteral("19 ft. 4");
      if (iv == 0.5 && i == 1) text = QString::number(f) + QStringLiteral(" ft .5 in.");
      add(text, i, foot);
    }
  }
  return out;
}

}  // namespace

void HighlightInchGraduation(const ScaleRow& scale, int count) {
  highlight(scale, QStringLiteral("Inch"), count, CurrentInchIndex.at(static_cast<std::size_t>(scale.slot)));
}

void HighlightFootGraduation(const ScaleRow& scale, int count) {
  highlight(scale, scale.footArray, count, CurrentFootIndex.at(static_cast<std::size_t>(scale.slot)));
}

const std::vector<ScaleTarget>& ScaleTargets(const ScaleRow& scale) {
  static std::map<std::pair<double, double>, std::vector<ScaleTarget>> tables;
  const auto key = std::make_pair(scale.iv, scale.fv);
  auto it = tables.find(key);
  if (it == tables.end()) it = tables.emplace(key, buildTargets(scale.iv, scale.fv)).first;
  return it->second;
}

void NewTargetMeasurement(const ScaleRow& scale) {
  TestRunning = true;
  const std::vector<ScaleTarget>& table = ScaleTargets(scale);
  const ScaleTarget& t = table.at(static_cast<std::size_t>(DrawEntryNumber(static_cast<int>(table.size())) - 1));
  const auto slot = static_cast<std::size_t>(scale.slot);
  ScaleTargetText.at(static_cast<std::size_t>(scale.targetPosition)) = t.text;
  TargetInchIndex.at(slot) = static_cast<std::int16_t>(t.inch);
  TargetFootIndex.at(slot) = static_cast<std::int16_t>(t.foot);
  windowOf(scale).lblMeasurement.setCaption(t.text);
  TargetMeasurementText = t.text;
}

}  // namespace Architect
