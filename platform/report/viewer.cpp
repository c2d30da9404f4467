#include "viewer.h"

#include "page_area_accessible.h"

#include "ui/accessible.h"
#include "ui/geometry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {
constexpr double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(tr("Report page"));
}

void PageView::display(const Report* report, const PageRows* rows, double zoom) {
  report_ = report;
  rows_ = rows;
  zoom_ = zoom;
  resize(sizeHint());
  QWidget::update();
}

QSize PageView::sizeHint() const {
  const QSizeF paper = report_ ? report_->pageSize() : QSizeF(kLetterWidthTwips, kLetterHeightTwips);
  const double scale = zoom_ / geometry::twipsPerPixel();
  return QSize(static_cast<int>(std::ceil(paper.width() * scale)), static_cast<int>(std::ceil(paper.height() * scale)));
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!report_ || !rows_) return;
  const double scale = zoom_ / geometry::twipsPerPixel();
  painter.scale(scale, scale);
  report_->paintPage(painter, *rows_);
}

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent), view_(new PageView) {
  for (double z : kZooms) zoomBox.addItem(QStringLiteral("%1%").arg(std::lround(z * 100)), z);
  zoomBox.setCurrentIndex(2);
  zoomBox.setAccessibleName(tr("Zoom"));
  zoomLabel.setBuddy(&zoomBox);
  pageLabel.setBuddy(&pageBox);
  pageBox.setAccessibleName(tr("Page number"));
  pageBox.setValidator(&pageNumbers_);
  pageBox.setAlignment(Qt::AlignRight);
  pageBox.setMaximumWidth(pageBox.fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  pageCountLabel.setMinimumWidth(pageCountLabel.fontMetrics().horizontalAdvance(QStringLiteral("of 0000000")));

  auto* bar = new QHBoxLayout;
  bar->addWidget(&firstButton);
  bar->addWidget(&previousButton);
  bar->addWidget(&pageLabel);
  bar->addWidget(&pageBox);
  bar->addWidget(&pageCountLabel);
  bar->addWidget(&nextButton);
  bar->addWidget(&lastButton);
  bar->addStretch();
  bar->addWidget(&zoomLabel);
  bar->addWidget(&zoomBox);

  scroll_.setWidget(view_);
  scroll_.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_.setBackgroundRole(QPalette::Dark);
  scroll_.setFocusPolicy(Qt::StrongFocus);
  scroll_.setAccessibleName(tr("Page area"));
  scroll_.setAccessibleDescription(
      tr("PageUp and PageDown turn the page, Home and End go to the first and the last page"));
  scroll_.verticalScrollBar()->setAccessibleName(tr("Up and down the page"));
  scroll_.horizontalScrollBar()->setAccessibleName(tr("Across the page"));
  const auto order = tabOrder();
  for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  unreadNotice.setWordWrap(true);
  unreadNotice.setStyleSheet(QStringLiteral("color: #a00000;"));
  unreadNotice.hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(&unreadNotice);
  layout->addWidget(&scroll_, 1);

  connect(&firstButton, &QPushButton::clicked, this, [this] { setPage(0); });
  connect(&previousButton, &QPushButton::clicked, this, [this] { setPage(page_ - 1); });
  connect(&nextButton, &QPushButton::clicked, this, [this] { setPage(page_ + 1); });
  connect(&lastButton, &QPushButton::clicked, this, [this] { setPage(pages_ - 1); });
  connect(&zoomBox, &QComboBox::currentIndexChanged, this,
          [this](int i) { setZoom(zoomBox.itemData(i).toDouble()); });
  // A number typed and left without Enter goes back to the page shown.
  connect(&pageBox, &QLineEdit::editingFinished, this, [this] {
    if (!pageBox.hasFocus()) showPage();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{this, &firstButton, &previousButton, &pageBox, &nextButton,
                                                   &lastButton, &zoomBox, &scroll_, scroll_.viewport(), view_})
    w->installEventFilter(this);
  showPage();
  makePageAreaReadable(*this, scroll_);
  qApp->installEventFilter(&popupKeys_);
}

std::array<QWidget*, 7> ReportViewer::tabOrder() {
  // Reading order: along the bar, then to the page.
  return {&firstButton, &previousButton, &pageBox, &nextButton, &lastButton, &zoomBox, &scroll_};
}

void ReportViewer::placeInTabOrderAfter(QWidget& before) {
  // Qt moves one control at a time behind another: the whole chain again.
  QWidget* previous = &before;
  for (QWidget* w : tabOrder()) {
    setTabOrder(previous, w);
    previous = w;
  }
}

QString ReportViewer::pageText() const {
  return pages_ > 0 ? tr("Page %1 of %2").arg(page_ + 1).arg(pages_) : QString();
}

bool ReportViewer::turnPageByKey(int key) {
  switch (key) {
    case Qt::Key_PageUp: setPage(page_ - 1); return true;
    case Qt::Key_PageDown: setPage(page_ + 1); return true;
    case Qt::Key_Home: setPage(0); return true;
    case Qt::Key_End: setPage(pages_ - 1); return true;
    default: return false;
  }
}

void ReportViewer::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The window the viewer is shown in takes its closing keys from here on.
  if (window() == closedByKeys_) return;
  if (closedByKeys_) closedByKeys_->removeEventFilter(this);
  closedByKeys_ = window();
  if (closedByKeys_ != this) closedByKeys_->installEventFilter(this);
}

bool ReportViewer::isCtrlW(const QKeyEvent& key) {
  return key.key() == Qt::Key_W && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool ReportViewer::closesTheWindow(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) || isCtrlW(key);
}

bool ReportViewer::PopupKeys::eventFilter(QObject* watched, QEvent* event) {
  // A list or menu open over the viewer's window takes Ctrl+W as it takes
  // Escape: it closes, and the window stays. The key is handed to the list
  // or menu itself (or the control in it with the focus) and ends there.
  if (event->type() != QEvent::KeyPress || !isCtrlW(*static_cast<QKeyEvent*>(event))) return false;
  QWidget* popup = QApplication::activePopupWidget();
  const QWidget* over = viewer_.closedByKeys_;
  if (!popup || !over || watched != (popup->focusWidget() ? popup->focusWidget() : popup)) return false;
  // Opened by a control of the window, or by a list or menu opened so.
  const QWidget* opener = popup->parentWidget();
  while (opener && opener->window() != over && opener->window()->windowType() == Qt::Popup)
    opener = opener->window()->parentWidget();
  if (!opener || opener->window() != over) return false;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(watched, &escape);
  event->accept();
  return true;
}

bool ReportViewer::eventFilter(QObject* watched, QEvent* event) {
  // Escape and Ctrl+W close the window, wherever its focus is: taken as the
  // key press reaches the window itself, passed on by the control that had it
  // and did not use it. A list or menu open over the window (the zoom list,
  // the page box's menu) is a window of its own: the key goes there, closes
  // it, and never reaches this one. The key press, and not an earlier look
  // at the key, is what acts, so it holds however late the press arrives
  // (with a screen reader listening, the toolkit hands every key round the
  // accessibility bus first and delivers it afterwards).
  //
  // Ctrl+W has no use in any control of the window, but the zoom list keeps
  // every key that carries a character (Ctrl+W carries a control character)
  // as type-ahead among its items: it is taken as it reaches the control
  // with the focus, before the control sees it.
  if (event->type() == QEvent::KeyPress && closedByKeys_ && closesTheWindow(*static_cast<QKeyEvent*>(event)) &&
      (watched == closedByKeys_ || isCtrlW(*static_cast<QKeyEvent*>(event)))) {
    event->accept();
    window()->close();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the page box: that page, or the nearest there is.
    if (watched == &pageBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      goToTypedPage();
      return true;
    }
    const bool editing = watched == &pageBox && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
    if (!editing && mods == Qt::NoModifier && turnPageByKey(key->key())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ReportViewer::goToTypedPage() {
  bool ok = false;
  const int typed = pageBox.text().trimmed().toInt(&ok);
  if (ok) setPage(typed - 1);
  showPage();  // the box shows the page shown, also after a number out of range
  pageBox.selectAll();
}

void ReportViewer::setReport(const Report* report) {
  report_ = report;
  refresh();
}

void ReportViewer::refresh() {
  pages_ = report_ ? report_->pageCount() : 0;
  page_ = 0;
  readPage();
  scroll_.ensureVisible(0, 0);
}

void ReportViewer::setPage(int page) {
  const int p = std::clamp(page, 0, std::max(0, pages_ - 1));
  if (p == page_) return;
  page_ = p;
  readPage();
  scroll_.ensureVisible(0, 0);
  emit pageChanged(page_);
}

void ReportViewer::setZoom(double zoom) {
  if (zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  const int i = zoomBox.findData(zoom);
  if (i >= 0 && i != zoomBox.currentIndex()) zoomBox.setCurrentIndex(i);
  showPage();
}

void ReportViewer::showPage() {
  pageBox.setText(pages_ > 0 ? QString::number(page_ + 1) : QString());
  pageBox.setEnabled(pages_ > 1);
  pageCountLabel.setText(pages_ > 0 ? tr("of %1").arg(pages_) : QString());
  firstButton.setEnabled(page_ > 0);
  previousButton.setEnabled(page_ > 0);
  nextButton.setEnabled(page_ + 1 < pages_);
  lastButton.setEnabled(page_ + 1 < pages_);
  view_->display(report_, &shown_, zoom_);
}

std::vector<PrintedText> ReportViewer::pageTexts() const {
  return report_ ? report_->pageTexts(shown_) : std::vector<PrintedText>();
}

void ReportViewer::readPage() {
  if (!report_ || pages_ == 0) {
    reading_.stop();
    shown_ = PageRows();
    setNotice(QString());
    showPage();
    return;
  }
  // A busy database is waited out between tries, not in the read: the
  // window paints and answers meanwhile.
  reading_.start(
      [this] {
        shown_ = report_->readPage(page_);
        return shown_.read;
      },
      [this](RowsRead) {
        scroll_.viewport()->unsetCursor();
        // A page whose rows could not be read says so, and why, once.
        setNotice(shown_.listed() ? QString() : shown_.read == RowsRead::Changed ? changedText : busyText);
        showPage();
      });
  if (reading_.waiting()) {
    // The page shows without its rows while it waits; a notice of another page goes.
    setNotice(QString());
    scroll_.viewport()->setCursor(Qt::BusyCursor);
    showPage();
  }
}

void ReportViewer::setNotice(const QString& notice) {
  const bool shown = !notice.isEmpty();
  if (notice == unreadNotice.text() && shown == unreadNotice.isVisibleTo(this)) return;
  unreadNotice.setText(notice);
  unreadNotice.setVisible(shown);
  if (shown) ui::announce(*this, notice);
}

}  // namespace report
