#include "core/frm_about.h"

#include "core/admin_password.h"
#include "core/frm_input.h"
#include "core/globals.h"
#include "core/link_labels.h"
#include "core/product_info.h"
#include "core/system.h"
#include "data/connection.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <QPainter>

#include <optional>

#ifndef TAVORIN_VERSION
#define TAVORIN_VERSION "0.0.0"
#endif

namespace {

const QString kUpdateTitle = QStringLiteral(" Tavorin - Auto Update");

// Starts the update program from the first system folder that has it.
bool startUpdateProgram() {
  const QString drive = InstallDrive.isEmpty() ? QStringLiteral("C:\\") : InstallDrive;
  for (const char* folder : product::kSystemFolders) {
    const QString program = drive + QString::fromLatin1(folder) + QString::fromLatin1(product::kUpdateProgram);
    try {
      if (desktop::services().startProgram(program, {})) return true;
    } catch (...) {
    }
  }
  return false;
}

void emblem(QPainter& p, const QRect& r) {
  // A small ruler: the body and its graduations.
  p.fillRect(r, Qt::white);
  const QRect body = r.adjusted(6, r.height() / 3, -6, -r.height() / 3);
  p.fillRect(body, QColor(0xF2, 0xD2, 0x6B));
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.drawRect(body.adjusted(0, 0, -1, -1));
  for (int i = 0; i <= 16; ++i) {
    const int x = body.left() + 2 + i * (body.width() - 5) / 16;
    const int h = body.height();
    const int len = i % 8 == 0 ? h * 2 / 3 : i % 4 == 0 ? h / 2 : i % 2 == 0 ? h / 3 : h / 5;
    p.drawLine(x, body.top(), x, body.top() + len);
  }
}

}  // namespace

QString ProgramVersionText() {
  QStringList parts = QString::fromLatin1(TAVORIN_VERSION).split(QLatin1Char('.'));
  while (parts.size() < 3) parts << QStringLiteral("0");
  QStringList numbers;
  for (int i = 0; i < 3; ++i) numbers << QString::number(parts[i].toInt());
  return QStringLiteral("Version ") + numbers.join(QLatin1Char('.'));
}

frmAbout::frmAbout()
    : Shape3(this),
      Shape4(this),
      Line1(this),
      lblTitle(this, QStringLiteral("Tavorin")),
      Label3(this, QStringLiteral("TM")),
      Label1(this, QStringLiteral("Tavorin - English/Metric")),
      lblVersion(this, QStringLiteral(" Version   3.0.0")),
      lblMaker(this, QString::fromLatin1(product::kMakerName)),
      lblRights(this, QString::fromLatin1(product::kRightsLine)),
      cmdOK(this, QStringLiteral("&OK")),
      cmdAutoUpdate(this, QStringLiteral("&Auto Update")) {
  setCaption(QStringLiteral(" Tavorin"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(6135, 3555);

  Shape4.Place(QStringLiteral("Shape4"), 120, 120, 5895, 2415);
  Shape4.setPainter([](QPainter& p, const QRect& r) {
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(r.adjusted(1, 1, -2, -2));
  });
  Shape3.Place(QStringLiteral("Shape3"), 300, 300, 1035, 1035);
  Shape3.setPainter(emblem);

  lblTitle.Place(QStringLiteral("lblTitle"), 1560, 240, 2100, 600);
  lblTitle.setFont(ui::font(QStringLiteral("Times New Roman"), 24, true));
  lblTitle.setForeColor(0x404040);
  lblTitle.setTransparent(true);
  Label3.Place(QStringLiteral("Label3"), 3240, 300, 360, 240);
  Label3.setFont(ui::font(QStringLiteral("Arial"), 7));
  Label3.setTransparent(true);
  Label1.Place(QStringLiteral("Label1"), 1560, 870, 4200, 255);
  Label1.setFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  Label1.setTransparent(true);
  lblVersion.Place(QStringLiteral("lblVersion"), 1560, 1140, 4200, 255);
  lblVersion.setTransparent(true);
  lblMaker.Place(QStringLiteral("lblMaker"), 1560, 1440, 4200, 255);
  lblMaker.setTransparent(true);
  lblRights.Place(QStringLiteral("lblRights"), 300, 2220, 5595, 255);
  lblRights.setFont(ui::font(QStringLiteral("Arial"), 7.5));
  lblRights.setTransparent(true);

  Line1.Place(QStringLiteral("Line1"), 300, 2130, 5595, 30);
  Line1.setPainter(ui::paintEtchedLine);

  cmdAutoUpdate.Place(QStringLiteral("cmdAutoUpdate"), 3180, 2730, 1395, 420);
  cmdOK.Place(QStringLiteral("cmdOK"), 4680, 2730, 1335, 420);
  cmdOK.setDefaultButton(true);
  cmdOK.setCancelButton(true);

  connect(&cmdOK, &CommandButton::Click, this, &frmAbout::cmdOK_Click);
  connect(&cmdAutoUpdate, &CommandButton::Click, this, &frmAbout::cmdAutoUpdate_Click);
}

void frmAbout::Form_Load() {
  lblVersion.setCaption(ProgramVersionText());
  lblTitle.setCaption(QStringLiteral("Tavorin"));

  links::LinkDesign d;
  d.caption = QString::fromLatin1(product::kWebAddress);
  d.left = 1560;
  d.top = 1740;
  d.foreColor = 0xFF0000;
  d.hoverForeColor = 0xFF8080;
  d.backColor = 0xC0C0C0;
  d.font = ui::font(QStringLiteral("Arial"), 12, true);
  HyperLink1 = links::create(host_, *this, QStringLiteral("HyperLink1"), d);
  if (HyperLink1) hosting::ControlHost::on(HyperLink1, "Click", [this](const QVariantList&) { HyperLink1_Click(); });
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdAutoUpdate_Click() { LaunchAutoUpdate(); }

void frmAbout::HyperLink1_Click() { links::open(QString::fromLatin1(product::kWebAddress)); }

void LaunchAutoUpdate() {
  forms::get<frmInput>().ShowModal();
  if (InputDialogText.isEmpty()) return;

  if (CheckAdministratorPassword(InputDialogText, AdministratorPassword(), kUpdateTitle) != PasswordCheck::Accepted)
    return;
  if (!startUpdateProgram()) {
    desktop::services().messageBox(
        QStringLiteral("The update program could not be started, so Tavorin keeps running. Install the update "
                       "program and try again. "),
        desktop::Buttons::OK, desktop::Icon::Exclamation, kUpdateTitle);
    return;
  }
  ExitProgram();
}
