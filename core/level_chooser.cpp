#include "core/level_chooser.h"

#include "ui/forms.h"

namespace {
constexpr double kLeft = 240, kTop = 240, kRowHeight = 360, kOptionWidth = 3120, kOptionHeight = 300;
constexpr double kButtonWidth = 1455, kButtonHeight = 375, kButtonGap = 210;
}  // namespace

LevelChooser::LevelChooser(const LevelChooserDesign& design)
    : cmdView(this, QStringLiteral("&View")),
      cmdExit(this, QStringLiteral("E&xit")),
      menu(*this),
      mnuFile(menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"))),
      mnuFileExit(mnuFile.addItem(QStringLiteral("mnuFileExit"), QStringLiteral("Exit"))),
      design_(design) {
  setCaption(design.caption);
  setBorderStyle(BorderStyle::FixedSingle);

  const int n = static_cast<int>(design.optionCaptions.size());
  for (int i = 0; i < n; ++i) {
    OptionButton& opt = optFields.add(i, this, design.optionCaptions[i]);
    opt.setObjectName(QStringLiteral("optFields_%1").arg(i));
    opt.Move(kLeft, kTop + i * kRowHeight, kOptionWidth, kOptionHeight);
  }
  if (optFields.contains(design.designSelection)) optFields[design.designSelection].setValue(true);

  const double buttonsTop = kTop + n * kRowHeight + 120;
  cmdView.Place(QStringLiteral("cmdView"), kLeft, buttonsTop, kButtonWidth, kButtonHeight);
  cmdView.setDefaultButton(true);
  cmdExit.Place(QStringLiteral("cmdExit"), kLeft + kButtonWidth + kButtonGap, buttonsTop, kButtonWidth, kButtonHeight);
  setInnerSizeTwips(kLeft * 2 + kButtonWidth * 2 + kButtonGap, buttonsTop + kButtonHeight + kTop);

  connect(&cmdView, &CommandButton::Click, this, &LevelChooser::cmdView_Click);
  connect(&cmdExit, &CommandButton::Click, this, &LevelChooser::cmdExit_Click);
  connect(&mnuFileExit, &MenuItem::Click, this, &LevelChooser::mnuFileExit_Click);
}

void LevelChooser::cmdView_Click() {
  Form* chosen = nullptr;
  for (int i : optFields.indexes()) {
    if (!optFields[i].Value() || i >= design_.levelWindows.size()) continue;
    chosen = forms::get(design_.levelWindows[i]);
    if (chosen) chosen->Show();
  }
  // A level whose window this program does not have leaves every window as
  // it is, so the user is never left without a visible window.
  if (!chosen) return;
  // Hiding a window that is not loaded yet loads it first (hidden), as every
  // reference to a window does; the metric windows' loads set the shared
  // readout unit this way.
  for (const QString& name : design_.leftWindows)
    if (Form* f = forms::get(name)) f->Hide();
  Hide();
}

void LevelChooser::cmdExit_Click() { Unload(); }

void LevelChooser::mnuFileExit_Click() { Unload(); }
