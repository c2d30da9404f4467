#include "rulers/metric/frm_metric_units.h"

#include "ui/desktop.h"
#include "ui/form_watch.h"

#include <array>

namespace {

constexpr std::uint32_t kDarkGrey = 0x404040;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Prefix {
  const char* name;
  const char* symbol;
  const char* exponent;
  const char* value;
};

constexpr std::array<Prefix, 14> kPrefixes{{
    {"tera", "T", "12", "1000000000000"},
    {"giga", "G", "9", "1000000000"},
    {"mega", "M", "6", "1000000"},
    {"kilo", "k", "3", "1000"},
    {"hecto", "h", "2", "100"},
    {"deca", "da", "1", "10"},
    {"deci", "d", "-1", "0.1"},
    {"centi", "c", "-2", "0.01"},
    {"milli", "m", "-3", "0.001"},
    {"micro", "u", "-6", "0.000001"},
    {"nano", "n", "-9", "0.000000001"},
    {"pico", "p", "-12", "0.000000000001"},
    {"femto", "f", "-15", "0.000000000000001"},
    {"atto", "a", "-18", "0.000000000000000001"},
}};

// A factor as it is read aloud: the exponent, which the page raises over the
// gap after "10" in a label of its own, in words.
QString factorInWords(const Prefix& p) {
  return QStringLiteral("10 to the power %1 = %2").arg(QString::fromLatin1(p.exponent), QString::fromLatin1(p.value));
}

void bar(Label& l, double left, double top, double width, double height) {
  l.setBackColor(kDarkGrey);
  l.Move(left, top, width, height);
}

}  // namespace

frmMetricUnits::frmMetricUnits() {
  setCaption(QStringLiteral(" Metric Units"));
  setFont(ui::font(QStringLiteral("Arial"), 8.25));
  setBackColor(0xE0E0E0);
  setBorderStyle(BorderStyle::None);
  setInnerSizeTwips(6540, kFullHeight);

  lblBack.setObjectName(QStringLiteral("lblBack"));
  lblBack.setBackColor(kWhite);
  lblBack.Move(-30, 330, 6465, 7080);

  lblLength.setObjectName(QStringLiteral("lblLength"));
  lblLength.setBackColor(kDarkGrey);
  lblLength.setForeColor(0xC0C0C0);
  lblLength.setFont(ui::font(QStringLiteral("Arial"), 12, true));
  lblLength.setAlignment(Label::Align::Center);
  lblLength.Move(60, 0, 6405, 315);

  for (int i = 0; i < 3; ++i) Label4.add(i, this).setObjectName(QStringLiteral("Label4"));
  bar(Label4(0), 0, 0, 75, 7485);
  bar(Label4(1), 6450, 0, 75, 7485);
  bar(Label4(2), 60, 7410, 6435, 75);

  // The table: words in 9.75 pt, the exponents raised in the page's smaller font.
  const QFont tableFont = ui::font(QStringLiteral("Arial"), 9.75);
  auto cell = [&](int index, const QString& text, double left, double top, bool exponent) {
    Label& l = lblFields.add(index, this, text);
    l.setObjectName(QStringLiteral("lblFields"));
    l.setBackColor(kWhite);
    l.setForeColor(kDarkGrey);
    if (!exponent) l.setFont(tableFont);
    l.Move(left, top, 0, 0);
    l.setAutoSize(true);
  };
  cell(0, QStringLiteral("Prefix"), 240, 390, false);
  cell(1, QStringLiteral("Symbol"), 1650, 390, false);
  cell(2, QStringLiteral("Factor by which the unit is multiplied"), 3150, 390, false);
  for (int r = 0; r < 14; ++r) {
    const Prefix& p = kPrefixes.at(static_cast<std::size_t>(r));
    const int top = 810 + 360 * r;
    const int first = 3 + 4 * r;
    cell(first, QString::fromLatin1(p.name), 270, top, false);
    cell(first + 1, QString::fromLatin1(p.symbol), 1650, top, false);
    cell(first + 2, QStringLiteral("10       =  ") + QString::fromLatin1(p.value), 3150, top, false);
    cell(first + 3, QString::fromLatin1(p.exponent), 3360, top - 90, true);
  }
  // The exponents stand over the gap after "10".
  for (int r = 0; r < 14; ++r) lblFields(3 + 4 * r + 3).raise();
  // For assistive tools, which read the raised exponents apart from their
  // rows: each factor is named in words, and the panel behind the table
  // carries the whole table as text, row by row.
  QStringList table = {QStringLiteral("%1, %2, %3").arg(lblFields(0).Caption(), lblFields(1).Caption(),
                                                          lblFields(2).Caption())};
  for (int r = 0; r < 14; ++r) {
    const Prefix& p = kPrefixes.at(static_cast<std::size_t>(r));
    lblFields(3 + 4 * r + 2).setAccessibleName(factorInWords(p));
    table << QStringLiteral("%1, %2, %3").arg(QString::fromLatin1(p.name), QString::fromLatin1(p.symbol), factorInWords(p));
  }
  lblBack.setAccessibleName(QStringLiteral("Table of the multiplying SI prefixes"));
  lblBack.setAccessibleDescription(table.join(QLatin1Char('\n')));

  for (int i = 0; i < 3; ++i) {
    Label& rule = Line1.add(i, this);
    rule.setObjectName(QStringLiteral("Line1"));
    rule.setBackColor(kDarkGrey);
  }
  Line1(0).Move(-360, 6840, 6840, 15);
  Line1(1).Move(0, 660, 6480, 15);
  Line1(2).Move(-360, 5850, 6840, 15);

  Label1.setObjectName(QStringLiteral("Label1"));
  Label1.setBackColor(kWhite);
  Label1.setForeColor(kDarkGrey);
  Label1.setCaption(QStringLiteral(
      "The multiples and sub-multiples of the basic and derived units are not unrelated to the units in the UK and "
      "US systems (e.g. yard, foot, inch pound, grain, and ounce).  They are formed by means of prefixes, which are "
      "the same no matter to which unit they are applied."));
  Label1.Move(300, 5940, 5445, 795);

  cmdPrint.Place(QStringLiteral("cmdPrint"), 3780, 6960, 1155, 345);
  cmdExit.Place(QStringLiteral("cmdExit"), 4980, 6960, 1155, 345);
  connect(&cmdPrint, &CommandButton::Click, this, [this] { cmdPrint_Click(); });
  connect(&cmdExit, &CommandButton::Click, this, [this] { cmdExit_Click(); });
  // The table and its frame stand in front of the panel.
  lblBack.lower();
}

void frmMetricUnits::setPageHeight(int height) {
  const bool full = height == kFullHeight;
  setInnerSizeTwips(6540, height);
  Label4(2).Move(60, full ? 7410 : 6930);
  Label4(0).Move(0, 0, 75, full ? 7485 : 7004);
  Label4(1).Move(6450, 0, 75, full ? 7485 : 7004);
  lblBack.Move(-30, 330, 6465, full ? 7080 : 6540);
}

void frmMetricUnits::cmdPrint_Click() {
  // The printout is the page without its buttons. A failed or cancelled print
  // says nothing; the page is whole again either way.
  cmdPrint.setVisible(false);
  cmdExit.setVisible(false);
  setPageHeight(kPrintHeight);
  const FormWatch watch(*this);
  desktop::services().printWidget(*this);
  if (watch.gone()) return;
  setPageHeight(kFullHeight);
  cmdPrint.setVisible(true);
  cmdExit.setVisible(true);
}

void frmMetricUnits::cmdExit_Click() { Unload(); }
