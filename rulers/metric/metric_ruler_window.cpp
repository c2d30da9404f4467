#include "rulers/metric/metric_ruler_window.h"

#include "core/globals.h"
#include "rulers/menu/instrument_menu.h"
#include "ui/forms.h"

MetricRulerWindow::MetricRulerWindow(const MetricLevelDesign& design)
    : cmdEnglishRuler(this, QStringLiteral("&View English Ruler")),
      cmdExit(this, QStringLiteral("E&xit")),
      design_(design) {
  setCaption(design.caption);
  setBorderStyle(BorderStyle::FixedSingle);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(9270, 6075);
  cmdEnglishRuler.Place(QStringLiteral("cmdEnglishRuler"), 7140, 4350, 1785, 345);
  cmdExit.Place(QStringLiteral("cmdExit"), 7140, 5400, 1785, 345);
  connect(&cmdEnglishRuler, &CommandButton::Click, this, &MetricRulerWindow::cmdEnglishRuler_Click);
  connect(&cmdExit, &CommandButton::Click, this, &MetricRulerWindow::cmdExit_Click);
}

void MetricRulerWindow::Form_Load() {
  // No run to end yet, and no login label.
  menu::AttachInstrumentMenu(*this, formName(), {});
}

void MetricRulerWindow::Form_Activate() { CurrentRulerName = design_.rulerName; }

void MetricRulerWindow::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  if (design_.sharedRunFlag) TestRunning = false;
  TargetMeasurementIndex = -1;
  TargetMeasurementText.clear();
  if (forms::shuttingDown()) return;
  if (Form* home = forms::get(QStringLiteral("frmEnglishRulerLevel4"))) home->Show();
}

void MetricRulerWindow::cmdEnglishRuler_Click() {
  if (Form* chooser = forms::get(QStringLiteral("frmEnglishRuler"))) chooser->Show();
}

void MetricRulerWindow::cmdExit_Click() { Unload(); }

MetricLevelDesign metricLevelDesign(int level) {
  const QString n = QString::number(level);
  return {QStringLiteral(" Tavorin - Metric Ruler - Level ") + n, QStringLiteral("Metric Ruler - Level") + n,
          level == 3};
}
