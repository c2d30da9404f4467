#include "scripted_desktop.h"

#include "ui/forms.h"
#include "ui/geometry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>

#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>

#include <algorithm>

#include <gtest/gtest.h>

using desktop::Answer;
using desktop::Buttons;

namespace {

// What stands for a message box while a test acts "while it is up": a small
// application-modal window, so the windows below are blocked exactly as under
// the real box (QApplication::activeModalWidget() is set). It is a tool tip to
// the window system: showing it moves neither the activation nor the focus.
// A test's direct calls still reach the windows below; an assistive tool's
// action does not.
class ModalStandIn {
 public:
  ModalStandIn() : box_(new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)) {
    box_->setObjectName(QStringLiteral("scriptedMessageBox"));
    box_->setAttribute(Qt::WA_ShowWithoutActivating);
    box_->setWindowModality(Qt::ApplicationModal);
    box_->setGeometry(0, 0, 1, 1);
    box_->show();
  }
  ~ModalStandIn() { delete box_; }
  ModalStandIn(const ModalStandIn&) = delete;
  ModalStandIn& operator=(const ModalStandIn&) = delete;

 private:
  QWidget* box_;
};

}  // namespace

ScriptedDesktop::ScriptedDesktop()
    : previous_(desktop::install(this)), now_(QDate(2024, 3, 15), QTime(10, 30, 0)) {}

ScriptedDesktop::~ScriptedDesktop() {
  // A scripted dialog that never came fails the test, also when the test
  // forgot to ask with verifyDone().
  verifyDone();
  if (&desktop::services() == this) desktop::install(previous_);
}

const char* ScriptedDesktop::kindName(Kind kind) {
  switch (kind) {
    case Kind::Message: return "message box";
    case Kind::Input: return "input box";
    case Kind::OpenFile: return "open-file dialog";
    case Kind::SaveFile: return "save-file dialog";
    case Kind::ShellOpen: return "shell open";
    case Kind::StartProgram: return "program start";
    case Kind::Print: return "printing";
    case Kind::PrintDocument: return "print dialog";
    case Kind::Modal: return "modal window";
    case Kind::Progress: return "progress of a long work";
  }
  return "?";
}

void ScriptedDesktop::expectMessage(Answer answer, const QString& textContains) {
  script_.push_back(Step{.kind = Kind::Message, .answer = answer, .text = textContains});
}

void ScriptedDesktop::expectMessage(Answer answer, const QString& textContains, std::function<void()> whileOpen) {
  Step step{.kind = Kind::Message, .answer = answer, .text = textContains};
  step.whileOpen = std::move(whileOpen);
  script_.push_back(std::move(step));
}

void ScriptedDesktop::expectInput(const QString& text) { script_.push_back(Step{.kind = Kind::Input, .text = text}); }

void ScriptedDesktop::expectOpenFile(const QString& path) {
  script_.push_back(Step{.kind = Kind::OpenFile, .text = path});
}

void ScriptedDesktop::expectSaveFile(const QString& path) {
  script_.push_back(Step{.kind = Kind::SaveFile, .text = path});
}

void ScriptedDesktop::expectPrintDocument(desktop::PrintResult result, int fromPage, int toPage) {
  script_.push_back(Step{.kind = Kind::PrintDocument,
                         .text = QStringLiteral("print"),
                         .printResult = result,
                         .from = fromPage,
                         .to = toPage});
}

void ScriptedDesktop::expectPrintDocumentToFile(const QString& pdfHostPath, std::function<void()> whileOpen) {
  script_.push_back(Step{.kind = Kind::PrintDocument,
                         .text = QStringLiteral("print"),
                         .whileOpen = std::move(whileOpen),
                         .printFile = pdfHostPath});
}

void ScriptedDesktop::expectModal(const QString& formName, std::function<void(Form&)> act) {
  script_.push_back(Step{.kind = Kind::Modal, .text = formName, .act = std::move(act)});
}

void ScriptedDesktop::verifyDone() {
  for (const Step& s : script_)
    ADD_FAILURE() << "scripted " << kindName(s.kind) << " never came: \"" << s.text.toStdString() << "\"";
  script_.clear();
}

void ScriptedDesktop::queueRnd(std::initializer_list<double> values) {
  for (double v : values) rnd_.push_back(v);
}

double ScriptedDesktop::rnd() {
  if (rnd_.empty()) return defaultRnd_;
  const double v = rnd_.front();
  rnd_.pop_front();
  return v;
}

std::vector<ScriptedDesktop::Call> ScriptedDesktop::calls(Kind kind) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

bool ScriptedDesktop::take(Kind kind, const QString& what, Step& step) {
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected " << kindName(kind) << ": \"" << what.toStdString() << "\" (script is empty)";
    return false;
  }
  if (script_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << kindName(kind) << ": \"" << what.toStdString() << "\"; the script expects a "
                  << kindName(script_.front().kind) << " (\"" << script_.front().text.toStdString() << "\")";
    return false;
  }
  step = std::move(script_.front());
  script_.pop_front();
  return true;
}

Answer ScriptedDesktop::messageBox(const QString& text, Buttons buttons, desktop::Icon icon, const QString& title) {
  calls_.push_back(Call{Kind::Message, text, desktop::shownTitle(title), buttons, icon, {}, {}, {}});
  Step step;
  if (!take(Kind::Message, text, step)) return desktop::closeAnswer(buttons);
  if (!step.text.isEmpty() && !text.contains(step.text)) {
    ADD_FAILURE() << "message box \"" << text.toStdString() << "\" does not contain \"" << step.text.toStdString()
                  << "\"";
    return desktop::closeAnswer(buttons);
  }
  if (step.whileOpen) {
    {
      const ModalStandIn box;
      step.whileOpen();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return step.answer;
}

QString ScriptedDesktop::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  calls_.push_back(
      Call{Kind::Input, prompt, desktop::shownTitle(title), Buttons::OKCancel, desktop::Icon::None, {}, {}, defaultText});
  Step step;
  return take(Kind::Input, prompt, step) ? step.text : QString();
}

QString ScriptedDesktop::openFile(const desktop::FileDialogRequest& request) {
  calls_.push_back(Call{Kind::OpenFile, request.title, request.title, Buttons::OKCancel, desktop::Icon::None,
                        request.filter, {}, request.initialDir});
  calls_.back().fileName = request.fileName;
  calls_.back().defaultSuffix = request.defaultSuffix;
  Step step;
  return take(Kind::OpenFile, request.title, step) ? step.text : QString();
}

QString ScriptedDesktop::saveFile(const desktop::FileDialogRequest& request) {
  calls_.push_back(Call{Kind::SaveFile, request.title, request.title, Buttons::OKCancel, desktop::Icon::None,
                        request.filter, {}, request.initialDir});
  calls_.back().fileName = request.fileName;
  calls_.back().defaultSuffix = request.defaultSuffix;
  Step step;
  return take(Kind::SaveFile, request.title, step) ? step.text : QString();
}

desktop::PrintResult ScriptedDesktop::printDocument(const QString& title, int pageCount,
                                                    const desktop::PagePainter& paint) {
  calls_.push_back(Call{Kind::PrintDocument, title, title, Buttons::OKCancel, desktop::Icon::None, {}, {}, {}});
  const std::size_t at = calls_.size() - 1;  // the calls may grow while the dialog is up
  calls_[at].pageCount = pageCount;
  Step step;
  if (!take(Kind::PrintDocument, title, step)) return desktop::PrintResult::Cancelled;
  if (step.whileOpen) {
    const ModalStandIn box;
    step.whileOpen();
  }
  if (!step.printFile.isEmpty()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(step.printFile);
    printer.setFullPage(true);
    return desktop::printPages(printer, 1, pageCount, [&](QPainter& painter, int page) {
      calls_[at].pagesPrinted.push_back(page);
      return paint(painter, page);
    }, *this);
  }
  if (step.printResult == desktop::PrintResult::Cancelled) return step.printResult;
  const int from = step.from > 0 ? step.from : 1;
  const int to = step.to > 0 ? std::min(step.to, pageCount) : pageCount;
  for (int page = from; page <= to; ++page) {
    QPicture sheet;
    QPainter painter(&sheet);
    const bool painted = paint(painter, page - 1);
    calls_[at].pagesPrinted.push_back(page - 1);
    if (!painted) return desktop::PrintResult::Failed;
  }
  return step.printResult;
}

bool ScriptedDesktop::shellOpen(const QString& target) {
  calls_.push_back(Call{Kind::ShellOpen, {}, {}, Buttons::OK, desktop::Icon::None, target, {}, {}});
  return shellOpenResult_;
}

bool ScriptedDesktop::startProgram(const QString& program, const QStringList& arguments) {
  calls_.push_back(Call{Kind::StartProgram, {}, {}, Buttons::OK, desktop::Icon::None, program, arguments, {}});
  return startProgramResult_;
}

bool ScriptedDesktop::printWidget(QWidget& widget) {
  calls_.push_back(Call{Kind::Print, widget.windowTitle(), {}, Buttons::OK, desktop::Icon::None,
                        widget.window()->objectName(), {}, {}});
  Printed p{widget.window()->objectName(),
            QSizeF(geometry::toTwips(widget.width()), geometry::toTwips(widget.height())), {}};
  for (const QAbstractButton* b : widget.findChildren<QAbstractButton*>())
    if (b->isVisibleTo(&widget)) p.visibleButtons << b->text();
  printed_.push_back(p);
  if (!printFile_.isEmpty()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile_);
    if (!desktop::printWidgetOn(printer, widget)) ADD_FAILURE() << "the window could not be printed into a PDF";
  }
  return printResult_;
}

namespace {

// Runs the steps as a long work recorded in `calls`, cancelled before step
// `cancelAt` (-1: none) when it offers Cancel.
desktop::WorkResult runRecorded(std::vector<ScriptedDesktop::Call>& calls, const QString& text, int count,
                                const desktop::WorkStep& step, int cancelAt, bool cancellable) {
  calls.push_back(ScriptedDesktop::Call{ScriptedDesktop::Kind::Progress, text, {}, desktop::Buttons::OK,
                                        desktop::Icon::None, {}, {}, {}});
  const std::size_t at = calls.size() - 1;  // steps may record calls of their own
  calls[at].pageCount = count;
  calls[at].cancellable = cancellable;
  for (int i = 0; i < count; ++i) {
    if (cancellable && i == cancelAt) return desktop::WorkResult::Cancelled;
    const bool ok = step(i);
    calls[at].stepsRun = i + 1;
    if (!ok) return desktop::WorkResult::Failed;
  }
  return desktop::WorkResult::Done;
}

}  // namespace

desktop::WorkResult ScriptedDesktop::runSteps(const QString& text, int count, const desktop::WorkStep& step) {
  return runRecorded(calls_, text, count, step, cancelAt_, true);
}

desktop::WorkResult ScriptedDesktop::runStepsToTheEnd(const QString& text, int count, const desktop::WorkStep& step) {
  return runRecorded(calls_, text, count, step, cancelAt_, false);
}

void ScriptedDesktop::runModal(Form& form) {
  // A window that closed itself while it was being shown has no modal loop to run.
  if (!form.isVisible()) return;
  const QString name = form.formName();
  calls_.push_back(Call{Kind::Modal, form.Caption(), {}, Buttons::OK, desktop::Icon::None, name, {}, {}});
  QPointer<Form> f = &form;
  Step step;
  const bool scripted = take(Kind::Modal, name, step);
  if (scripted && step.text != name) {
    ADD_FAILURE() << "modal window " << name.toStdString() << " shown; the script expects "
                  << step.text.toStdString();
  } else if (scripted && step.act) {
    step.act(form);
  }
  // A modal window must have ended by now: it never blocks a test.
  if (f && f->isVisible() && !f->isUnloading()) {
    if (scripted && step.text == name) ADD_FAILURE() << "modal window " << name.toStdString() << " is still open";
    forms::unload(*f, Form::CloseBox);
    if (f && f->isVisible()) f->Hide();
  }
}
