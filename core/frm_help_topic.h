#pragma once
// The nine help pages frmHelpTopic_1 .. frmHelpTopic_9: one window class and
// nine rows of data (help_content.h). Each page shows its picture, walks the
// chain with "<< Back" and "Next >>" (page 1's "<< Back" and any page's close
// box close all nine), and carries two links: the maker's web site and the
// online administrator guide.
#include "hosting/control_host.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

#include <QPointer>

class frmHelpTopic : public Form {
  Q_OBJECT

 public:
  // page: 1 to 9.
  explicit frmHelpTopic(int page);

  int page() const { return page_; }

  Image Image1;
  CommandButton cmdBack;
  CommandButton cmdNext;
  CommandButton Command1;
  Label Label1;          // the grey panel around the links
  PictureBox Shape1;     // the white field the links stand on
  PictureBox Shape2;     // a rule under the panel's heading
  ControlArray<Label> Label2;
  QPointer<QWidget> HyperLink1;  // the maker's web site
  QPointer<QWidget> HyperLink2;  // the administrator guide
  MenuBar menu;
  MenuItem& mnuFile;
  MenuItem& mnuFileExit;

  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;
  void cmdBack_Click();
  void cmdNext_Click();
  void mnuFileExit_Click();
  void HyperLink1_Click();
  void HyperLink2_Click();
  void HyperLink1_GotFocus();
  void HyperLink2_GotFocus();

 private:
  int page_;
  hosting::ControlHost host_;
};

// The pages by number, each registered under its own name.
inline constexpr const char* kHelpTopicWindows[] = {"frmHelpTopic_1", "frmHelpTopic_2", "frmHelpTopic_3",
                                                    "frmHelpTopic_4", "frmHelpTopic_5", "frmHelpTopic_6",
                                                    "frmHelpTopic_7", "frmHelpTopic_8", "frmHelpTopic_9"};

template <int Page>
class HelpTopicPage : public frmHelpTopic {
  static_assert(Page >= 1 && Page <= 9);

 public:
  static constexpr const char* kFormName = kHelpTopicWindows[Page - 1];
  HelpTopicPage() : frmHelpTopic(Page) {}
};

using frmHelpTopic_1 = HelpTopicPage<1>;
using frmHelpTopic_2 = HelpTopicPage<2>;
using frmHelpTopic_3 = HelpTopicPage<3>;
using frmHelpTopic_4 = HelpTopicPage<4>;
using frmHelpTopic_5 = HelpTopicPage<5>;
using frmHelpTopic_6 = HelpTopicPage<6>;
using frmHelpTopic_7 = HelpTopicPage<7>;
using frmHelpTopic_8 = HelpTopicPage<8>;
using frmHelpTopic_9 = HelpTopicPage<9>;

// Makes the nine pages reachable by name through the form manager.
void RegisterHelpTopicForms();
