#include "core/frm_locate_database.h"

#include "core/database_messages.h"
#include "core/globals.h"
#include "core/system.h"
#include "data/connection.h"
#include "ui/accessible.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

namespace {

const QString kFindTitle = QStringLiteral(" Tavorin - Network Database Find");
const QString kTitle = QStringLiteral(" Tavorin - Network Database");

}  // namespace

QString CheckTavorinDatabase(const QString& storedFormConnectionString) {
  try {
    data::Connection c;
    c.Open(storedFormConnectionString + DatabasePasswordClause());
    return CheckTavorinDatabase(c);
  } catch (const std::exception& e) {
    if (messages::IsBusy(e))
      return QStringLiteral("It is busy: another computer is writing to it. Try again in a moment.");
    return messages::PlainReason(e);
  }
}

frmLocateDatabase::frmLocateDatabase()
    : Label1(this, QStringLiteral("Database Location:")),
      lblData(this),
      cmdBrowse(this, QStringLiteral("&Browse")),
      cmdExit(this, QStringLiteral("E&xit")),
      Timer1(this, 3000, false),
      menu(*this),
      mnuFile(menu.addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"))),
      mnuFileExit(mnuFile.addItem(QStringLiteral("mnuFileExit"), QStringLiteral("Exit"))) {
  setCaption(QStringLiteral("  Tavorin - Network Database"));
  // A dialog, as the window is drawn: a screen reader reads its texts (the
  // database location shown) when it opens, not only its title and Browse.
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0xC0C0C0);
  setInnerSizeTwips(5715, 2640);

  Label1.Place(QStringLiteral("Label1"), 180, 480, 2535, 255);
  Label1.setForeColor(0x400000);
  Label1.setTransparent(true);
  lblData.Place(QStringLiteral("lblData"), 180, 750, 5355, 735);
  lblData.setForeColor(0x000000);
  lblData.setWordWrap(true);
  lblData.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblData.setTransparent(true);
  cmdBrowse.Place(QStringLiteral("cmdBrowse"), 3210, 2040, 1155, 405);
  cmdBrowse.setToolTip(QStringLiteral("Locate Network Database"));
  cmdExit.Place(QStringLiteral("cmdExit"), 4410, 2040, 1155, 405);
  Timer1.setObjectName(QStringLiteral("Timer1"));
  // The location is read with the label before it ("Database Location:
  // C:\...\Tavorin.mdb"), where a screen reader meets it on its own (when
  // the window opens) as where it reviews the window.
  connect(&lblData, &Label::Change, this, [this] {
    lblData.setAccessibleName(ui::readableCaption(Label1.Caption()) + QLatin1Char(' ') + lblData.Caption());
  });

  connect(&cmdBrowse, &CommandButton::Click, this, &frmLocateDatabase::cmdBrowse_Click);
  connect(&cmdExit, &CommandButton::Click, this, &frmLocateDatabase::cmdExit_Click);
  connect(&mnuFileExit, &MenuItem::Click, this, &frmLocateDatabase::mnuFileExit_Click);
  connect(&Timer1, &Timer::Elapsed, this, &frmLocateDatabase::Timer1_Timer);
}

void frmLocateDatabase::Form_Load() {
  // Both strings afresh, as at start-up; when the stored database does not
  // open or is not sound, the windows that open their own connections use the local one.
  const QString drive = InstallDrive.isEmpty() ? QStringLiteral("C:\\") : InstallDrive;
  StoredConnectionString = ReadConnectionSetting() + DatabasePasswordClause();
  LocalConnectionString =
      StoredFormConnectionString(drive + QStringLiteral("Program Files\\Tavorin\\Data\\Tavorin.mdb")) +
      DatabasePasswordClause();
  bool open = false;
  try {
    data::Connection probe;
    probe.Open(StoredConnectionString);
    // As at start-up, a database that opens but is not sound is not used.
    open = probe.State() != 0 && CheckTavorinDatabase(probe, true).isEmpty();
  } catch (const data::Error& e) {
    // Busy is not missing: the stored database stays the one in use.
    open = e.kind() == data::ErrorKind::Busy;
  } catch (const std::exception&) {
    open = false;
  }
  if (!open) StoredConnectionString = LocalConnectionString;
  lblData.setCaption(ReadConnectionSetting());
}

void frmLocateDatabase::cmdBrowse_Click() {
  // The window may close while a dialog or a message is up: nothing of it is
  // touched then, and no new database is chosen.
  const FormWatch watch(*this);
  const QString chosen =
      desktop::services().openFile({QStringLiteral("Open"), QStringLiteral("MS Access .MDB files|*.MDB"), QString()});
  if (watch.gone()) return;
  chosenFile_ = chosen;
  if (chosenFile_.isEmpty()) {
    desktop::services().messageBox(QStringLiteral("No database was selected! "), desktop::Buttons::OK,
                                   desktop::Icon::Information, kFindTitle);
    return;
  }

  const QString candidate = StoredFormConnectionString(chosenFile_);
  const QString why = CheckTavorinDatabase(candidate);
  if (!why.isEmpty()) {
    desktop::services().messageBox(
        QStringLiteral("The file \"%1\" cannot be used as the Tavorin database. %2 "
                       "The database in use stays as it is. ")
            .arg(chosenFile_, why),
        desktop::Buttons::OK, desktop::Icon::Exclamation, kFindTitle);
    return;
  }

  NewConnectionString = candidate;
  lblData.setCaption(NewConnectionString);

  const desktop::Answer answer = desktop::services().messageBox(
      QStringLiteral("Tavorin must restart before it uses the new database. "
                     "Restart now? Tavorin will close; start it again to work with the new database. "),
      desktop::Buttons::YesNo, desktop::Icon::Question, kTitle);
  if (answer != desktop::Answer::Yes) {
    // Nothing was stored: the location in force is shown again.
    if (!watch.gone()) lblData.setCaption(ReadConnectionSetting());
    return;
  }
  if (watch.gone()) return;

  if (!WriteConnectionSetting(NewConnectionString)) {
    desktop::services().messageBox(
        QStringLiteral("The new database location could not be stored, so Tavorin keeps using its current "
                       "database. Check that the settings file can be written and try again. "),
        desktop::Buttons::OK, desktop::Icon::Critical, kTitle);
    if (!watch.gone()) lblData.setCaption(ReadConnectionSetting());
    return;
  }
  Timer1.setEnabled(true);
}

void frmLocateDatabase::Timer1_Timer() {
  Timer1.setEnabled(false);
  Unload();
  if (Form* teacherCorner = forms::find(QStringLiteral("frmTeacherCorner"))) teacherCorner->Unload();
  ExitProgram();
}

void frmLocateDatabase::cmdExit_Click() { Unload(); }

void frmLocateDatabase::mnuFileExit_Click() { Unload(); }
