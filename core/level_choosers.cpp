// The two level choosers' rows of data.
#include "core/frm_english_ruler.h"
#include "core/frm_metric_ruler.h"

namespace {

const QStringList kEnglishWindows = {"frmEnglishRulerLevel1", "frmEnglishRulerLevel2", "frmEnglishRulerLevel3",
                                     "frmEnglishRulerLevel4"};
const QStringList kMetricWindows = {"frmMetricRulerLevel1", "frmMetricRulerLevel2", "frmMetricRulerLevel3"};

LevelChooserDesign metricDesign() {
  return {QStringLiteral(" Tavorin - Metric Rulers"),
          {"Metric Ruler - Level 1", "Metric Ruler - Level 2", "Metric Ruler - Level 3"},
          kMetricWindows,
          kEnglishWindows,
          2};
}

LevelChooserDesign englishDesign() {
  return {QStringLiteral(" Tavorin - English Rulers"),
          {"English Ruler - Level 1", "English Ruler - Level 2", "English Ruler - Level 3", "English Ruler - Level 4"},
          kEnglishWindows,
          kMetricWindows,
          3};
}

}  // namespace

frmMetricRuler::frmMetricRuler() : LevelChooser(metricDesign()) {}
frmEnglishRuler::frmEnglishRuler() : LevelChooser(englishDesign()) {}
