// 100,000 characters put into a one-line box at once, three ways: the
// toolkit's own paste (QLineEdit::paste, what the box costs by itself), a
// person's Ctrl+V (which goes in as typed: ui::pasteAsTyped) and an assistive
// tool's set-text (the same typing). The boxes: a text box, one whose window
// lets only digits through (KeyPress), a spin box and the report's page box
// (a validator), each at the toolkit's length limit (32,767). Run with
//   build/bench/ui/text_bench
// Each case is repeated and reported as mean, median and spread.
#include "../bench_main.h"

#include <benchmark/benchmark.h>

#include "report/viewer.h"
#include "ui/appearance.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

constexpr int kRepetitions = 9;
constexpr int kLength = 100000;

enum class Way { ToolkitPaste, PasteKey, ToolSetText };
enum class Kind { Text, Digits, Spin, Page };

struct Boxes {
  Form form;
  TextBox text{&form};
  TextBox digits{&form};
  QSpinBox spin{&form};
  report::ReportViewer viewer{&form};

  Boxes() {
    QObject::connect(&digits, &TextBox::KeyPress, [](int& key) {
      if (key < '0' || key > '9') key = 0;
    });
    spin.setRange(0, 1000000);
    viewer.pageBox.setEnabled(true);
    form.show();
  }
  QWidget& control(Kind k) {
    switch (k) {
      case Kind::Text: return text;
      case Kind::Digits: return digits;
      case Kind::Spin: return spin;
      case Kind::Page: return viewer.pageBox;
    }
    return text;
  }
  QLineEdit& edit(Kind k) {
    if (k == Kind::Spin) return *spin.findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
    return static_cast<QLineEdit&>(control(k));
  }
};

void putLongText(benchmark::State& state) {
  ui::setUpAppearance();  // the assistive tools' view of the boxes, and a paste as typed
  const auto way = static_cast<Way>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  Boxes boxes;
  QWidget& control = boxes.control(kind);
  QLineEdit& edit = boxes.edit(kind);
  // Digits with a letter and a line break among them, as a copied column would hold.
  QString text;
  text.reserve(kLength);
  for (int i = 0; text.size() < kLength; ++i) text += i % 10 == 9 ? QChar(i % 20 == 19 ? '\n' : 'x') : QChar('0' + i % 10);
  QGuiApplication::clipboard()->setText(text);
  QAccessibleInterface* tool = QAccessible::queryAccessibleInterface(&control);
  for (auto _ : state) {
    state.PauseTiming();
    edit.setText(QString());
    control.setFocus();
    state.ResumeTiming();
    switch (way) {
      case Way::ToolkitPaste: edit.paste(); break;
      case Way::PasteKey: QTest::keyClick(&control, Qt::Key_V, Qt::ControlModifier); break;
      case Way::ToolSetText: tool->setText(QAccessible::Value, text); break;
    }
  }
  state.counters["characters left"] = static_cast<double>(edit.text().size());
}

const char* const kWays[] = {"toolkit paste", "Ctrl+V", "tool set-text"};
const char* const kKinds[] = {"text box", "digits box", "spin box", "page box"};

const bool registered = [] {
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < 4; ++k)
      benchmark::RegisterBenchmark((std::string("100000 characters/") + kWays[w] + "/" + kKinds[k]).c_str(),
                                   putLongText)
          ->Args({w, k})
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(kRepetitions)
          ->ReportAggregatesOnly(true);
  return true;
}();

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }
