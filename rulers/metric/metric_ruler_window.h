#pragma once
// The metric ruler windows of levels 1 to 3: one window class and three rows
// of data. For now each window carries its caption, the window menu,
// "&View English Ruler" and "E&xit"; closing it clears the target and shows
// the home window.
#include "ui/controls.h"
#include "ui/form.h"

#include <QString>

struct MetricLevelDesign {
  QString caption;
  QString rulerName;  // what the window writes to CurrentRulerName
  // Level 3 keeps its practice run in the shared TestRunning, which closing
  // the window ends; the other levels keep a flag of their own.
  bool sharedRunFlag = false;
};

class MetricRulerWindow : public Form {
  Q_OBJECT

 public:
  explicit MetricRulerWindow(const MetricLevelDesign& design);

  CommandButton cmdEnglishRuler;
  CommandButton cmdExit;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void cmdEnglishRuler_Click();
  void cmdExit_Click();

 private:
  MetricLevelDesign design_;
};

// The three windows by level (1 to 3), each registered under its own name.
inline constexpr const char* kMetricLevelWindows[] = {"frmMetricRulerLevel1", "frmMetricRulerLevel2",
                                                      "frmMetricRulerLevel3"};
MetricLevelDesign metricLevelDesign(int level);

template <int Level>
class MetricRulerLevel : public MetricRulerWindow {
  static_assert(Level >= 1 && Level <= 3);

 public:
  static constexpr const char* kFormName = kMetricLevelWindows[Level - 1];
  MetricRulerLevel() : MetricRulerWindow(metricLevelDesign(Level)) {}
};

using frmMetricRulerLevel1 = MetricRulerLevel<1>;
using frmMetricRulerLevel2 = MetricRulerLevel<2>;
using frmMetricRulerLevel3 = MetricRulerLevel<3>;
