#pragma once
// The page of SI prefixes that "&Prefixes" of the metric ruler windows opens
// modally: a borderless page with a table of fourteen prefixes, their symbols
// and factors (the exponent of ten raised over the "10"), a short
// explanation, "&Print" and "E&xit". Printing prints the page's image without
// its two buttons.
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"

class frmMetricUnits : public Form {
  Q_OBJECT

 public:
  static constexpr const char* kFormName = "frmMetricUnits";
  frmMetricUnits();

  // The page's full height and the height it prints at (the buttons cut off).
  static constexpr int kFullHeight = 7500;
  static constexpr int kPrintHeight = 7005;

  Label lblBack{this};
  Label lblLength{this, QStringLiteral("The Multiplying SI Prefixes")};
  ControlArray<Label> Label4;   // (0) left, (1) right, (2) bottom edge
  ControlArray<Label> Line1;    // rules: (0) above the buttons, (1) under the header, (2) above the text
  ControlArray<Label> lblFields;  // the table: header, then per row prefix, symbol, factor, exponent
  Label Label1{this};
  CommandButton cmdPrint{this, QStringLiteral("&Print")};
  CommandButton cmdExit{this, QStringLiteral("E&xit")};

  void cmdPrint_Click();
  void cmdExit_Click();

 private:
  // The page at a height: the window, the bottom edge bar, the side bars and the panel.
  void setPageHeight(int height);
};
