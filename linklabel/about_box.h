#pragma once
// The library's about box: a small fixed dialog with the library's title, a
// description and an OK button that is both the default (Enter) and the
// cancel button (Esc).
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace navlet {

inline constexpr const char* kAppTitle = "Navlet";

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);
  ~AboutBox() override;

  QLabel* Label1 = nullptr;
  QPushButton* cmdCloseAbout = nullptr;
  QLabel* lblDesc = nullptr;
};

// Runs a box until it is closed. The default runs it modally (exec); tests
// install one that drives the box instead. Returns the runner it replaces.
using AboutRunner = std::function<void(AboutBox&)>;
AboutRunner setAboutRunner(AboutRunner runner);

// Builds a fresh box (its caption and description set as it loads), runs it
// and drops it once it is closed.
void showAboutBox(QWidget* owner);

}  // namespace navlet
