#pragma once
// The English ruler windows of levels 1 to 3: the English ruler engine with a
// level's data. Unlike the home window they only close: "E&xit" and the close
// box end what runs on them, drop the target and show the home window.
#include "rulers/inch/english_ruler_window.h"

class EnglishRulerLevelWindow : public EnglishRulerWindow {
  Q_OBJECT

 public:
  using EnglishRulerWindow::EnglishRulerWindow;
  void cmdExit_Click() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
};

inline constexpr const char* kEnglishLevelWindows[] = {"frmEnglishRulerLevel1", "frmEnglishRulerLevel2",
                                                       "frmEnglishRulerLevel3"};

template <int Level>
class EnglishRulerLevelForm : public EnglishRulerLevelWindow {
  static_assert(Level >= 1 && Level <= 3);

 public:
  static constexpr const char* kFormName = kEnglishLevelWindows[Level - 1];
  EnglishRulerLevelForm() : EnglishRulerLevelWindow(EnglishLevel(Level)) {}
};

using frmEnglishRulerLevel1 = EnglishRulerLevelForm<1>;
using frmEnglishRulerLevel2 = EnglishRulerLevelForm<2>;
using frmEnglishRulerLevel3 = EnglishRulerLevelForm<3>;
