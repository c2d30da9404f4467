#pragma once
// Teacher Corner windows as far as the rest of the program reaches them now:
// each has its caption, its size and the one button that closes it.
#include "ui/controls.h"
#include "ui/form.h"

#include <cstdint>

// What these windows share: a fixed window of a given design with one
// button that unloads it (Esc presses it too).
class TeacherWindow : public Form {
  Q_OBJECT

 public:
  struct Design {
    const char* caption;
    BorderStyle border;
    double width, height;  // inner size in twips
    std::uint32_t backColor;
    const char* closeName;     // the closing button's control name
    const char* closeCaption;
    double closeLeft, closeTop, closeWidth, closeHeight;
  };
  explicit TeacherWindow(const Design& design);

  CommandButton closeButton{this};

  void closeButton_Click() { Unload(); }
};

// The student report dialog.
class frmReports : public TeacherWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmReports";
  frmReports();
  CommandButton& cmdExit = closeButton;
};
