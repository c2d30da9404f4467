#include "desktop.h"

#include "form.h"
#include "machine/paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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

// A dialog over a window of the program. An assistive tool can close that
// window while the dialog is up, and the window's children go with it: the
// dialog lives on the heap, so it is deleted once, by whichever goes first.
template <class Dialog>
class DialogOver {
 public:
  template <class... Args>
  explicit DialogOver(QWidget* window, Args&&... args)
      : window_(window), hadWindow_(window != nullptr), dialog_(new Dialog(std::forward<Args>(args)..., window)) {}
  ~DialogOver() { delete dialog_.data(); }
  DialogOver(const DialogOver&) = delete;
  DialogOver& operator=(const DialogOver&) = delete;

  Dialog* operator->() const { return dialog_.data(); }
  // The dialog, or the window it was over, is gone: nothing it was asked for
  // is wanted any more.
  bool gone() const { return !dialog_ || (hadWindow_ && !window_); }

 private:
  QPointer<QWidget> window_;
  bool hadWindow_;
  QPointer<Dialog> dialog_;
};

}  // namespace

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
  DialogOver<QMessageBox> box(QApplication::activeWindow());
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
  DialogOver<QInputDialog> dialog(QApplication::activeWindow());
  dialog->setWindowTitle(shownTitle(title));
  dialog->setLabelText(prompt);
  dialog->setTextValue(defaultText);
  const bool ok = dialog->exec() == QDialog::Accepted;
  return ok && !dialog.gone() ? dialog->textValue() : QString();
}

namespace {

// The file dialog over the active window: the chosen file as a program path,
// "" when cancelled or when the window went meanwhile.
QString askForFile(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  DialogOver<QFileDialog> dialog(QApplication::activeWindow());
  dialog->setWindowTitle(request.title);
  if (!request.initialDir.isEmpty()) dialog->setDirectory(machine::hostPath(request.initialDir));
  dialog->setNameFilter(qtFileFilter(request.filter));
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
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

PrintResult QtDesktop::printDocument(const QString& title, int pageCount, const PagePainter& paint) {
  if (pageCount < 1) return PrintResult::Failed;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title);
  printer.setFullPage(true);  // the document keeps its own margins
  printer.setFromTo(1, pageCount);
  {
    // The window that asked may close while the dialog is up: then what it
    // would print is gone too, and nothing is printed.
    DialogOver<QPrintDialog> dialog(QApplication::activeWindow(), &printer);
    dialog->setWindowTitle(title);
    dialog->setMinMax(1, pageCount);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog->exec() != QDialog::Accepted || dialog.gone()) return PrintResult::Cancelled;
  }
  int from = 1, to = pageCount;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = std::clamp(printer.fromPage(), 1, pageCount);
    to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pageCount, from, pageCount);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return PrintResult::Failed;
  const double scale = printer.resolution() / 1440.0;
  for (int page = from; page <= to; ++page) {
    if (page > from && !printer.newPage()) {
      painter.end();
      return PrintResult::Failed;
    }
    painter.save();
    painter.scale(scale, scale);
    paint(painter, page - 1);
    painter.restore();
  }
  const bool ended = painter.end();
  return ended && printer.printerState() != QPrinter::Error ? PrintResult::Printed : PrintResult::Failed;
}

bool QtDesktop::printWidget(QWidget& widget) {
  QPrinter printer(QPrinter::HighResolution);
  QPointer<QWidget> shown = &widget;
  {
    DialogOver<QPrintDialog> dialog(widget.window(), &printer);
    if (dialog->exec() != QDialog::Accepted || dialog.gone() || !shown) return false;
  }
  const QPixmap image = widget.grab();
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  QSize size = image.size();
  size.scale(page.size(), Qt::KeepAspectRatio);
  painter.setViewport(page.x(), page.y(), size.width(), size.height());
  painter.setWindow(image.rect());
  painter.drawPixmap(0, 0, image);
  return painter.end();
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
