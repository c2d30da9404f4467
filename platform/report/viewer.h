#pragma once
// Shows one page of a report at a time: "Page n of N", first / previous /
// next / last, and a zoom. Only the page shown is painted, so a report of
// thousands of pages opens at once.
#include "report.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

namespace report {

class PageView : public QWidget {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);
  void display(const Report* report, int page, double zoom);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const Report* report_ = nullptr;
  int page_ = 0;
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
  QString pageText() const { return pageLabel.text(); }

  QPushButton firstButton{tr("First"), this};
  QPushButton previousButton{tr("Previous"), this};
  QLabel pageLabel{this};
  QPushButton nextButton{tr("Next"), this};
  QPushButton lastButton{tr("Last"), this};
  QComboBox zoomBox{this};

 signals:
  void pageChanged(int page);

 private:
  void showPage();

  const Report* report_ = nullptr;
  int page_ = 0;
  int pages_ = 0;  // counted when the report is set or refreshed
  double zoom_ = 1.0;
  QScrollArea scroll_{this};
  PageView* view_;
};

}  // namespace report
