#include "desktop.h"

#include "accessible.h"
#include "form.h"
#include "forms.h"
#include "machine/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTime>

#include <algorithm>
#include <bit>
#include <pwd.h>
#include <unistd.h>

namespace desktop {

namespace {

Desktop* g_installed = nullptr;

QtDesktop& qtDesktop() {
  static QtDesktop d;
  return d;
}

const char* const kRoutedSchemes[] = {"http", "https", "mailto", "file"};

// Receives the URLs Qt is asked to open and hands them to the services in force.
class UrlRouter : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& url) {
    services().shellOpen(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString());
  }
};

UrlRouter* g_router = nullptr;

std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool hasDrive(const QString& s) {
  return s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].isLetter() && s[0].unicode() < 128;
}

// The window a dialog opens over: our modal window when one is up, else the
// window of ours the window system has made the active one (where the person
// is), else the program's active window as the form manager knows it. The
// window system's word on the active window lags behind: right after a file
// or print dialog closed it names no window until it has handed the focus
// back, so a dialog that follows at once (the progress of the save just
// chosen) would belong to nobody and hand the focus back to nobody.
QWidget* dialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal->window();
  if (auto* shown = qobject_cast<Form*>(QApplication::activeWindow()); shown && shown->isVisible()) return shown;
  if (Form* active = forms::activeForm(); active && active->isVisible()) return active;
  return QApplication::activeWindow();
}

// The window a dialog opens over. When the dialog closes the window system
// is asked to give that window the focus back: with no window manager (and
// with some that have one) the focus would otherwise go nowhere, and the
// window's access keys and shortcuts would stay dead until a click.
class OwnerFocus {
 public:
  OwnerFocus() : owner_(dialogOwner()) {}
  ~OwnerFocus() { bringToFront(owner_); }
  QWidget* owner() const { return owner_; }

 private:
  QPointer<QWidget> owner_;
};

// Qt's own dialogs open dialogs of their own over themselves: the print
// dialog its Properties and its "…" file chooser, the print and file dialogs
// their question whether to replace a file. When one of those closes, the
// window system is asked to give the keyboard back to the dialog under it, as
// OwnerFocus does for the window under the dialog: with no window manager it
// would go to no window, and the dialog would take no key until a click.
class NestedDialogsHandBack : public QObject {
 public:
  explicit NestedDialogsHandBack(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~NestedDialogsHandBack() override { qApp->removeEventFilter(this); }
  NestedDialogsHandBack(const NestedDialogsHandBack&) = delete;
  NestedDialogsHandBack& operator=(const NestedDialogsHandBack&) = delete;

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      if (w != dialog_ && w->isWindow() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window) &&
          openedOverDialog(*w))
        handBackLater(w->parentWidget()->window());
    }
    return false;
  }

 private:
  // `w` stands over our dialog: its parent is the dialog, a control of it, or
  // a window that itself stands over it.
  bool openedOverDialog(const QWidget& w) const {
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
      if (p == dialog_) return true;
    return false;
  }

  // Once the closing has run its course: the window under the one that
  // closed gets the keyboard, if it is still up and is the modal window the
  // person works in (not when something else opened meanwhile). Asked even
  // where the program already counts it active: right after a message box
  // closes the program may, while the window system gives the keyboard to no
  // window.
  static void handBackLater(QWidget* under) {
    QPointer<QWidget> back = under;
    QMetaObject::invokeMethod(
        qApp,
        [back] {
          if (back && back->isVisible() && QApplication::activeModalWidget() == back) bringToFront(back);
        },
        Qt::QueuedConnection);
  }

  QPointer<QWidget> dialog_;
};

// A dialog over a window of the program. An assistive tool can close that
// window while the dialog is up, and the window's children go with it: the
// dialog lives on the heap, so it is deleted once, by whichever goes first.
// A dialog the dialog opens over itself hands the keyboard back to it.
template <class Dialog>
class DialogOver {
 public:
  template <class... Args>
  explicit DialogOver(QWidget* window, Args&&... args)
      : window_(window), hadWindow_(window != nullptr), dialog_(new Dialog(std::forward<Args>(args)..., window)),
        nested_(dialog_) {}
  ~DialogOver() { delete dialog_.data(); }
  DialogOver(const DialogOver&) = delete;
  DialogOver& operator=(const DialogOver&) = delete;

  Dialog* operator->() const { return dialog_.data(); }
  Dialog& operator*() const { return *dialog_; }
  // The dialog, or the window it was over, is gone: nothing it was asked for
  // is wanted any more.
  bool gone() const { return !dialog_ || (hadWindow_ && !window_); }

 private:
  QPointer<QWidget> window_;
  bool hadWindow_;
  QPointer<Dialog> dialog_;
  NestedDialogsHandBack nested_;
};

}  // namespace

void bringToFront(QWidget* window) {
  if (!window || !window->isVisible()) return;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  window->raise();
  window->activateWindow();
}

WorkResult Desktop::runSteps(const QString&, int count, const WorkStep& step) {
  for (int i = 0; i < count; ++i)
    if (!step(i)) return WorkResult::Failed;
  return WorkResult::Done;
}

WorkResult Desktop::runStepsToTheEnd(const QString& text, int count, const WorkStep& step) {
  return Desktop::runSteps(text, count, step);
}

Desktop& services() { return g_installed ? *g_installed : qtDesktop(); }

Desktop* install(Desktop* d) {
  Desktop* previous = g_installed;
  g_installed = d;
  return previous;
}

void routeUrlOpening() {
  if (g_router) return;
  g_router = new UrlRouter;
  for (const char* scheme : kRoutedSchemes)
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), g_router, "open");
}

void unrouteUrlOpening() {
  if (!g_router) return;
  for (const char* scheme : kRoutedSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  delete g_router;
  g_router = nullptr;
}

// ---- helpers -------------------------------------------------------------------

QString shownTitle(const QString& title) { return title.isEmpty() ? QStringLiteral("Tavorin") : title; }

Answer closeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK: return Answer::OK;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
  }
}

QString documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString fileNameOf(QString name) {
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  name.remove(QChar(0));
  return name;
}

QString qtFileFilter(const QString& programFilter) {
  const QStringList parts = programFilter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i];
    name.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    out << name.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

QString programPath(const QString& hostPath) {
  const QString root = machine::installRoot();
  const QString clean = QDir::cleanPath(hostPath);
  if (clean == root) return QStringLiteral("C:\\");
  if (!clean.startsWith(root + QLatin1Char('/'))) return hostPath;
  QString rest = clean.mid(root.size() + 1);
  rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return QStringLiteral("C:\\") + rest;
}

QUrl shellUrl(const QString& target) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (!hasDrive(target) && scheme.match(target).hasMatch()) return QUrl(target);
  if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QUrl(QStringLiteral("http://") + target);
  return QUrl::fromLocalFile(machine::hostPath(target));
}

// ---- QtDesktop -----------------------------------------------------------------

QtDesktop::QtDesktop() : state_(static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay())) {}

Answer QtDesktop::messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  const OwnerFocus owner;
  DialogOver<QMessageBox> box(owner.owner());
  box->setText(text);
  box->setWindowTitle(shownTitle(title));
  switch (icon) {
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
  }
  QMessageBox::StandardButtons b;
  QMessageBox::StandardButton escape = QMessageBox::NoButton;
  switch (buttons) {
    case Buttons::OK: b = QMessageBox::Ok; escape = QMessageBox::Ok; break;
    case Buttons::OKCancel: b = QMessageBox::Ok | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case Buttons::AbortRetryIgnore: b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
    case Buttons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case Buttons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::RetryCancel: b = QMessageBox::Retry | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
  }
  box->setStandardButtons(b);
  if (escape != QMessageBox::NoButton) box->setEscapeButton(escape);
  const int chosen = box->exec();
  if (box.gone()) return closeAnswer(buttons);
  switch (chosen) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
  }
  return closeAnswer(buttons);
}

QString QtDesktop::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  const OwnerFocus owner;
  DialogOver<QInputDialog> dialog(owner.owner());
  dialog->setWindowTitle(shownTitle(title));
  dialog->setLabelText(prompt);
  dialog->setTextValue(defaultText);
  const bool ok = dialog->exec() == QDialog::Accepted;
  return ok && !dialog.gone() ? dialog->textValue() : QString();
}

namespace {

// A file dialog set up for `request`. A save dialog adds the default suffix
// itself, so its question whether to replace a file is about the name that
// will be written; Qt's own dialog then, because a desktop's native one may
// ask about the name as typed, before the suffix.
void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  dialog.setWindowTitle(request.title);
  if (!request.initialDir.isEmpty()) dialog.setDirectory(machine::hostPath(request.initialDir));
  dialog.setNameFilter(qtFileFilter(request.filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (mode == QFileDialog::AcceptSave && !request.defaultSuffix.isEmpty()) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(request.defaultSuffix);
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

// The file dialog over the active window: the chosen file as a program path,
// "" when cancelled or when the window went meanwhile.
QString askForFile(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  const OwnerFocus owner;
  DialogOver<QFileDialog> dialog(owner.owner());
  setUpFileDialog(*dialog, request, mode);
  if (dialog->exec() != QDialog::Accepted || dialog.gone() || dialog->selectedFiles().isEmpty()) return QString();
  return programPath(dialog->selectedFiles().constFirst());
}

}  // namespace

QString QtDesktop::openFile(const FileDialogRequest& request) { return askForFile(request, QFileDialog::AcceptOpen); }

bool QtDesktop::shellOpen(const QString& target) {
  if (target.trimmed().isEmpty()) return false;
  // Our own URL routing would hand the address straight back here.
  const bool routed = g_router != nullptr;
  if (routed) unrouteUrlOpening();
  const bool ok = QDesktopServices::openUrl(shellUrl(target.trimmed()));
  if (routed) routeUrlOpening();
  return ok;
}

QString desktopProgram(const QString& program) {
  if (program.compare(QLatin1String("calc"), Qt::CaseInsensitive) == 0 ||
      program.compare(QLatin1String("calc.exe"), Qt::CaseInsensitive) == 0) {
    for (const char* name : kCalculators) {
      const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
      if (!found.isEmpty()) return found;
    }
    return QString();
  }
  return program;
}

bool QtDesktop::startProgram(const QString& program, const QStringList& arguments) {
  const QString path = hasDrive(program) ? machine::hostPath(program) : desktopProgram(program);
  if (path.isEmpty()) return false;
  return QProcess::startDetached(path, arguments);
}

QString QtDesktop::saveFile(const FileDialogRequest& request) { return askForFile(request, QFileDialog::AcceptSave); }

std::unique_ptr<QFileDialog> saveFileDialog(const FileDialogRequest& request, QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  setUpFileDialog(*dialog, request, QFileDialog::AcceptSave);
  return dialog;
}

namespace {

// The boxes of the print dialog's page range are named by the texts beside
// them (left to itself, each reads as the frame around them, "Print range").
void nameRangeBoxes(QPrintDialog& dialog) {
  auto* range = dialog.findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
  if (!range) return;
  const struct {
    const char* box;
    const char* caption;
  } named[] = {{"from", "printRange"}, {"to", "label_3"}, {"pagesLineEdit", "pagesRadioButton"}, {"pageSetCombo", "pageSetLabel"}};
  for (const auto& n : named) {
    auto* box = range->findChild<QWidget*>(QString::fromLatin1(n.box));
    QWidget* caption = range->findChild<QWidget*>(QString::fromLatin1(n.caption));
    QString text;
    if (auto* label = qobject_cast<QLabel*>(caption)) {
      text = label->text();
      label->setBuddy(box);
    } else if (auto* button = qobject_cast<QAbstractButton*>(caption)) {
      text = button->text();
    }
    if (box && !text.isEmpty()) box->setAccessibleName(ui::readableCaption(text));
  }
}

}  // namespace

void setUpPrintDialog(QPrintDialog& dialog, const QString& title, int pageCount) {
  nameRangeBoxes(dialog);
  dialog.setWindowTitle(title);
  dialog.setMinMax(1, pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // Printing to a file offers the document's name in the documents folder
  // (left to itself the dialog offers the program's working folder).
  if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
    file->setText(QDir(documentsFolder()).filePath(fileNameOf(title.trimmed()) + QStringLiteral(".pdf")));
}

PrintResult QtDesktop::printDocument(const QString& title, int pageCount, const PagePainter& paint) {
  if (pageCount < 1) return PrintResult::Failed;
  QPrinter printer(QPrinter::HighResolution);
  // The print dialog offers "<document name>.pdf" when printing to a file.
  printer.setDocName(title.trimmed());
  printer.setFullPage(true);  // the document keeps its own margins
  printer.setFromTo(1, pageCount);
  {
    // The window that asked may close while the dialog is up: then what it
    // would print is gone too, and nothing is printed.
    const OwnerFocus owner;
    DialogOver<QPrintDialog> dialog(owner.owner(), &printer);
    setUpPrintDialog(*dialog, title, pageCount);
    if (dialog->exec() != QDialog::Accepted || dialog.gone()) return PrintResult::Cancelled;
  }
  int from = 1, to = pageCount;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::clamp(printer.fromPage(), 1, pageCount);
    to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pageCount, from, pageCount);
  }
  return printPages(printer, from, to, paint, *this);
}

namespace {

// The printer's unit is its dot; a page's, the twip.
double dotsPerTwip(const QPrinter& printer) { return printer.resolution() / 1440.0; }

// Whether a job on the printer can start: a print server's printer is there,
// a file printed to can be written. Asked before any page is painted.
bool canStart(const QPrinter& printer) {
  if (!printer.isValid()) return false;
  const QString file = printer.outputFileName();
  if (file.isEmpty()) return printer.outputFormat() == QPrinter::NativeFormat;  // a PDF needs a file
  const QFileInfo info(file);
  return info.exists() ? info.isFile() && info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
}

// A job that went wrong after the printer started: stopped, and a file it
// printed to removed, so no half of it is left behind.
PrintResult dropJob(QPrinter& printer, QPainter& painter, PrintResult result) {
  printer.abort();
  if (painter.isActive()) painter.end();
  if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
  return result;
}

// A job printed to a file can be dropped at any page: the pages go straight
// to the printer, each painted once, under the progress with its Cancel.
PrintResult printStraight(QPrinter& printer, int from, int to, const PagePainter& paint, Desktop& desk) {
  QPainter painter;
  // Opens the file: one that cannot be written is found before any page.
  if (!painter.begin(&printer)) return PrintResult::Failed;
  const double scale = dotsPerTwip(printer);
  const WorkResult made = desk.runSteps(QStringLiteral("Printing\u2026"), to - from + 1, [&](int step) {
    if (step > 0 && !printer.newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    const bool painted = paint(painter, from - 1 + step);
    painter.restore();
    return painted;
  });
  if (made != WorkResult::Done)
    return dropJob(printer, painter, made == WorkResult::Cancelled ? PrintResult::Cancelled : PrintResult::Failed);
  if (!painter.end() || printer.printerState() == QPrinter::Error) return dropJob(printer, painter, PrintResult::Failed);
  return PrintResult::Printed;
}

}  // namespace

PrintResult printPages(QPrinter& printer, int from, int to, const PagePainter& paint, Desktop& desk) {
  if (from > to || !canStart(printer)) return PrintResult::Failed;
  if (!printer.outputFileName().isEmpty()) return printStraight(printer, from, to, paint, desk);
  return printPagesRecordedFirst(printer, from, to, paint, desk);
}

PrintResult printPagesRecordedFirst(QPrinter& printer, int from, int to, const PagePainter& paint, Desktop& desk) {
  if (from > to || !canStart(printer)) return PrintResult::Failed;
  // The recordings wait compressed in a temporary file (a page of text
  // records to some 30 KB, compressed to some 1.5 KB), so thousands of
  // pages cost neither memory nor much disk.
  QTemporaryFile recordings;
  if (!recordings.open()) return PrintResult::Failed;
  std::vector<qint64> sizes;
  const WorkResult recorded = desk.runSteps(QStringLiteral("Printing\u2026"), to - from + 1, [&](int step) {
    QPicture sheet;
    QPainter recorder;
    if (!recorder.begin(&sheet)) return false;
    const bool painted = paint(recorder, from - 1 + step);
    recorder.end();
    if (!painted) return false;
    const QByteArray page = qCompress(QByteArray(sheet.data(), static_cast<qsizetype>(sheet.size())), 1);
    sizes.push_back(page.size());
    return recordings.write(page) == page.size();
  });
  if (recorded != WorkResult::Done)
    return recorded == WorkResult::Cancelled ? PrintResult::Cancelled : PrintResult::Failed;
  if (!recordings.seek(0)) return PrintResult::Failed;
  QPainter painter;
  if (!painter.begin(&printer)) return PrintResult::Failed;
  const double scale = dotsPerTwip(printer);
  // From here on the job goes to the printer whatever happens: its progress
  // offers no Cancel, and the window answers meanwhile.
  const WorkResult played =
      desk.runStepsToTheEnd(QStringLiteral("Sending the pages to the printer\u2026"), static_cast<int>(sizes.size()),
                            [&](int i) {
                              if (i > 0 && !printer.newPage()) return false;
                              QPicture sheet;
                              const QByteArray data = qUncompress(recordings.read(sizes[static_cast<std::size_t>(i)]));
                              sheet.setData(data.constData(), static_cast<uint>(data.size()));
                              painter.save();
                              // A recording plays back enlarged by the printer's resolution over its
                              // own: scaled back, a twip of the page is a twip on paper.
                              painter.scale(scale * sheet.logicalDpiX() / printer.logicalDpiX(),
                                            scale * sheet.logicalDpiY() / printer.logicalDpiY());
                              painter.drawPicture(0, 0, sheet);
                              painter.restore();
                              return true;
                            });
  if (played != WorkResult::Done) return dropJob(printer, painter, PrintResult::Failed);
  if (!painter.end() || printer.printerState() == QPrinter::Error) return dropJob(printer, painter, PrintResult::Failed);
  return PrintResult::Printed;
}

bool printWidgetOn(QPrinter& printer, QWidget& widget) {
  if (widget.width() <= 0 || widget.height() <= 0) return false;
  // Recorded first: a window rendered straight onto a printer goes through a
  // bitmap, while a recording keeps its texts and lines as they were drawn.
  QPicture recording;
  {
    QPainter recorder(&recording);
    widget.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  const double scale =
      std::min(page.width() / static_cast<double>(widget.width()), page.height() / static_cast<double>(widget.height()));
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), widget.size()));
  // A recording plays back enlarged by the printer's resolution over its own;
  // the window's pixels are what the scale above is for.
  painter.scale(static_cast<double>(recording.logicalDpiX()) / printer.logicalDpiX(),
                static_cast<double>(recording.logicalDpiY()) / printer.logicalDpiY());
  painter.drawPicture(0, 0, recording);
  const bool ended = painter.end();
  return ended && printer.printerState() != QPrinter::Error;
}

bool QtDesktop::printWidget(QWidget& widget) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(widget.window()->windowTitle().trimmed());
  QPointer<QWidget> shown = &widget;
  {
    const OwnerFocus owner;
    DialogOver<QPrintDialog> dialog(widget.window(), &printer);
    nameRangeBoxes(*dialog);
    if (dialog->exec() != QDialog::Accepted || dialog.gone() || !shown) return false;
  }
  return printWidgetOn(printer, widget);
}

namespace {

// Keeps a progress without Cancel up until its work ends: Escape and its
// close box would otherwise hide it, and with it the guard that keeps the
// person from starting the same work again meanwhile.
class StaysUp : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      e->ignore();
      return true;
    }
    return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
  }
};

// Runs the steps under a progress over the active window, with a Cancel
// button when `cancellable`. The progress shows once the work has taken a
// while; from then on the window under it paints and answers between steps.
WorkResult runUnderProgress(const QString& text, int count, const WorkStep& step, bool cancellable) {
  const OwnerFocus owner;
  // On the heap like every dialog here: the window under it may close while
  // it is up (the dialog lets events through to show its progress).
  DialogOver<QProgressDialog> progress(owner.owner(), text, QStringLiteral("Cancel"), 0, std::max(count, 1));
  progress->setWindowTitle(shownTitle(QString()));
  progress->setWindowModality(Qt::ApplicationModal);
  progress->setMinimumDuration(400);  // work done sooner shows no dialog
  progress->setAutoReset(false);
  progress->setAutoClose(false);
  StaysUp staysUp;
  if (!cancellable) {
    progress->setCancelButton(nullptr);
    progress->setWindowFlag(Qt::WindowCloseButtonHint, false);
    progress->installEventFilter(&staysUp);
  }
  // The bar is named by the work it shows, for screen readers.
  if (auto* bar = progress->findChild<QProgressBar*>())
    bar->setAccessibleName(text.isEmpty() ? QStringLiteral("Progress") : text);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct CursorBack {
    ~CursorBack() { QApplication::restoreOverrideCursor(); }
  } cursorBack;
  for (int i = 0; i < count; ++i) {
    if (!progress.gone()) progress->setValue(i);  // lets the window paint and the dialog's Cancel be pressed
    // Work that cannot be stopped goes on, also when its progress went with its window.
    if (cancellable && (progress.gone() || progress->wasCanceled())) return WorkResult::Cancelled;
    if (!step(i)) return WorkResult::Failed;
  }
  return WorkResult::Done;
}

}  // namespace

WorkResult QtDesktop::runSteps(const QString& text, int count, const WorkStep& step) {
  return runUnderProgress(text, count, step, true);
}

WorkResult QtDesktop::runStepsToTheEnd(const QString& text, int count, const WorkStep& step) {
  return runUnderProgress(text, count, step, false);
}

void QtDesktop::runModal(Form& form) {
  QPointer<Form> f = &form;
  if (!f->isVisible()) return;
  QEventLoop loop;
  QObject::connect(f, &Form::closedOrHidden, &loop, &QEventLoop::quit);
  QObject::connect(f, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::DialogExec);
}

QString QtDesktop::userName() {
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
  if (name.isEmpty()) {
    if (const passwd* pw = getpwuid(getuid())) name = QString::fromLocal8Bit(pw->pw_name);
  }
  return name;
}

QDateTime QtDesktop::now() { return QDateTime::currentDateTime(); }

double QtDesktop::timer() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void QtDesktop::randomize(double seed) { state_ = std::bit_cast<std::uint64_t>(seed); }

double QtDesktop::rnd() { return static_cast<double>(splitmix(state_) >> 11) * 0x1.0p-53; }

}  // namespace desktop

#include "desktop.moc"
