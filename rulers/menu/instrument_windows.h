#pragma once
// The twenty instrument windows, in the order their View items stand: the
// window, its View item (caption and shortcut key), the ruler name its
// activation sets, its family, and what its own copy of the window menu
// changes (the report item, the login item's name, odd captions, the Exit
// steps). The menu builder, the View items and the teacher login's "hide the
// window that asked" all read this one table.
#include <QString>

#include <array>

namespace menu {

// How a View item leaves the window (see InstrumentMenu::View_Click).
enum class Family { Ruler, Scale, Micrometer };
// The View submenu an item stands in; the micrometer's stands on View itself.
enum class ViewGroup { English, Metric, Architect, None };

// What one window's copy of the menu changes.
enum class ReportItem { Print, Pring, None };      // "Print Student Report", "Pring Student Report", none
enum class ScaleCaptions { AsDesigned, LowerExceptEighth, Lower };  // "... Inch" or "... inch"
enum class ExitSteps { Unload, Home, Micrometer };
struct MenuCopy {
  ReportItem report = ReportItem::Print;
  const char* loginItem = "mnuExitStudentLogin";
  ScaleCaptions scaleCaptions = ScaleCaptions::AsDesigned;
  const char* englishLevel3Caption = nullptr;  // replaces "English Ruler - Level 3"
  const char* metricLevel3Caption = nullptr;   // replaces "Metric Ruler - Level 3"
  ExitSteps exit = ExitSteps::Unload;
};

struct InstrumentWindow {
  const char* form;       // "frmEnglishRulerLevel4"
  const char* viewItem;   // "mnuViewEnglishRulerLevel4"
  const char* caption;    // "English Ruler - Level 4"
  const char* lowerInchCaption;  // scale items: the caption ending in "inch"; nullptr otherwise
  const char* shortcut;   // "F4", "Ctrl+A"
  const char* rulerName;  // "English Ruler - Level4"
  Family family;
  ViewGroup group;
  MenuCopy copy;
};

inline constexpr int kInstrumentWindowCount = 20;
const std::array<InstrumentWindow, kInstrumentWindowCount>& InstrumentWindows();

// The row of a window by its form name, or by the ruler name its activation
// sets (exact comparison); nullptr when no instrument window has it.
const InstrumentWindow* InstrumentWindowByForm(const QString& form);
const InstrumentWindow* InstrumentWindowByRuler(const QString& rulerName);

// The caption of `item`'s View entry on the copy of window `on`.
QString ViewCaption(const InstrumentWindow& item, const InstrumentWindow& on);

}  // namespace menu
