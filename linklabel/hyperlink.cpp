#include "linklabel/hyperlink.h"

#include "linklabel/about_box.h"
#include "linklabel/accessible_link.h"
#include "linklabel/cursors.h"
#include "linklabel/property_bag.h"
#include "linklabel/shell.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace navlet {

namespace {

constexpr int kTwipsPerPixel = 15;
// Auto-size margins and floors, in twips: width + 120, height + 60, at least 45 x 15.
constexpr int kMarginWidth = 120 / kTwipsPerPixel;
constexpr int kMarginHeight = 60 / kTwipsPerPixel;
constexpr int kMinWidth = (45 + kTwipsPerPixel - 1) / kTwipsPerPixel;
constexpr int kMinHeight = (15 + kTwipsPerPixel - 1) / kTwipsPerPixel;
// The face's two pointer pictures stand 360 twips from its top, at left 0 and
// 600 twips, below the caption: a face taller than that shows them.
constexpr QPoint kLinkPictureAt(0, 360 / kTwipsPerPixel);
constexpr QPoint kNoLinkPictureAt(600 / kTwipsPerPixel, 360 / kTwipsPerPixel);

int g_live = 0;

// Shift argument of the mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

OleColor toOleColor(const QVariant& v, OleColor fallback) {
  if (v.typeId() == QMetaType::QColor) {
    const QColor c = v.value<QColor>();
    return OleColor(c.red()) | OleColor(c.green()) << 8 | OleColor(c.blue()) << 16;
  }
  bool ok = false;
  const qlonglong n = v.toLongLong(&ok);
  return ok ? static_cast<OleColor>(n) : fallback;  // a stored Long keeps its 32 bits
}

QFont toFont(const QVariant& v, const QFont& fallback) {
  if (v.typeId() == QMetaType::QFont) return v.value<QFont>();
  if (v.typeId() == QMetaType::QString) {
    QFont f;
    if (f.fromString(v.toString())) return f;
  }
  return fallback;
}

bool toBool(const QVariant& v, bool fallback) { return v.isValid() ? v.toBool() : fallback; }

}  // namespace

int liveObjects() { return g_live; }
void countLiveObject(int delta) { g_live += delta; }

QColor toQColor(OleColor color, const QPalette& palette) {
  if (color & 0x80000000u) {
    switch (color & 0xFFu) {
      case 5: return palette.color(QPalette::Base);              // window background
      case 8: return palette.color(QPalette::Text);              // window text
      case 13: return palette.color(QPalette::Highlight);
      case 14: return palette.color(QPalette::HighlightedText);
      case 15: return palette.color(QPalette::Window);           // button face: the form's face
      case 17: return palette.color(QPalette::Disabled, QPalette::Text);
      case 23: return palette.color(QPalette::ToolTipText);
      case 24: return palette.color(QPalette::ToolTipBase);
      default: return palette.color(QPalette::WindowText);       // 18 button text and the rest
    }
  }
  return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

const QStringList& HyperLink::propertyNames() {
  static const QStringList names = {"Caption",   "Target",    "AutoSize",       "LinkAvailable",     "Font",
                                    "BackColor", "ForeColor", "HoverForeColor", "UseHoverForeColor", "UnderlineOnHover"};
  return names;
}

HyperLink::HyperLink(QWidget* parent) : QWidget(parent) {
  countLiveObject(+1);
  installAccessibleLinks();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  font_ = ambientFont();
  faceFont_ = font_;
  // Design size 2625 x 1140 twips.
  resize(2625 / kTwipsPerPixel, 1140 / kTwipsPerPixel);
  setCursor(linkCursor());
}

HyperLink::~HyperLink() { countLiveObject(-1); }

QFont HyperLink::ambientFont() const {
  // We never set the widget's own font, so it is the container's.
  return QWidget::font();
}

// ---- Properties -------------------------------------------------------------

void HyperLink::changed(const char* name, bool redraw) {
  emit PropertyChanged(QString::fromLatin1(name));
  if (redraw) Refresh();
}

void HyperLink::setCaption(const QString& v) {
  caption_ = v;
  changed("Caption", true);
  // Assistive tools read the caption as the link's name.
  QAccessibleEvent named(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
}
void HyperLink::setTarget(const QString& v) { target_ = v; changed("Target", false); }
void HyperLink::setAutoSize(bool v) { autoSize_ = v; changed("AutoSize", true); }
void HyperLink::setLinkAvailable(bool v) { linkAvailable_ = v; changed("LinkAvailable", true); }
void HyperLink::setLinkFont(const QFont& v) { font_ = v; changed("Font", true); }
void HyperLink::setBackColor(uint v) { backColor_ = v; changed("BackColor", true); }
void HyperLink::setForeColor(uint v) { foreColor_ = v; changed("ForeColor", true); }
void HyperLink::setHoverForeColor(uint v) { hoverForeColor_ = v; changed("HoverForeColor", false); }
void HyperLink::setUseHoverForeColor(bool v) { useHoverForeColor_ = v; changed("UseHoverForeColor", false); }
void HyperLink::setUnderlineOnHover(bool v) { underlineOnHover_ = v; changed("UnderlineOnHover", false); }

// ---- Stored form --------------------------------------------------------------

void HyperLink::InitProperties() {
  caption_ = objectName();
  target_.clear();
  autoSize_ = true;
  linkAvailable_ = true;
  backColor_ = kSysButtonFace;
  foreColor_ = kSysButtonText;
  useHoverForeColor_ = true;
  underlineOnHover_ = true;
  hoverForeColor_ = kDefaultHoverForeColor;
  font_ = ambientFont();
}

void HyperLink::ReadProperties(PropertyBag& bag) {
  initializing_ = true;
  caption_ = bag.ReadProperty("Caption", objectName()).toString();
  target_ = bag.ReadProperty("Target", QString()).toString();
  autoSize_ = toBool(bag.ReadProperty("AutoSize", true), true);
  linkAvailable_ = toBool(bag.ReadProperty("LinkAvailable", true), true);
  font_ = toFont(bag.ReadProperty("Font", ambientFont()), ambientFont());
  backColor_ = toOleColor(bag.ReadProperty("BackColor", kSysButtonFace), kSysButtonFace);
  foreColor_ = toOleColor(bag.ReadProperty("ForeColor", kSysButtonText), kSysButtonText);
  useHoverForeColor_ = toBool(bag.ReadProperty("UseHoverForeColor", true), true);
  hoverForeColor_ = toOleColor(bag.ReadProperty("HoverForeColor", kDefaultHoverForeColor), kDefaultHoverForeColor);
  underlineOnHover_ = toBool(bag.ReadProperty("UnderlineOnHover", true), true);
  initializing_ = false;
}

void HyperLink::ReadProperties(const QVariantMap& bag) {
  MapPropertyBag b(bag);
  ReadProperties(static_cast<PropertyBag&>(b));
}

void HyperLink::WriteProperties(PropertyBag& bag) const {
  bag.WriteProperty("Caption", caption_);
  bag.WriteProperty("Target", target_);
  bag.WriteProperty("AutoSize", autoSize_);
  bag.WriteProperty("LinkAvailable", linkAvailable_);
  bag.WriteProperty("Font", font_);
  bag.WriteProperty("BackColor", uint(backColor_));
  bag.WriteProperty("ForeColor", uint(foreColor_));
  bag.WriteProperty("HoverForeColor", uint(hoverForeColor_));
  bag.WriteProperty("UseHoverForeColor", useHoverForeColor_);
  bag.WriteProperty("UnderlineOnHover", underlineOnHover_);
}

QVariantMap HyperLink::WriteProperties() const {
  MapPropertyBag b;
  WriteProperties(static_cast<PropertyBag&>(b));
  return b.values();
}

// ---- Drawing --------------------------------------------------------------------

void HyperLink::Refresh() {
  // The face font is a copy: the hover underline never reaches the Font property.
  faceFont_ = font_;
  faceBack_ = toQColor(backColor_, palette());
  faceText_ = toQColor(hovering_ && useHoverForeColor_ ? hoverForeColor_ : foreColor_, palette());
  if (underlineOnHover_) faceFont_.setUnderline(font_.underline() || hovering_);
  if (autoSize_) {
    initializing_ = true;
    const QFontMetrics fm(faceFont_);
    resize(fm.horizontalAdvance(caption_) + kMarginWidth, height());
    if (width() < kMinWidth) resize(kMinWidth, height());
    resize(width(), fm.height() + kMarginHeight);
    if (height() < kMinHeight) resize(width(), kMinHeight);
    initializing_ = false;
  }
  setCursor(linkAvailable_ ? linkCursor() : noLinkCursor());
  update();
}

void HyperLink::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), faceBack_);
  p.setFont(faceFont_);
  p.setPen(faceText_);
  const QFontMetrics fm(faceFont_);
  // Centred; a caption wider than the face is cut off equally on both sides.
  const qreal x = (width() - fm.horizontalAdvance(caption_)) / 2.0;
  const qreal y = (height() - fm.height()) / 2.0;
  p.drawText(QPointF(x, y + fm.ascent()), caption_);
  p.drawImage(kLinkPictureAt, linkCursorImage());
  p.drawImage(kNoLinkPictureAt, noLinkCursorImage());
  if (focusRect_) {
    QPen pen(faceText_, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void HyperLink::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!initializing_) Refresh();
}

void HyperLink::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  initializing_ = false;
  Refresh();
}

// ---- Pointer ----------------------------------------------------------------------

void HyperLink::startHover() {
  hovering_ = true;
  if (useHoverForeColor_ || underlineOnHover_) Refresh();
  emit MouseHover();
}

void HyperLink::endHover() {
  hovering_ = false;
  if (useHoverForeColor_ || underlineOnHover_) Refresh();
  emit MouseLeave();
}

void HyperLink::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  if (!hovering_) startHover();
}

void HyperLink::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (hovering_) endHover();
  // A click or a right-click ends the hover state without a redraw; once the
  // pointer has gone, the link shows its normal colour again.
  else if (showsHoverLook()) Refresh();
}

bool HyperLink::showsHoverLook() const {
  const bool colour = useHoverForeColor_ && faceText_ != toQColor(foreColor_, palette());
  const bool underline = underlineOnHover_ && faceFont_.underline() && !font_.underline();
  return colour || underline;
}

void HyperLink::mouseMoveEvent(QMouseEvent* e) {
  const QPointF pos = e->position();
  // The right and bottom edges themselves count as inside.
  const bool inside = pos.x() >= 0 && pos.y() >= 0 && pos.x() <= width() && pos.y() <= height();
  if (!hovering_) {
    if (inside) startHover();
  } else if (!inside) {
    endHover();
  }
}

void HyperLink::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    // No redraw and no MouseLeave: the hover look stays until the next redraw.
    hovering_ = false;
    emit RightClick(shiftMask(e->modifiers()));
  } else {
    pressed_ = true;
  }
}

void HyperLink::mouseReleaseEvent(QMouseEvent* e) {
  // The press gave up the pointer, so a release away from the face is not the
  // link's: dragging off cancels the click, and the press with it.
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (!wasPressed || !rect().contains(e->position().toPoint())) return;
  hovering_ = false;
  emit Click();
}

void HyperLink::clickFromAssistant() { emit Click(); }

void HyperLink::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second press of a double click has already come as a press of its
  // own; this is only the note that it was a double click, not another press.
  e->accept();
}

// ---- Keys and focus -------------------------------------------------------------

void HyperLink::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  if (activates) {
    e->accept();
    const QPointer<HyperLink> alive(this);
    emit Click();
    if (!alive) return;  // the container's handler closed the window and the link with it
  }
  int ascii = -1;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) ascii = 13;
  else if (!e->text().isEmpty() && e->text().at(0).unicode() < 256) ascii = e->text().at(0).unicode();
  if (ascii >= 0) emit KeyPress(ascii);
  if (!activates) QWidget::keyPressEvent(e);
}

void HyperLink::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  focusRect_ = true;
  update();
}

void HyperLink::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  focusRect_ = false;
  update();
}

// ---- Methods ------------------------------------------------------------------------

int HyperLink::raise(int number, const char* description) {
  emit Error(number, QString::fromLatin1(description));
  return number;
}

int HyperLink::OpenTarget(qint64 ownerHWnd, int windowStyle, const QString& startupDirectory) {
  if (!linkAvailable_) return raise(kErrLinkUnavailable, kLinkUnavailableText);
  if (target_.isEmpty()) return raise(kErrTargetMissing, kTargetMissingText);
  return ShellOpen(target_, ownerHWnd, startupDirectory, windowStyle);
}

void HyperLink::About() { showAboutBox(this); }

}  // namespace navlet
