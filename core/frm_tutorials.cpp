#include "core/frm_tutorials.h"

#include "core/link_labels.h"

#include <vector>

namespace {

struct TutorialEntry {
  int index;
  const char* caption;
};

struct TutorialGroup {
  Frame frmTutorials::*frame;
  const char* frameName;
  const char* caption;
  double left, top, width;
  std::vector<TutorialEntry> entries;  // in the order they stand in the frame
};

constexpr double kRow = 285, kFirstRow = 300, kEntryLeft = 240, kFrameWidth = 4335;

const std::vector<TutorialGroup>& groups() {
  static const std::vector<TutorialGroup> g = {
      {&frmTutorials::Frame1, "Frame1", "English Ruler", 240, 240, kFrameWidth,
       {{0, "English Ruler - Level 1"},
        {1, "English Ruler - Level 2"},
        {2, "English Ruler - Level 3"},
        {3, "English Ruler - Level 4"},
        {17, "English Ruler - 32nd Inch"},
        {18, "English Ruler - 64th Inch"}}},
      {&frmTutorials::Frame2, "Frame2", "Metric Ruler", 240, 2460, kFrameWidth,
       {{4, "Metric Ruler - Level 1"}, {5, "Metric Ruler - Level 2"}, {6, "Metric Ruler - Level 3"}}},
      {&frmTutorials::Frame3, "Frame3", "Architectural Scale", 4815, 240, kFrameWidth,
       {{7, "Architectural Scale - 1/8 inch"},
        {8, "Architectural Scale - 1/4 inch"},
        {9, "Architectural Scale - 1/2 inch"},
        {10, "Architectural Scale - 1 inch"},
        {11, "Architectural Scale - 3/8 inch"},
        {12, "Architectural Scale - 3/4 inch"},
        {13, "Architectural Scale - 1 1/2 inch"},
        {14, "Architectural Scale - 3 inch"},
        {15, "Architectural Scale - 3/32 inch"},
        {16, "Architectural Scale - 3/16 inch"}}},
      {&frmTutorials::Frame4, "Frame4", "Micrometer", 240, 3825, kFrameWidth, {{19, "English - 1 Inch"}}},
  };
  return g;
}

}  // namespace

frmTutorials::frmTutorials()
    : Frame1(this),
      Frame2(this),
      Frame3(this),
      Frame4(this),
      cmdExit(this, QStringLiteral("E&xit")),
      menu(*this),
      mnuFile(menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"))),
      mnuFileExit(mnuFile.addItem(QStringLiteral("mnuFileExit"), QStringLiteral("Exit"))) {
  setCaption(QStringLiteral(" Tavorin - Tutorials"));
  setBorderStyle(BorderStyle::FixedSingle);
  setInnerSizeTwips(9390, 4620);
  for (const TutorialGroup& g : groups()) {
    Frame& frame = this->*g.frame;
    frame.setObjectName(QString::fromLatin1(g.frameName));
    frame.setCaption(QString::fromLatin1(g.caption));
    frame.Move(g.left, g.top, g.width, kFirstRow + kRow * static_cast<double>(g.entries.size()) + 120);
  }
  cmdExit.Place(QStringLiteral("cmdExit"), 7695, 3900, 1455, 405);
  connect(&cmdExit, &CommandButton::Click, this, &frmTutorials::cmdExit_Click);
  connect(&mnuFileExit, &MenuItem::Click, this, &frmTutorials::mnuFileExit_Click);
}

void frmTutorials::Form_Load() {
  for (const TutorialGroup& g : groups()) {
    Frame& frame = this->*g.frame;
    for (size_t row = 0; row < g.entries.size(); ++row) {
      const TutorialEntry& e = g.entries[row];
      links::LinkDesign d;
      d.caption = QString::fromLatin1(e.caption);
      d.left = kEntryLeft;
      d.top = kFirstRow + kRow * static_cast<double>(row);
      d.foreColor = 0xC00000;
      d.hoverForeColor = 0x80;
      d.backColor = 0x8000000F;  // the frame's own background
      d.font = ui::font(QStringLiteral("Arial"), 8.25);
      HyperLink[static_cast<size_t>(e.index)] =
          links::create(host_, frame, QStringLiteral("HyperLink_%1").arg(e.index), d);
    }
  }
}

void frmTutorials::cmdExit_Click() { Unload(); }

void frmTutorials::mnuFileExit_Click() { Unload(); }
