#include "linklabel/about_box.h"

#include "linklabel/hyperlink.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace navlet {

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

const char* const kDescription =
    "Navlet link label control, made for the Tavorin program.\n"
    "Questions and reports: the Tavorin developers,\n"
    "through the project's issue tracker.\n"
    "\n"
    "Comments and suggestions are always welcome.\n"
    "\n"
    "\n"
    "Free to use, copy and change together with the program it ships with.";

AboutRunner& runner() {
  static AboutRunner r;
  return r;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  countLiveObject(+1);
  setObjectName("frmAbout");
  setFixedSize(px(5535), px(3030));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  Label1 = new QLabel(QString::fromLatin1(kAppTitle), this);
  Label1->setObjectName("Label1");
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  f.setUnderline(true);
  Label1->setFont(f);
  QPalette lp = Label1->palette();
  lp.setColor(QPalette::WindowText, toQColor(0xC00000u, lp));
  Label1->setPalette(lp);
  Label1->move(px(120), px(120));
  Label1->adjustSize();

  cmdCloseAbout = new QPushButton(QStringLiteral("OK"), this);
  cmdCloseAbout->setObjectName("cmdCloseAbout");
  cmdCloseAbout->setGeometry(px(4560), px(120), px(855), px(495));
  cmdCloseAbout->setDefault(true);
  connect(cmdCloseAbout, &QPushButton::clicked, this, &QDialog::accept);  // Esc rejects: closes too

  lblDesc = new QLabel(this);
  lblDesc->setObjectName("lblDesc");
  lblDesc->setWordWrap(true);
  lblDesc->move(px(120), px(600));
  lblDesc->setFixedWidth(px(4260));

  // Load: caption and description.
  setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(kAppTitle));
  lblDesc->setText(QString::fromLatin1(kDescription));
  lblDesc->adjustSize();
  cmdCloseAbout->setFocus();
}

AboutBox::~AboutBox() { countLiveObject(-1); }

AboutRunner setAboutRunner(AboutRunner r) {
  AboutRunner old = std::move(runner());
  runner() = std::move(r);
  return old;
}

void showAboutBox(QWidget* owner) {
  // Owned by the calling window so it stays off the task bar; centred on the screen.
  auto box = std::make_unique<AboutBox>(owner ? owner->window() : nullptr);
  box->setWindowModality(Qt::ApplicationModal);
  if (QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen())
    box->move(s->availableGeometry().center() - box->rect().center());
  if (runner()) runner()(*box);
  else box->exec();
}

}  // namespace navlet
