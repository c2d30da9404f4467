#pragma once
// A window of the program: a top-level widget with the events the windows
// handle (load, activate, query-unload, unload) and the operations they call
// (Show, ShowModal, Hide, Unload). Every window class declares
//   static constexpr const char* kFormName = "frmX";
// and is reached through the form manager (forms.h), which owns one instance
// per class.
#include <QMargins>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class Form;
namespace forms {
bool unload(Form& form, int unloadMode);
}

class Form : public QWidget {
  Q_OBJECT

 public:
  // Why a window is being closed, as Form_QueryUnload is told.
  enum UnloadMode { CloseBox = 0, Code = 1, WindowsSession = 2, TaskManager = 3, Owner = 5 };
  enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4 };

  explicit Form(QWidget* parent = nullptr);
  ~Form() override;

  // The window's registered name ("frmX"); empty for a form the manager never made.
  QString formName() const { return objectName(); }

  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& caption) { setWindowTitle(caption); }

  // The inner (client) size in twips, below the menu bar when there is one.
  void setInnerSizeTwips(double width, double height);
  double InnerWidthTwips() const;
  double InnerHeightTwips() const;
  void setBorderStyle(BorderStyle style);
  BorderStyle borderStyle() const { return borderStyle_; }
  // A sizable window offers a maximise button unless told otherwise (call
  // before setBorderStyle).
  void setMaxButton(bool on) { maxButton_ = on; }
  void setBackColor(std::uint32_t bgr);
  // A window that sizes itself to the screen: it opens at `size` where the
  // screen's free area has room for it, frame included, and otherwise as
  // large as the free area allows (call before it is first shown).
  void setPreferredSize(const QSize& size) { preferred_ = size; }
  // What a window manager adds around a window (title bar and borders),
  // allowed for before it has framed the window.
  static constexpr QMargins kFrameAllowance{8, 40, 8, 8};

  // Pixels the menu bar takes at the top; controls placed in twips sit below it.
  int clientTop() const { return clientTop_; }
  void setClientTop(int pixels);

  // Events. The defaults do nothing.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_QueryUnload(bool& cancel, int unloadMode) {
    (void)cancel;
    (void)unloadMode;
  }
  virtual void Form_Unload(bool& cancel) { (void)cancel; }

  // Shows the window modeless and makes it the program's active window.
  void Show();
  // Shows the window modal; returns when it is hidden or unloaded. The window
  // that was active before becomes active again (its Form_Activate runs);
  // `beforeReturn`, when given, runs first, so the opener can put its data
  // back in order before its activation reads it.
  void ShowModal(const std::function<void()>& beforeReturn = {});
  void Hide() { setVisible(false); }
  // Unloads the window (query-unload with mode Code, then unload). False when
  // a handler cancelled. The object is destroyed later; do not use it after.
  bool Unload();

  // True while the manager runs this window's unload handlers.
  bool isUnloading() const { return unloading_; }
  bool isShownModal() const { return modal_; }

  // The first show of a window that was not moved by its own code centres it:
  // a modal window over the window that opened it, any other on the screen.
  // It is placed by its frame, the title bar inside the screen's free area
  // (what panels leave), and wholly inside it where it fits. After that it
  // opens where it was left.
  void setVisible(bool visible) override;

 signals:
  // Emitted when the window is hidden or unloaded (a modal loop ends on it).
  void closedOrHidden();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  // Another window of the program is modal over this one.
  bool blockedByModal() const;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend bool forms::unload(Form& form, int unloadMode);
  void placeFirstTime();
  // The window has the frame a window manager gave it (or the window
  // system's own); before that its frame is not known.
  bool framed() const;
  // The frame the window has, or the allowance for one.
  QMargins frameMarginsOrAllowance() const;
  bool unloading_ = false;
  bool modal_ = false;
  bool fixed_ = false;
  BorderStyle borderStyle_ = BorderStyle::Sizable;
  bool maxButton_ = true;
  bool placed_ = false;  // given its first position (it keeps it after that)
  int clientTop_ = 0;
  double innerW_ = -1, innerH_ = -1;
  QSize preferred_;  // invalid: the window keeps the size it was given
};
