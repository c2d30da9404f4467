#pragma once
// The delete window, as far as the Teacher Corner needs it for now: it opens
// beside the Teacher Corner and closes with it.
#include "ui/controls.h"
#include "ui/form.h"

class frmDelete : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmDelete";
  frmDelete();

  CommandButton cmdExit{this};
  void cmdExit_Click() { Unload(); }
};
