#include "rulers/menu/instrument_windows.h"

#include <string_view>

namespace menu {

namespace {

constexpr MenuCopy kRulerCopy{};
constexpr MenuCopy kHomeCopy{.exit = ExitSteps::Home};
constexpr MenuCopy kEnglishLevel3Copy{.report = ReportItem::Pring};
constexpr MenuCopy kMetricLevel3Copy{.metricLevel3Caption = "Metric Ruler - Tab 3"};
constexpr MenuCopy kThirtySecondCopy{.scaleCaptions = ScaleCaptions::LowerExceptEighth};
constexpr MenuCopy kSixtyFourthCopy{.scaleCaptions = ScaleCaptions::LowerExceptEighth,
                                    .metricLevel3Caption = "Metric Ruler - Tab 3"};
constexpr MenuCopy kScaleCopy{.report = ReportItem::None,
                              .loginItem = "mnuFileSudentLogin",
                              .scaleCaptions = ScaleCaptions::Lower,
                              .englishLevel3Caption = "English Ruler - Level3"};
constexpr MenuCopy kMicrometerCopy{.report = ReportItem::None, .exit = ExitSteps::Micrometer};

using F = Family;
using G = ViewGroup;

const std::array<InstrumentWindow, kInstrumentWindowCount> kWindows{{
    {"frmEnglishRulerLevel1", "mnuViewEnglishRulerLevel1", "English Ruler - Level 1", nullptr, "F1",
     "English Ruler - Level1", F::Ruler, G::English, kRulerCopy},
    {"frmEnglishRulerLevel2", "mnuViewEnglishRulerLevel2", "English Ruler - Level 2", nullptr, "F2",
     "English Ruler - Level2", F::Ruler, G::English, kRulerCopy},
    {"frmEnglishRulerLevel3", "mnuViewEnglishRulerLevel3", "English Ruler - Level 3", nullptr, "F3",
     "English Ruler - Level3", F::Ruler, G::English, kEnglishLevel3Copy},
    {"frmEnglishRulerLevel4", "mnuViewEnglishRulerLevel4", "English Ruler - Level 4", nullptr, "F4",
     "English Ruler - Level4", F::Ruler, G::English, kHomeCopy},
    {"frmArchitecturalRuler", "mnuViewArchitecturalRuler", "32nd Inch Ruler", nullptr, "F5", "32nd Scale Ruler",
     F::Ruler, G::English, kThirtySecondCopy},
    {"frmEngineeringRuler", "mnuViewEngineeringRuler", "64th Inch Ruler", nullptr, "F6", "64th Scale Ruler",
     F::Ruler, G::English, kSixtyFourthCopy},
    {"frmMetricRulerLevel1", "mnuViewMetricRulerLevel1", "Metric Ruler - Level 1", nullptr, "F7",
     "Metric Ruler - Level1", F::Ruler, G::Metric, kRulerCopy},
    {"frmMetricRulerLevel2", "mnuViewMetricRulerLevel2", "Metric Ruler - Level 2", nullptr, "F8",
     "Metric Ruler - Level2", F::Ruler, G::Metric, kRulerCopy},
    {"frmMetricRulerLevel3", "mnuViewMetricRulerLevel3", "Metric Ruler - Level 3", nullptr, "F9",
     "Metric Ruler - Level3", F::Ruler, G::Metric, kMetricLevel3Copy},
    {"frmArchRuler_1_8", "mnuViewArchitectScale1_8", "Architect Scale - 1/8 Inch", "Architect Scale - 1/8 inch",
     "Ctrl+A", "Architect Scale - 1/8 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_1_4", "mnuViewArchitectScale1_4", "Architect Scale - 1/4 Inch", "Architect Scale - 1/4 inch",
     "Ctrl+B", "Architect Scale - 1/4 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_1_2", "mnuViewArchitectScale1_2", "Architect Scale - 1/2 Inch", "Architect Scale - 1/2 inch",
     "Ctrl+C", "Architect Scale - 1/2 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_1", "mnuViewArchitectScale1", "Architect Scale - 1 Inch", "Architect Scale - 1 inch", "Ctrl+D",
     "Architect Scale - 1 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_3_8", "mnuViewArchitectScale3_8", "Architect Scale - 3/8 Inch", "Architect Scale - 3/8 inch",
     "Ctrl+E", "Architect Scale - 3/8 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_3_4", "mnuViewArchitectScale3_4", "Architect Scale - 3/4 Inch", "Architect Scale - 3/4 inch",
     "Ctrl+F", "Architect Scale - 3/4 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_1_1_2", "mnuViewArchitectScale1_1_2", "Architect Scale - 1  1/2 Inch",
     "Architect Scale - 1 1/2 inch", "Ctrl+G", "Architect Scale - 1 1/2 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_3", "mnuViewArchitectScale3", "Architect Scale - 3 Inch", "Architect Scale - 3 inch", "Ctrl+H",
     "Architect Scale - 3 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_3_32", "mnuViewArchitectScale3_32", "Architect Scale - 3/32 Inch", "Architect Scale - 3/32 inch",
     "Ctrl+I", "Architect Scale - 3/32 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmArchRuler_3_16", "mnuViewArchitectScale3_16", "Architect Scale - 3/16 Inch", "Architect Scale - 3/16 inch",
     "Ctrl+J", "Architect Scale - 3/16 Inch", F::Scale, G::Architect, kScaleCopy},
    {"frmMicrometer", "mnuViewMicrometer", "Micrometer", nullptr, "F11", "Micrometer", F::Micrometer, G::None,
     kMicrometerCopy},
}};

}  // namespace

const std::array<InstrumentWindow, kInstrumentWindowCount>& InstrumentWindows() { return kWindows; }

const InstrumentWindow* InstrumentWindowByForm(const QString& form) {
  for (const InstrumentWindow& w : kWindows)
    if (form == QLatin1String(w.form)) return &w;
  return nullptr;
}

const InstrumentWindow* InstrumentWindowByRuler(const QString& rulerName) {
  for (const InstrumentWindow& w : kWindows)
    if (rulerName == QLatin1String(w.rulerName)) return &w;
  return nullptr;
}

QString ViewCaption(const InstrumentWindow& item, const InstrumentWindow& on) {
  const MenuCopy& copy = on.copy;
  const char* caption = item.caption;
  if (item.family == Family::Scale) {
    const bool eighth = item.form == std::string_view("frmArchRuler_1_8");
    const bool lower = copy.scaleCaptions == ScaleCaptions::Lower ||
                       (copy.scaleCaptions == ScaleCaptions::LowerExceptEighth && !eighth);
    if (lower) caption = item.lowerInchCaption;
  } else if (item.form == std::string_view("frmEnglishRulerLevel3") && copy.englishLevel3Caption) {
    caption = copy.englishLevel3Caption;
  } else if (item.form == std::string_view("frmMetricRulerLevel3") && copy.metricLevel3Caption) {
    caption = copy.metricLevel3Caption;
  }
  return QString::fromLatin1(caption);
}

}  // namespace menu
