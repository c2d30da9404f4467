#pragma once
// The about box: the product's name and version, a link to the product's web
// site and the button that starts the update program.
#include "hosting/control_host.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QPointer>

class frmAbout : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmAbout";
  frmAbout();

  PictureBox Shape3;  // the emblem's field
  PictureBox Shape4;  // the frame around the texts
  PictureBox Line1;
  Label lblTitle;
  Label Label3;
  Label Label1;
  Label lblVersion;
  Label lblMaker;
  Label lblRights;
  QPointer<QWidget> HyperLink1;
  CommandButton cmdOK;
  CommandButton cmdAutoUpdate;

  void Form_Load() override;
  void cmdOK_Click();
  void cmdAutoUpdate_Click();
  void HyperLink1_Click();

 private:
  hosting::ControlHost host_;
};

// "Version 1.0.0": the program's version, three numbers without leading zeros.
QString ProgramVersionText();

// Asks for the administrator password and, when it matches the administrator
// account's password, starts the update program and ends the program. When no
// update program starts, says so and the program keeps running.
void LaunchAutoUpdate();
