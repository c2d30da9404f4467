#pragma once
// Shows one page of a report at a time, as a document viewer does: first /
// previous / next / last, a box with the page number in which a page is typed
// and Enter pressed, PageUp / PageDown / Home / End, and a zoom. Only the page
// shown is painted, so a report of thousands of pages opens at once.
//
// By keyboard: Tab goes along the bar (First, Previous, the page box, Next,
// Last, the zoom list) and then to the page area; Alt+G reaches the page box
// and Alt+Z the zoom list; Escape and Ctrl+W close the window the viewer is
// in, as they close a document viewer (Escape in the open zoom list, or in
// any menu open over the window, closes only that; Ctrl+W there does as
// Escape does).
#include "busy_retry.h"
#include "report.h"

#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <array>

namespace report {

class PageView : public QWidget {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);
  // Paints the page `rows` were read for (not owned: the viewer's), as read.
  void display(const Report* report, const PageRows* rows, double zoom);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const Report* report_ = nullptr;
  const PageRows* rows_ = nullptr;
  double zoom_ = 1.0;
};

class ReportViewer : public QWidget {
  Q_OBJECT

 public:
  explicit ReportViewer(QWidget* parent = nullptr);

  // The report shown (not owned; it must outlive the viewer or be replaced).
  // Shows its first page.
  void setReport(const Report* report);
  const Report* report() const { return report_; }
  // After the report's rows or texts changed: shows its first page again.
  void refresh();

  int page() const { return page_; }  // 0-based
  int pageCount() const { return report_ ? report_->pageCount() : 0; }
  void setPage(int page);  // clamped to the report's pages
  double zoom() const { return zoom_; }
  void setZoom(double zoom);  // 1.0 is the paper's size on the screen
  // "Page n of N" as the bar shows it ("" without pages).
  QString pageText() const;
  // The rows of the page shown, as they were read when it was turned to:
  // what the page area paints and what it reads to assistive tools.
  const PageRows& shownRows() const { return shown_; }
  std::vector<PrintedText> pageTexts() const;
  // While the database is busy (another computer holds it) a page turned to
  // is read again every retryMs, the window answering meanwhile, until it
  // reads or the database's busy time has passed (then the notice says busy).
  static constexpr int retryMs = BusyRetry::retryMs;
  bool waitingForRows() const { return reading_.waiting(); }
  // PageUp / PageDown turn a page, Home / End go to the first and the last,
  // wherever the focus is in the viewer (in the page box Home and End edit).
  // True when the key turned a page.
  bool turnPageByKey(int key);
  // The same keys pressed on `w`, a control beside the viewer (the window's
  // Print button), turn the page too.
  void takePageKeysFrom(QWidget& w) { w.installEventFilter(this); }
  // Tab goes from `before`, a control of the viewer's window, into the
  // viewer: along its bar, then to the page area, and on to what followed
  // `before`.
  void placeInTabOrderAfter(QWidget& before);
  // Gives the page area the focus (where the window opens): the page keys
  // and the arrows act on the page. (The viewer is no focus proxy: Tab would
  // stop on it before its bar, as on the page area, and skip the bar.)
  void focusPageArea() { scroll_.setFocus(Qt::OtherFocusReason); }

  QPushButton firstButton{tr("First"), this};
  QPushButton previousButton{tr("Previous"), this};
  QLabel pageLabel{tr("Pa&ge"), this};
  QLineEdit pageBox{this};
  QLabel pageCountLabel{this};
  QPushButton nextButton{tr("Next"), this};
  QPushButton lastButton{tr("Last"), this};
  QLabel zoomLabel{tr("&Zoom"), this};
  QComboBox zoomBox{this};
  // Shown while the page's rows could not be read (the page then shows
  // its headers and totals only): busyText, or changedText once the
  // report's rows are no longer those it counted. Said when it shows.
  QLabel unreadNotice{this};
  QString busyText = tr("The rows of this page could not be read: the database may be busy. Turn to another page "
                        "and back to try again.");
  QString changedText = tr("The rows of this report changed after it was made, so they are no longer shown. Make "
                           "the report again to see them as they are now.");

 signals:
  void pageChanged(int page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The bar and the page area, for the page as it was read.
  void showPage();
  // Reads the page shown anew (turned to, or the report refreshed).
  void readPage();
  void setNotice(const QString& notice);
  void goToTypedPage();
  // The bar's controls and the page area, in Tab order.
  std::array<QWidget*, 7> tabOrder();
  // Escape or Ctrl+W.
  static bool closesTheWindow(const QKeyEvent& key);
  static bool isCtrlW(const QKeyEvent& key);
  // Ctrl+W in a list or menu open over the viewer's window.
  class PopupKeys : public QObject {
   public:
    explicit PopupKeys(ReportViewer& viewer) : viewer_(viewer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    ReportViewer& viewer_;
  };

  const Report* report_ = nullptr;
  int page_ = 0;
  int pages_ = 0;  // counted when the report is set or refreshed
  double zoom_ = 1.0;
  QIntValidator pageNumbers_{0, 9999999, this};  // digits only; Enter takes the nearest page
  QScrollArea scroll_{this};
  PageView* view_;
  PageRows shown_;
  BusyRetry reading_{this};  // the page shown, while the database is busy
  QPointer<QWidget> closedByKeys_;  // the window the viewer was last shown in
  PopupKeys popupKeys_{*this};
};

}  // namespace report
