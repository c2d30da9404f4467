#pragma once
// The metric level chooser, opened by "View &Metric Ruler" of the English
// ruler windows: shows a metric ruler window and hides the English ones.
#include "core/level_chooser.h"

class frmMetricRuler : public LevelChooser {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmMetricRuler";
  frmMetricRuler();
};
