#pragma once
// The Teacher Corner's windows as far as the rest of the program reaches them
// now: each has its caption and closes with its "E&xit" button or close box.
#include "ui/controls.h"
#include "ui/form.h"

// What the three windows share: a fixed window of a given size and caption
// with one button that unloads it.
class TeacherWindow : public Form {
  Q_OBJECT

 public:
  TeacherWindow(const QString& caption, double widthTwips, double heightTwips, std::uint32_t backColor);

  CommandButton cmdExit{this};

  void cmdExit_Click() { Unload(); }
};

// The student report dialog.
class frmReports : public TeacherWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmReports";
  frmReports();
};

// The Teacher Corner window. Closing it leads back to the home window.
class frmTeacherCorner : public TeacherWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmTeacherCorner";
  frmTeacherCorner();
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
};

// The welcome page of the add-student wizard. Its load stops the home
// window's first-start timer.
class frmStudentSetupWizard1 : public TeacherWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmStudentSetupWizard1";
  frmStudentSetupWizard1();
  void Form_Load() override;
};
