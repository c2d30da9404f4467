#pragma once
// The tutorials window: twenty tutorial titles as link labels, grouped by
// instrument in four frames. The entries carry no action.
#include "hosting/control_host.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

#include <QPointer>

#include <array>

class frmTutorials : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmTutorials";
  static constexpr int kEntryCount = 20;

  frmTutorials();

  Frame Frame1;  // English Ruler
  Frame Frame2;  // Metric Ruler
  Frame Frame3;  // Architectural Scale
  Frame Frame4;  // Micrometer
  std::array<QPointer<QWidget>, kEntryCount> HyperLink;  // HyperLink(0) .. HyperLink(19)
  CommandButton cmdExit;
  MenuBar menu;
  MenuItem& mnuFile;
  MenuItem& mnuFileExit;

  void Form_Load() override;
  void cmdExit_Click();
  void mnuFileExit_Click();

 private:
  hosting::ControlHost host_;
};
