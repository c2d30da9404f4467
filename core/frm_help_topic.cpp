#include "core/frm_help_topic.h"

#include "core/help_content.h"
#include "core/link_labels.h"
#include "core/product_info.h"
#include "ui/forms.h"

#include <QPainter>

#include <utility>

namespace {

constexpr std::uint32_t kLinkBlue = 0xFF0000;

links::LinkDesign helpLink(const QString& caption, double left, double top) {
  links::LinkDesign d;
  d.caption = caption;
  d.left = left;
  d.top = top;
  d.foreColor = kLinkBlue;
  d.hoverForeColor = 0xFF8080;
  d.backColor = 0xFFFFFF;
  d.font = ui::font(QStringLiteral("Arial"), 9.75, true);
  return d;
}

Form* pageWindow(int n) {
  static const bool registered = (RegisterHelpTopicForms(), true);
  (void)registered;
  return forms::get(QString::fromLatin1(kHelpTopicWindows[n - 1]));
}

// Closes the whole chain, last page first.
void closeAllPages() {
  for (int n = kHelpTopicCount; n >= 1; --n)
    if (Form* f = forms::find(QString::fromLatin1(kHelpTopicWindows[n - 1]))) forms::unload(*f);
}

}  // namespace

frmHelpTopic::frmHelpTopic(int page)
    : Image1(this),
      cmdBack(this, QStringLiteral("<< Back")),
      cmdNext(this, QStringLiteral("Next >>")),
      Command1(this),
      Label1(this),
      Shape1(this),
      Shape2(this),
      menu(*this),
      mnuFile(menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"))),
      mnuFileExit(mnuFile.addItem(QStringLiteral("mnuFileExit"), QStringLiteral("Exit"))),
      page_(page) {
  setCaption(QStringLiteral(" Tavorin - Help"));
  setBorderStyle(BorderStyle::FixedSingle);
  setInnerSizeTwips(9555, 7440);

  Image1.Place(QStringLiteral("Image1"), 120, 120, 9315, 5520);
  Image1.setPainter([this](QPainter& p, const QRect& r) { paintHelpPicture(p, r, page_); });
  // The picture holds the page's whole instruction: assistive tools get it as text.
  Image1.setAccessibleName(helpTopic(page_).title);
  Image1.setAccessibleDescription(helpPictureText(page_));

  Label1.Place(QStringLiteral("Label1"), 120, 5760, 5895, 1560);
  Label1.setBackColor(0xC0C0C0);
  Label1.setFrameShape(QFrame::Panel);
  Label1.setFrameShadow(QFrame::Sunken);

  Label& heading = Label2.add(0, this, QStringLiteral("Tavorin Online"));
  heading.Place(QStringLiteral("Label2_0"), 240, 5820, 3000, 270);
  heading.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  heading.setTransparent(true);

  Shape2.Place(QStringLiteral("Shape2"), 240, 6090, 5655, 30);
  Shape2.setPainter([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0x1F, 0x3A, 0x68)); });

  Shape1.Place(QStringLiteral("Shape1"), 240, 6180, 5655, 780);
  Shape1.setPainter([](QPainter& p, const QRect& r) {
    p.fillRect(r, Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  });

  Label& phone = Label2.add(1, this, QString::fromLatin1(product::kSupportLine));
  phone.Place(QStringLiteral("Label2_1"), 240, 7005, 5655, 255);
  phone.setTransparent(true);

  Command1.Place(QStringLiteral("Command1"), 9000, 5880, 435, 435);
  // A small blank button that does nothing: a screen reader says so.
  Command1.setAccessibleName(QStringLiteral("Blank button"));
  Command1.setAccessibleDescription(QStringLiteral("This button does nothing."));
  cmdBack.Place(QStringLiteral("cmdBack"), 6300, 6840, 1515, 420);
  cmdNext.Place(QStringLiteral("cmdNext"), 7920, 6840, 1515, 420);
  cmdNext.setEnabled(page_ < kHelpTopicCount);

  connect(&cmdBack, &CommandButton::Click, this, &frmHelpTopic::cmdBack_Click);
  connect(&cmdNext, &CommandButton::Click, this, &frmHelpTopic::cmdNext_Click);
  connect(&mnuFileExit, &MenuItem::Click, this, &frmHelpTopic::mnuFileExit_Click);
}

void frmHelpTopic::Form_Load() {
  HyperLink1 = links::create(host_, *this, QStringLiteral("HyperLink1"),
                             helpLink(QString::fromLatin1(product::kMakerName), 360, 6240));
  HyperLink2 = links::create(host_, *this, QStringLiteral("HyperLink2"),
                             helpLink(QString::fromLatin1(product::kAdminGuideCaption), 360, 6600));
  if (HyperLink1) {
    hosting::ControlHost::on(HyperLink1, "Click", [this](const QVariantList&) { HyperLink1_Click(); });
    hosting::ControlHost::on(HyperLink1, "GotFocus", [this](const QVariantList&) { HyperLink1_GotFocus(); });
  }
  if (HyperLink2) {
    hosting::ControlHost::on(HyperLink2, "Click", [this](const QVariantList&) { HyperLink2_Click(); });
    hosting::ControlHost::on(HyperLink2, "GotFocus", [this](const QVariantList&) { HyperLink2_GotFocus(); });
  }
}

void frmHelpTopic::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  if (unloadMode == CloseBox) closeAllPages();
}

void frmHelpTopic::cmdBack_Click() {
  if (page_ == 1) {
    closeAllPages();
    return;
  }
  Hide();
  if (Form* previous = pageWindow(page_ - 1)) previous->Show();
}

void frmHelpTopic::cmdNext_Click() {
  if (page_ >= kHelpTopicCount) return;
  Hide();
  if (Form* next = pageWindow(page_ + 1)) next->Show();
}

void frmHelpTopic::mnuFileExit_Click() { Unload(); }

void frmHelpTopic::HyperLink1_Click() { links::open(QString::fromLatin1(product::kWebAddress)); }

void frmHelpTopic::HyperLink2_Click() { links::open(QString::fromLatin1(product::kAdminGuideAddress)); }

void frmHelpTopic::HyperLink1_GotFocus() {
  if (HyperLink1) HyperLink1->setProperty("ForeColor", uint(kLinkBlue));
}

void frmHelpTopic::HyperLink2_GotFocus() {
  if (HyperLink2) HyperLink2->setProperty("ForeColor", uint(kLinkBlue));
}

namespace {
template <int... Pages>
void registerPages(std::integer_sequence<int, Pages...>) {
  (forms::registerForm<HelpTopicPage<Pages + 1>>(), ...);
}
}  // namespace

void RegisterHelpTopicForms() { registerPages(std::make_integer_sequence<int, kHelpTopicCount>{}); }
