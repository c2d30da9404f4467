#include "instrument_canvas.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/geometry.h"

namespace canvas {

namespace {

// Pictures are made at 15 twips to the pixel (96 dpi).
constexpr double kPictureTwipsPerPixel = 15.0;

QString key(const QString& name) { return name.toLower(); }

std::string describe(const QString& name, int index) {
  return (name + QStringLiteral("(%1)").arg(index)).toStdString();
}

const char* kindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Line: return "line";
    case ItemKind::Rect: return "rectangle";
    case ItemKind::Text: return "text";
    case ItemKind::Picture: return "picture";
  }
  return "item";
}

}  // namespace

// ---------------------------------------------------------------- CanvasItem

CanvasItem::CanvasItem(InstrumentCanvas& owner, ItemKind kind, QString name, int index, int z)
    : owner_(&owner), kind_(kind), name_(std::move(name)), index_(index), z_(z) {}

void CanvasItem::change(const std::function<void()>& mutate) {
  const QRect before = visible_ ? pixelBounds() : QRect();
  mutate();
  const QRect after = visible_ ? pixelBounds() : QRect();
  if (before == after && before.isEmpty()) return;
  owner_->invalidate(before);
  owner_->invalidate(after);
}

void CanvasItem::setZ(int z) {
  if (z == z_) return;
  z_ = z;
  owner_->orderDirty_ = true;
  if (visible_) owner_->invalidate(pixelBounds());
}

void CanvasItem::setVisible(bool visible) {
  if (visible == visible_) return;
  const QRect bounds = pixelBounds();
  visible_ = visible;
  owner_->invalidate(bounds);
}

// ------------------------------------------------------------------ LineItem

LineItem::LineItem(InstrumentCanvas& owner, QString name, int index, int z, double x1, double y1, double x2,
                   double y2, std::uint32_t color)
    : CanvasItem(owner, ItemKind::Line, std::move(name), index, z), x1_(geometry::wholeTwips(x1)),
      y1_(geometry::wholeTwips(y1)), x2_(geometry::wholeTwips(x2)), y2_(geometry::wholeTwips(y2)), color_(color) {}

void LineItem::setX1(double v) { setPoints(v, y1_, x2_, y2_); }
void LineItem::setY1(double v) { setPoints(x1_, v, x2_, y2_); }
void LineItem::setX2(double v) { setPoints(x1_, y1_, v, y2_); }
void LineItem::setY2(double v) { setPoints(x1_, y1_, x2_, v); }

void LineItem::setPoints(double x1, double y1, double x2, double y2) {
  using geometry::wholeTwips;
  assign(std::tie(x1_, y1_, x2_, y2_), std::make_tuple(wholeTwips(x1), wholeTwips(y1), wholeTwips(x2), wholeTwips(y2)));
}

void LineItem::setColor(std::uint32_t bgr) {
  assign(std::tie(color_), std::make_tuple(bgr));
}

void LineItem::setBorderWidth(int pixels) {
  pixels = std::max(1, pixels);
  assign(std::tie(width_), std::make_tuple(pixels));
}

QRect LineItem::pixelBounds() const {
  const QPoint a = geometry::toPixels(x1_, y1_);
  const QPoint b = geometry::toPixels(x2_, y2_);
  if (a == b) return {};
  const int margin = width_ / 2 + 1;
  return QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin);
}

void LineItem::paint(QPainter& painter) const {
  const QPoint a = geometry::toPixels(x1_, y1_);
  const QPoint b = geometry::toPixels(x2_, y2_);
  if (a == b) return;
  QPen pen(geometry::colorFromBgr(color_));
  pen.setWidth(width_ == 1 ? 0 : width_);  // 0: a cosmetic one-pixel line
  pen.setCapStyle(Qt::FlatCap);            // the end point is not painted
  painter.setPen(pen);
  painter.drawLine(a, b);
}

// ------------------------------------------------------------------- BoxItem

BoxItem::BoxItem(InstrumentCanvas& owner, ItemKind kind, QString name, int index, int z, double left, double top,
                 double width, double height)
    : CanvasItem(owner, kind, std::move(name), index, z), left_(geometry::wholeTwips(left)),
      top_(geometry::wholeTwips(top)), width_(geometry::wholeTwips(width)), height_(geometry::wholeTwips(height)) {}

void BoxItem::setGeometry(double left, double top, double width, double height) {
  using geometry::wholeTwips;
  assign(std::tie(left_, top_, width_, height_),
         std::make_tuple(wholeTwips(left), wholeTwips(top), wholeTwips(width), wholeTwips(height)));
}

void BoxItem::setCoversPartPixels(bool on) { assign(std::tie(coversPartPixels_), std::make_tuple(on)); }

QRect BoxItem::pixelBounds() const {
  if (!(width_ > 0.0) || !(height_ > 0.0)) return {};
  if (!coversPartPixels_) return geometry::toPixels(left_, top_, width_, height_);
  const double tpp = geometry::twipsPerPixel();
  const int l = static_cast<int>(std::floor(left_ / tpp)), t = static_cast<int>(std::floor(top_ / tpp));
  const int r = static_cast<int>(std::ceil((left_ + width_) / tpp));
  const int b = static_cast<int>(std::ceil((top_ + height_) / tpp));
  return QRect(l, t, r - l, b - t);
}

// ------------------------------------------------------------------ RectItem

RectItem::RectItem(InstrumentCanvas& owner, QString name, int index, int z, double left, double top, double width,
                   double height)
    : BoxItem(owner, ItemKind::Rect, std::move(name), index, z, left, top, width, height) {}

void RectItem::setFillColor(std::optional<std::uint32_t> bgr) {
  assign(std::tie(fill_), std::make_tuple(bgr));
}

void RectItem::setBorderColor(std::optional<std::uint32_t> bgr) {
  assign(std::tie(border_), std::make_tuple(bgr));
}

void RectItem::paint(QPainter& painter) const {
  const QRect r = pixelBounds();
  if (r.isEmpty()) return;
  if (fill_) painter.fillRect(r, geometry::colorFromBgr(*fill_));
  if (border_) {
    QPen pen(geometry::colorFromBgr(*border_));
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

// ------------------------------------------------------------------ TextItem

TextItem::TextItem(InstrumentCanvas& owner, QString name, int index, int z, QString text, double left, double top,
                   double width, double height)
    : CanvasItem(owner, ItemKind::Text, std::move(name), index, z), text_(std::move(text)),
      left_(geometry::wholeTwips(left)), top_(geometry::wholeTwips(top)), width_(geometry::wholeTwips(width)),
      height_(geometry::wholeTwips(height)) {}

void TextItem::setText(const QString& text) {
  assign(std::tie(text_), std::make_tuple(text));
}

void TextItem::setPosition(double left, double top) {
  assign(std::tie(left_, top_), std::make_tuple(geometry::wholeTwips(left), geometry::wholeTwips(top)));
}

void TextItem::setSize(double width, double height) {
  assign(std::tie(width_, height_), std::make_tuple(geometry::wholeTwips(width), geometry::wholeTwips(height)));
}

void TextItem::setColor(std::uint32_t bgr) {
  assign(std::tie(color_), std::make_tuple(bgr));
}

void TextItem::setBackColor(std::optional<std::uint32_t> bgr) {
  assign(std::tie(back_), std::make_tuple(bgr));
}

QFont TextItem::font() const { return font_ ? *font_ : owner().font(); }

void TextItem::setFont(const QFont& font) {
  change([&] { font_ = font; });
}

void TextItem::setAlignment(Qt::Alignment alignment) {
  assign(std::tie(align_), std::make_tuple(alignment));
}

QRect TextItem::pixelBounds() const {
  const QPoint topLeft = geometry::toPixels(left_, top_);
  QSize size;
  if (width_ > 0.0 && height_ > 0.0) {
    size = geometry::toPixels(QSizeF(width_, height_));
  } else {
    // Sized to the text, on the side(s) not given.
    const QFontMetrics metrics(font());
    size.setWidth(width_ > 0.0 ? geometry::toPixels(width_) : metrics.horizontalAdvance(text_));
    size.setHeight(height_ > 0.0 ? geometry::toPixels(height_) : metrics.height());
  }
  if (size.width() <= 0 || size.height() <= 0) return {};
  return QRect(topLeft, size);
}

void TextItem::paint(QPainter& painter) const {
  const QRect r = pixelBounds();
  if (r.isEmpty()) return;
  if (back_) painter.fillRect(r, geometry::colorFromBgr(*back_));
  if (text_.isEmpty()) return;
  painter.setFont(font());
  painter.setPen(geometry::colorFromBgr(color_));
  painter.drawText(r, static_cast<int>(align_), text_);
}

// --------------------------------------------------------------- PictureItem

PictureItem::PictureItem(InstrumentCanvas& owner, QString name, int index, int z, double left, double top,
                         double width, double height)
    : BoxItem(owner, ItemKind::Picture, std::move(name), index, z, left, top, width, height) {}

void PictureItem::setPixmap(const QPixmap& pixmap) {
  change([&] {
    pixmap_ = pixmap;
    paintFn_ = nullptr;
  });
}

void PictureItem::setPaintFunction(PaintFunction paint) {
  change([&] {
    paintFn_ = std::move(paint);
    pixmap_ = QPixmap();
  });
}

void PictureItem::setStretch(bool stretch) {
  assign(std::tie(stretch_), std::make_tuple(stretch));
}

void PictureItem::paint(QPainter& painter) const {
  const QRect r = pixelBounds();
  if (r.isEmpty()) return;
  painter.save();
  painter.setClipRect(r, Qt::IntersectClip);
  if (paintFn_) {
    paintFn_(painter, r);
  } else if (!pixmap_.isNull()) {
    if (stretch_) {
      painter.drawPixmap(r, pixmap_);
    } else {
      const QSize natural = geometry::toPixels(QSizeF(pixmap_.width() * kPictureTwipsPerPixel,
                                                      pixmap_.height() * kPictureTwipsPerPixel));
      painter.drawPixmap(QRect(r.topLeft(), natural), pixmap_);
    }
  }
  painter.restore();
}

// ---------------------------------------------------------- InstrumentCanvas

InstrumentCanvas::InstrumentCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

InstrumentCanvas::~InstrumentCanvas() = default;

template <typename T, typename... Args>
T& InstrumentCanvas::insert(const QString& name, int index, int z, Args&&... args) {
  auto& slot = byName_[key(name)];
  if (slot.count(index) != 0) {
    throw std::invalid_argument("canvas item already exists: " + describe(name, index));
  }
  auto item = std::make_unique<T>(*this, name, index, z, std::forward<Args>(args)...);
  T& ref = *item;
  ref.order_ = nextOrder_++;
  slot[index] = &ref;
  items_.push_back(std::move(item));
  orderDirty_ = true;
  invalidate(ref.pixelBounds());
  return ref;
}

LineItem& InstrumentCanvas::addLine(const QString& name, int index, double x1, double y1, double x2, double y2,
                                    std::uint32_t color, int z) {
  return insert<LineItem>(name, index, z, x1, y1, x2, y2, color);
}

RectItem& InstrumentCanvas::addRect(const QString& name, int index, double left, double top, double width,
                                    double height, int z) {
  return insert<RectItem>(name, index, z, left, top, width, height);
}

TextItem& InstrumentCanvas::addText(const QString& name, int index, const QString& text, double left, double top,
                                    double width, double height, int z) {
  return insert<TextItem>(name, index, z, text, left, top, width, height);
}

PictureItem& InstrumentCanvas::addPicture(const QString& name, int index, double left, double top, double width,
                                          double height, int z) {
  return insert<PictureItem>(name, index, z, left, top, width, height);
}

CanvasItem* InstrumentCanvas::find(const QString& name, int index) const {
  const auto it = byName_.constFind(key(name));
  if (it == byName_.constEnd()) return nullptr;
  const auto found = it->find(index);
  return found == it->end() ? nullptr : found->second;
}

template <typename T>
T& InstrumentCanvas::typed(const QString& name, int index, ItemKind kind) const {
  CanvasItem* item = find(name, index);
  if (item == nullptr) throw std::out_of_range("no canvas item " + describe(name, index));
  if (item->kind() != kind) {
    throw std::out_of_range("canvas item " + describe(name, index) + " is a " + kindName(item->kind()) +
                            ", not a " + kindName(kind));
  }
  return static_cast<T&>(*item);
}

LineItem* InstrumentCanvas::findLine(const QString& name, int index) const {
  CanvasItem* item = find(name, index);
  return item != nullptr && item->kind() == ItemKind::Line ? static_cast<LineItem*>(item) : nullptr;
}

LineItem& InstrumentCanvas::line(const QString& name, int index) const {
  return typed<LineItem>(name, index, ItemKind::Line);
}

RectItem& InstrumentCanvas::rect(const QString& name, int index) const {
  return typed<RectItem>(name, index, ItemKind::Rect);
}

TextItem& InstrumentCanvas::text(const QString& name, int index) const {
  return typed<TextItem>(name, index, ItemKind::Text);
}

PictureItem& InstrumentCanvas::picture(const QString& name, int index) const {
  return typed<PictureItem>(name, index, ItemKind::Picture);
}

std::vector<int> InstrumentCanvas::indexes(const QString& name) const {
  std::vector<int> out;
  const auto it = byName_.constFind(key(name));
  if (it == byName_.constEnd()) return out;
  out.reserve(it->size());
  for (const auto& entry : *it) out.push_back(entry.first);
  return out;
}

int InstrumentCanvas::count(const QString& name) const {
  const auto it = byName_.constFind(key(name));
  return it == byName_.constEnd() ? 0 : static_cast<int>(it->size());
}

int InstrumentCanvas::firstLineWithColor(const QString& name, std::uint32_t bgr) const {
  const auto it = byName_.constFind(key(name));
  if (it == byName_.constEnd()) return -1;
  for (const auto& [index, item] : *it) {
    if (item->kind() == ItemKind::Line && static_cast<const LineItem*>(item)->color() == bgr) return index;
  }
  return -1;
}

void InstrumentCanvas::setLinesColor(const QString& name, std::uint32_t bgr) {
  const auto it = byName_.constFind(key(name));
  if (it == byName_.constEnd()) return;
  for (const auto& entry : *it) {
    if (entry.second->kind() == ItemKind::Line) static_cast<LineItem*>(entry.second)->setColor(bgr);
  }
}

void InstrumentCanvas::setVisible(const QString& name, int first, int last, bool visible) {
  const auto it = byName_.constFind(key(name));
  if (it == byName_.constEnd()) return;
  for (auto e = it->lower_bound(first); e != it->end() && e->first <= last; ++e) e->second->setVisible(visible);
}

void InstrumentCanvas::removeAll() {
  items_.clear();
  byName_.clear();
  paintOrder_.clear();
  orderDirty_ = false;
  pending_ = QRegion();
  update();
}

void InstrumentCanvas::invalidate(const QRect& pixels) {
  if (pixels.isEmpty()) return;
  pending_ += pixels;
  update(pixels);
}

void InstrumentCanvas::sortIfNeeded() const {
  if (!orderDirty_ && paintOrder_.size() == items_.size()) return;
  paintOrder_.clear();
  paintOrder_.reserve(items_.size());
  for (const auto& item : items_) paintOrder_.push_back(item.get());
  std::sort(paintOrder_.begin(), paintOrder_.end(), [](const CanvasItem* a, const CanvasItem* b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->order_ < b->order_;
  });
  orderDirty_ = false;
}

QSize InstrumentCanvas::sizeHint() const {
  QRect extent;
  for (const auto& item : items_) extent |= item->pixelBounds();
  if (extent.isEmpty()) return QWidget::sizeHint();
  return {std::max(0, extent.right() + 1), std::max(0, extent.bottom() + 1)};
}

void InstrumentCanvas::paintEvent(QPaintEvent* event) {
  sortIfNeeded();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect area = event->rect();
  for (const CanvasItem* item : paintOrder_) {
    if (!item->visible_) continue;
    if (!item->pixelBounds().intersects(area)) continue;
    item->paint(painter);
  }
  pending_ -= event->region();
}

}  // namespace canvas
