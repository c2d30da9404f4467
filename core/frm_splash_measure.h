#pragma once
// The splash window: shown by Main with the user's name; after 3000 ms, or at
// once on a click on it, it shows the home window and unloads itself.
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"

#include <QPixmap>
#include <QSize>

class frmSplashMeasure : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmSplashMeasure";
  // The home window the splash hands over to.
  static constexpr const char* kHomeFormName = "frmEnglishRulerLevel4";

  frmSplashMeasure();

  PictureBox picFrame{this};
  Label lblTitle{&picFrame};
  Label Label3{&picFrame};
  Image Image1{&picFrame};
  Label Label2{&picFrame};
  Label lblNotice{&picFrame};
  Label lblSystemUserName{&picFrame};
  Label Label1{&picFrame};
  ControlArray<Label> lblFields;
  Timer Timer1{this, 3000, false};

  // The eight ways the splash is dismissed.
  void Form_Click();
  void picFrame_Click();
  void Image1_Click();
  void Label1_Click();
  void Label2_Click();
  void lblNotice_Click();
  void lblTitle_Click();
  void Timer1_Timer();

  void Form_Paint();

  // Our own pictures, drawn in code.
  static QPixmap SplashPicture(QSize size);
  static QPixmap SmallPicture(QSize size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowHomeAndUnload();
  bool dismissed_ = false;
  ui::ClickTracker click_;
};
