#pragma once
// The English level chooser, opened by "&View English Ruler" of the metric
// ruler windows: shows an English ruler window and hides the metric ones.
#include "core/level_chooser.h"

class frmEnglishRuler : public LevelChooser {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmEnglishRuler";
  frmEnglishRuler();
};
