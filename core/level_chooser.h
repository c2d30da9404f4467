#pragma once
// The level choosers: a small window listing the levels of one ruler family
// as option buttons. "&View" shows the chosen level's window, hides every
// window of the other family (loading, hidden, any not loaded yet) and hides
// the chooser (which keeps its choice);
// "E&xit" and File > Exit unload it. frmMetricRuler and frmEnglishRuler are
// this window with their own rows of data.
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

#include <QString>
#include <QStringList>

struct LevelChooserDesign {
  QString caption;
  QStringList optionCaptions;  // optFields(0), (1)...
  QStringList levelWindows;    // the window each option shows, by name
  QStringList leftWindows;     // the other family's windows, hidden by "&View"
  int designSelection = 0;
};

class LevelChooser : public Form {
  Q_OBJECT

 public:
  explicit LevelChooser(const LevelChooserDesign& design);

  ControlArray<OptionButton> optFields;
  CommandButton cmdView;
  CommandButton cmdExit;
  MenuBar menu;
  MenuItem& mnuFile;
  MenuItem& mnuFileExit;

  void cmdView_Click();
  void cmdExit_Click();
  void mnuFileExit_Click();

 private:
  LevelChooserDesign design_;
};
