#pragma once
// HyperLink: one caption drawn as a web-style link. It switches to its hover
// colour and underline while the pointer is over it, shows a hand cursor (a
// "no" cursor when the link is unavailable), draws a focus rectangle while it
// has the keyboard focus, and tells its container about clicks, right-clicks,
// the pointer entering and leaving, and key presses.
//
// Descriptions of its members, for a container's property browser, are class
// info under the member's name.
//
// Container contract: properties are Qt properties, events are signals,
// methods are invokable; a stored control is restored with ReadProperties and
// saved with WriteProperties (bag names = property names).
//
// Errors: OpenTarget does not throw. On a failed precondition it emits
// Error(number, description) and returns that number (a negative 32-bit value,
// so never mistaken for a shell success, which is above 32).
#include <QFont>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>

namespace navlet {

class PropertyBag;

// Colours are OLE colours: &H00BBGGRR, or &H800000nn for system colour nn.
using OleColor = std::uint32_t;
constexpr OleColor kSysButtonFace = 0x8000000Fu;  // the form's usual background
constexpr OleColor kSysButtonText = 0x80000012u;  // the form's usual text colour
constexpr OleColor kDefaultHoverForeColor = 0xFF0000u;  // blue

// The colour an OLE colour stands for; system colours come from `palette`.
QColor toQColor(OleColor color, const QPalette& palette);

constexpr int kErrTargetMissing = static_cast<int>(0x80040201u);
constexpr int kErrLinkUnavailable = static_cast<int>(0x80040202u);
inline constexpr const char* kTargetMissingText =
    "Target property must be initialized before calling OpenTarget method";
inline constexpr const char* kLinkUnavailableText = "Link not available (LinkAvaible=False)";

// Controls and about boxes alive in this module; adjusted by their constructors
// and destructors.
int liveObjects();
void countLiveObject(int delta);

class HyperLinkAccessible;

class HyperLink : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(QString Target READ Target WRITE setTarget)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
  Q_PROPERTY(bool LinkAvailable READ LinkAvailable WRITE setLinkAvailable)
  Q_PROPERTY(QFont Font READ Font WRITE setLinkFont)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
  Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
  Q_PROPERTY(uint HoverForeColor READ HoverForeColor WRITE setHoverForeColor)
  Q_PROPERTY(bool UseHoverForeColor READ UseHoverForeColor WRITE setUseHoverForeColor)
  Q_PROPERTY(bool UnderlineOnHover READ UnderlineOnHover WRITE setUnderlineOnHover)
  Q_CLASSINFO("DefaultProperty", "Target")
  Q_CLASSINFO("DefaultEvent", "Click")
  Q_CLASSINFO("Caption", "Text to be displayed on the link control.")
  Q_CLASSINFO("Target",
              "Specifies the target location of the HyperLink, this property must be initialized before "
              "calling OpenTarget method.")
  Q_CLASSINFO("AutoSize", "Sizes the control to fit its caption.")
  Q_CLASSINFO("LinkAvailable", "Returns/Sets the flag whether the link is available or not.")
  Q_CLASSINFO("Font", "Returns/Sets the font to be used to draw the control.")
  Q_CLASSINFO("BackColor", "Background color of the control.")
  Q_CLASSINFO("ForeColor", "Color to draw text of the control.")
  Q_CLASSINFO("HoverForeColor", "Font color to be used when the mouse is on the control.")
  Q_CLASSINFO("UseHoverForeColor",
              "Returns/Sets whether or not the control is redrawn with HoverForeColor when mouse is on the control.")
  Q_CLASSINFO("UnderlineOnHover", "Underlines the caption text when mouse is on the control.")
  Q_CLASSINFO("Refresh", "Redraws the control.")
  Q_CLASSINFO("OpenTarget",
              "Opens target location specified in Target property, will not work if LinkAvailable is set to False.")
  Q_CLASSINFO("About", "Shows the library's about box.")
  Q_CLASSINFO("Click",
              "Event fired when user click over the control with mouse or presses Space or Enter when the control "
              "has focus.")
  Q_CLASSINFO("RightClick", "Event fired when user clicks the control with right mouse button.")
  Q_CLASSINFO("MouseHover", "Event fired when mouse pointer enters the control area.")
  Q_CLASSINFO("MouseLeave", "Event fired when mouse pointer leaves the control area.")

 public:
  // The show commands OpenTarget accepts, as the shell numbers them.
  enum APIWindowStyleConstants { SW_HIDE = 0, SW_MAXIMIZE = 3, SW_MINIMIZE = 6, SW_NORMAL = 1, SW_RESTORE = 9 };
  Q_ENUM(APIWindowStyleConstants)

  // Bag names, in the order WriteProperties stores them.
  static const QStringList& propertyNames();

  explicit HyperLink(QWidget* parent = nullptr);
  ~HyperLink() override;

  QString Caption() const { return caption_; }
  QString Target() const { return target_; }
  bool AutoSize() const { return autoSize_; }
  bool LinkAvailable() const { return linkAvailable_; }
  QFont Font() const { return font_; }
  uint BackColor() const { return backColor_; }
  uint ForeColor() const { return foreColor_; }
  uint HoverForeColor() const { return hoverForeColor_; }
  bool UseHoverForeColor() const { return useHoverForeColor_; }
  bool UnderlineOnHover() const { return underlineOnHover_; }

  void setCaption(const QString& v);
  void setTarget(const QString& v);
  void setAutoSize(bool v);
  void setLinkAvailable(bool v);
  void setLinkFont(const QFont& v);
  void setBackColor(uint v);
  void setForeColor(uint v);
  void setHoverForeColor(uint v);
  void setUseHoverForeColor(bool v);
  void setUnderlineOnHover(bool v);

  // A newly placed control: the defaults, the ambient values of the container
  // (caption = the control's object name, colours and font of the parent).
  // No change notice and no redraw.
  void InitProperties();
  // A stored control: every value read with its default, in the stored order.
  void ReadProperties(PropertyBag& bag);
  Q_INVOKABLE void ReadProperties(const QVariantMap& bag);
  // All ten values, always, in the stored order.
  void WriteProperties(PropertyBag& bag) const;
  Q_INVOKABLE QVariantMap WriteProperties() const;

  // The one drawing routine: fits the face state to the properties, sizes the
  // control to its caption when AutoSize is set and repaints.
  Q_INVOKABLE void Refresh();
  // Opens Target as the shell would. The shell's result: above 32 success,
  // 32 or less the shell's failure code; on an error (see above) its number.
  Q_INVOKABLE int OpenTarget(qint64 ownerHWnd = 0, int windowStyle = SW_NORMAL,
                             const QString& startupDirectory = QString());
  // Shows the library's about box modally.
  Q_INVOKABLE void About();

  // What the face shows now (set by Refresh).
  bool hovering() const { return hovering_; }
  bool pressed() const { return pressed_; }
  QColor faceTextColor() const { return faceText_; }
  QColor faceBackColor() const { return faceBack_; }
  QFont faceFont() const { return faceFont_; }
  bool focusRectVisible() const { return focusRect_; }

 signals:
  void Click();
  void RightClick(int shift);
  void MouseHover();
  void MouseLeave();
  void KeyPress(int keyAscii);
  // The container's change notice: a property was set from outside.
  void PropertyChanged(const QString& propertyName);
  void Error(int number, const QString& description);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  friend class HyperLinkAccessible;
  // An assistive tool's press: the same Click as the mouse and the keys give.
  void clickFromAssistant();
  void changed(const char* name, bool redraw);
  void startHover();
  void endHover();
  // The face still wears the hover colour or underline.
  bool showsHoverLook() const;
  int raise(int number, const char* description);
  QFont ambientFont() const;

  QString caption_;
  QString target_;
  bool autoSize_ = true;
  bool linkAvailable_ = true;
  QFont font_;
  OleColor backColor_ = kSysButtonFace;
  OleColor foreColor_ = kSysButtonText;
  OleColor hoverForeColor_ = kDefaultHoverForeColor;
  bool useHoverForeColor_ = true;
  bool underlineOnHover_ = true;

  bool hovering_ = false;
  bool pressed_ = false;
  bool initializing_ = true;
  bool focusRect_ = false;

  QFont faceFont_;
  QColor faceText_;
  QColor faceBack_;
};

}  // namespace navlet
