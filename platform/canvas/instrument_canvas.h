#pragma once
// The one painted widget an instrument window draws its instrument on: a model
// of rectangles, lines, texts and pictures addressed by name and index the way
// the windows address their controls ("Measurement", 12), painted in one pass.
// Geometry is kept in whole twips (a fractional value is held as the nearest
// whole twip, geometry::wholeTwips) and converted with geometry::toPixels at
// paint time; colours are &HBBGGRR numbers. A change repaints only the area of the
// item that changed (its old and new bounds).
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QPainter;

namespace canvas {

class InstrumentCanvas;

// Paint layers, bottom to top. Items of one layer paint in the order they were
// added; a window may use any number in between.
namespace layer {
constexpr int kBackground = -100;  // pictures behind everything (header strip)
constexpr int kBody = 0;           // ruler body, scale face
constexpr int kGraduations = 100;  // graduation lines, zero line
constexpr int kLabels = 200;       // numbers and captions on the instrument
constexpr int kMarkers = 300;      // marker lines and span line
}  // namespace layer

enum class ItemKind { Line, Rect, Text, Picture };

class CanvasItem {
 public:
  CanvasItem(const CanvasItem&) = delete;
  CanvasItem& operator=(const CanvasItem&) = delete;
  virtual ~CanvasItem() = default;

  ItemKind kind() const { return kind_; }
  const QString& name() const { return name_; }
  int index() const { return index_; }
  int z() const { return z_; }
  void setZ(int z);

  bool visible() const { return visible_; }
  void setVisible(bool visible);

  // Where the item paints, in pixels of the canvas at the current twips per
  // pixel; empty when it paints nothing.
  virtual QRect pixelBounds() const = 0;

 protected:
  CanvasItem(InstrumentCanvas& owner, ItemKind kind, QString name, int index, int z);
  // Runs a change of the item's look: repaints the old and the new bounds.
  void change(const std::function<void()>& mutate);
  // Sets fields (a std::tie of members) to values, as a change, unless they
  // hold them already.
  template <typename Fields, typename Values>
  void assign(Fields fields, const Values& values) {
    if (fields == values) return;
    change([&] { fields = values; });
  }
  InstrumentCanvas& owner() const { return *owner_; }

 private:
  friend class InstrumentCanvas;
  virtual void paint(QPainter& painter) const = 0;

  InstrumentCanvas* owner_;
  ItemKind kind_;
  QString name_;
  int index_;
  int z_;
  std::uint64_t order_ = 0;  // insertion order within a layer
  bool visible_ = true;
};

// A line control: from (x1, y1) to (x2, y2) in twips, BorderColor, BorderWidth
// in pixels. The end point itself is not painted, so a line of zero length
// paints nothing.
class LineItem : public CanvasItem {
 public:
  LineItem(InstrumentCanvas& owner, QString name, int index, int z, double x1, double y1, double x2, double y2,
           std::uint32_t color);

  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  void setX1(double v);
  void setY1(double v);
  void setX2(double v);
  void setY2(double v);
  void setPoints(double x1, double y1, double x2, double y2);

  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t bgr);
  int borderWidth() const { return width_; }
  void setBorderWidth(int pixels);

  QRect pixelBounds() const override;

 private:
  void paint(QPainter& painter) const override;

  double x1_, y1_, x2_, y2_;
  std::uint32_t color_;
  int width_ = 1;
};

// An item that fills a box: Left, Top, Width, Height in twips. A box of no or
// negative width or height paints nothing.
class BoxItem : public CanvasItem {
 public:
  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void setGeometry(double left, double top, double width, double height);
  void setLeft(double left) { setGeometry(left, top_, width_, height_); }
  void setWidth(double width) { setGeometry(left_, top_, width, height_); }

  // A box paints from the pixel nearest each edge. One that must hide whatever
  // lies under any part of it (a picture sliding over fine marks) covers every
  // pixel it reaches instead: its left and top edges round down, its right and
  // bottom edges up.
  bool coversPartPixels() const { return coversPartPixels_; }
  void setCoversPartPixels(bool on);

  QRect pixelBounds() const override;

 protected:
  BoxItem(InstrumentCanvas& owner, ItemKind kind, QString name, int index, int z, double left, double top,
          double width, double height);

 private:
  double left_, top_, width_, height_;
  bool coversPartPixels_ = false;
};

// A shape control drawn as a rectangle: an optional solid fill and a
// one-pixel border inside its edges.
class RectItem : public BoxItem {
 public:
  RectItem(InstrumentCanvas& owner, QString name, int index, int z, double left, double top, double width,
           double height);

  std::optional<std::uint32_t> fillColor() const { return fill_; }
  void setFillColor(std::optional<std::uint32_t> bgr);  // nullopt: transparent
  std::optional<std::uint32_t> borderColor() const { return border_; }
  void setBorderColor(std::optional<std::uint32_t> bgr);  // nullopt: no border

 private:
  void paint(QPainter& painter) const override;

  std::optional<std::uint32_t> fill_;
  std::optional<std::uint32_t> border_ = 0u;
};

// A label painted on the instrument (numbers, the ruler's name). A width or
// height of 0 sizes the text box to its text, like an auto-sized label.
class TextItem : public CanvasItem {
 public:
  TextItem(InstrumentCanvas& owner, QString name, int index, int z, QString text, double left, double top,
           double width, double height);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  double left() const { return left_; }
  double top() const { return top_; }
  void setPosition(double left, double top);
  double width() const { return width_; }
  double height() const { return height_; }
  void setSize(double width, double height);

  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t bgr);
  // An opaque box behind the text; nullopt (the default) is transparent.
  std::optional<std::uint32_t> backColor() const { return back_; }
  void setBackColor(std::optional<std::uint32_t> bgr);
  // The canvas's font unless set.
  QFont font() const;
  void setFont(const QFont& font);
  Qt::Alignment alignment() const { return align_; }
  void setAlignment(Qt::Alignment alignment);

  QRect pixelBounds() const override;

 private:
  void paint(QPainter& painter) const override;

  QString text_;
  double left_, top_, width_, height_;
  std::uint32_t color_ = 0;
  std::optional<std::uint32_t> back_;
  std::optional<QFont> font_;
  Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
};

// A picture: a pixmap or a painter callback in its box. A pixmap is drawn at its natural size from the box's
// top-left corner and clipped to the box (pictures are made at 15 twips to the
// pixel, so natural size follows the screen's twips per pixel), or stretched
// over the box. A callback paints the box itself and is clipped to it.
class PictureItem : public BoxItem {
 public:
  using PaintFunction = std::function<void(QPainter&, const QRect& pixelBox)>;

  PictureItem(InstrumentCanvas& owner, QString name, int index, int z, double left, double top, double width,
              double height);

  const QPixmap& pixmap() const { return pixmap_; }
  void setPixmap(const QPixmap& pixmap);
  void setPaintFunction(PaintFunction paint);
  bool stretch() const { return stretch_; }
  void setStretch(bool stretch);

 private:
  void paint(QPainter& painter) const override;

  QPixmap pixmap_;
  PaintFunction paintFn_;
  bool stretch_ = false;
};

class InstrumentCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit InstrumentCanvas(QWidget* parent = nullptr);
  ~InstrumentCanvas() override;

  // Adding. A name and index pair names one item of any kind; adding a pair
  // that exists throws std::invalid_argument. Single items use index 0.
  LineItem& addLine(const QString& name, int index, double x1, double y1, double x2, double y2,
                    std::uint32_t color = 0, int z = layer::kGraduations);
  RectItem& addRect(const QString& name, int index, double left, double top, double width, double height,
                    int z = layer::kBody);
  TextItem& addText(const QString& name, int index, const QString& text, double left, double top,
                    double width = 0, double height = 0, int z = layer::kLabels);
  PictureItem& addPicture(const QString& name, int index, double left, double top, double width, double height,
                          int z = layer::kBackground);

  // Finding. The reference forms throw std::out_of_range for a missing item
  // (or one of another kind), the way a window stops on a control array
  // element that does not exist; the pointer forms return nullptr.
  CanvasItem* find(const QString& name, int index = 0) const;
  LineItem* findLine(const QString& name, int index = 0) const;
  LineItem& line(const QString& name, int index = 0) const;
  RectItem& rect(const QString& name, int index = 0) const;
  TextItem& text(const QString& name, int index = 0) const;
  PictureItem& picture(const QString& name, int index = 0) const;

  bool contains(const QString& name, int index = 0) const { return find(name, index) != nullptr; }
  // The indexes that a name holds, ascending.
  std::vector<int> indexes(const QString& name) const;
  int count(const QString& name) const;
  int itemCount() const { return static_cast<int>(items_.size()); }

  // Line arrays, as the windows use them: the lowest index of the line array
  // whose colour is bgr (-1 when none), and recolouring the whole array.
  int firstLineWithColor(const QString& name, std::uint32_t bgr) const;
  void setLinesColor(const QString& name, std::uint32_t bgr);
  // Shows or hides the members first..last (inclusive) of a name.
  void setVisible(const QString& name, int first, int last, bool visible);

  void removeAll();

  // Area waiting to be repainted since the last paint (for tests of what a
  // change repaints).
  QRegion pendingRepaint() const { return pending_; }
  // Extent of every item, in pixels.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class CanvasItem;
  template <typename T>
  T& typed(const QString& name, int index, ItemKind kind) const;
  template <typename T, typename... Args>
  T& insert(const QString& name, int index, int z, Args&&... args);
  void invalidate(const QRect& pixels);
  void sortIfNeeded() const;

  std::vector<std::unique_ptr<CanvasItem>> items_;
  QHash<QString, std::map<int, CanvasItem*>> byName_;
  mutable std::vector<CanvasItem*> paintOrder_;
  mutable bool orderDirty_ = false;
  std::uint64_t nextOrder_ = 0;
  QRegion pending_;
};

}  // namespace canvas
