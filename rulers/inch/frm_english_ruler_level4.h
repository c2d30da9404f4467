#pragma once
// The home window: the English ruler of level 4 (a six-inch ruler in
// sixteenths). Besides what every English ruler window does, it offers the
// add-student wizard on the first start, and its exit button and close box end
// the whole program (with a warning while a predefined test runs).
#include "rulers/inch/english_ruler_window.h"

class frmEnglishRulerLevel4 : public EnglishRulerWindow {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
  frmEnglishRulerLevel4();

  // First-start offer of the add-student wizard, one second after the load.
  Timer Timer3{this, 1000};
  void Timer3_Timer();

  void cmdExit_Click() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 protected:
  void Form_Load() override;
};
