#include "teacher/student_report.h"

#include "machine/paths.h"
#include "ui/appearance.h"
#include "ui/desktop.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using report::Align;
using report::ControlKind;
using report::FontSpec;
using report::SectionKind;

constexpr std::uint32_t kDarkGrey = 0x404040;
const QString kTitle = QStringLiteral(" Tavorin - Student Report");
const QString kAnswersChanged =
    QStringLiteral("The answers of this report changed after it was made (on this computer or another).");

// Tells that the database stayed busy; `outcome` says what was not done.
void tellBusy(const QString& outcome) {
  desktop::services().messageBox(
      outcome.chopped(1) + QStringLiteral(": the report's rows could not be read (the database may be busy: another "
                                          "computer may be writing to it). Try again. "),
      desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}

// Tells that the report's rows are no longer those it counted; `outcome` says
// what was not done.
void tellAnswersChanged(const QString& outcome) {
  desktop::services().messageBox(kAnswersChanged + QLatin1Char(' ') + outcome +
                                     QStringLiteral(" Make the report again (View) and try once more. "),
                                 desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}

FontSpec arial(double points, bool bold = false, bool underline = false) {
  FontSpec f;
  f.points = points;
  f.bold = bold;
  f.underline = underline;
  return f;
}

report::Control text(const char* name, ControlKind kind, const QString& t, double left, double top, double width,
                     double height, std::optional<FontSpec> font = std::nullopt, Align align = Align::Left) {
  report::Control c;
  c.name = QString::fromLatin1(name);
  c.kind = kind;
  c.text = t;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.font = std::move(font);
  c.align = align;
  c.foreColor = kDarkGrey;
  return c;
}

report::Control caption(const char* name, const char* t, double left, double top, double width) {
  return text(name, ControlKind::Label, QString::fromLatin1(t), left, top, width, 240, arial(9.75, true), Align::Right);
}

report::Control value(const char* name, double left, double top, double width) {
  return text(name, ControlKind::Label, QString(), left, top, width, 240);
}

report::Control line(const char* name, double x1, double y, double x2) {
  report::Control c;
  c.name = QString::fromLatin1(name);
  c.kind = ControlKind::Line;
  c.left = x1;
  c.top = y;
  c.width = x2 - x1;
  c.foreColor = kDarkGrey;
  return c;
}

}  // namespace

QImage CrossedRulersPicture() { return ui::crossedRulers(57, 55); }

report::Design StudentReportDesign() {
  report::Design d;
  d.width = 10035;
  d.leftMargin = d.topMargin = d.rightMargin = d.bottomMargin = 720;
  d.font = arial(8.25);

  report::Section header{QString::fromLatin1(kReportHeader), SectionKind::ReportHeader, 3120, {}};
  report::Control image;
  image.name = QStringLiteral("Image1");
  image.kind = ControlKind::Image;
  image.left = 144;
  image.top = 144;
  image.width = 1140;
  image.height = 1005;
  image.picture = CrossedRulersPicture();
  header.controls.push_back(image);
  header.controls.push_back(text("Label1", ControlKind::Label, QStringLiteral("Tavorin - Student Report"), 1728, 445, 5460,
                                 420, arial(15.75, true, true)));
  header.controls.push_back(caption("Label2", "First Name:", 144, 1584, 1368));
  header.controls.push_back(caption("Label3", "Last Name:", 144, 1872, 1368));
  header.controls.push_back(caption("Label4", "Start Date:", 144, 2304, 1368));
  header.controls.push_back(caption("Label5", "End Date:", 144, 2592, 1368));
  header.controls.push_back(caption("Label6", "Total Correct:", 3168, 1584, 1800));
  header.controls.push_back(caption("Label7", "Total Wrong:", 3168, 1872, 1800));
  header.controls.push_back(caption("Label8", "Percentage:", 3168, 2304, 1800));
  header.controls.push_back(caption("Label9", "Grade:", 3168, 2592, 1800));
  header.controls.push_back(caption("Label10", "Test Number:", 6912, 1584, 1512));
  header.controls.push_back(value("lblFirstName", 1584, 1584, 1512));
  header.controls.push_back(value("lblLastName", 1584, 1872, 1512));
  header.controls.push_back(value("lblStartDate", 1584, 2304, 1512));
  header.controls.push_back(value("lblEndDate", 1584, 2592, 1512));
  header.controls.push_back(value("lblTotalCorrect", 5040, 1584, 1800));
  header.controls.push_back(value("lblTotalWrong", 5040, 1872, 1800));
  header.controls.push_back(value("lblPercentage", 5040, 2304, 1800));
  header.controls.push_back(value("lblGrade", 5040, 2592, 1800));
  header.controls.push_back(value("lblTestNumber", 8496, 1584, 1539));

  report::Section pageHeader{QString::fromLatin1(kPageHeader), SectionKind::PageHeader, 570, {}};
  auto head = [](const char* name, const char* t, double left) {
    return text(name, ControlKind::Label, QString::fromLatin1(t), left, 144, 1368, 240, arial(9.75, true));
  };
  pageHeader.controls.push_back(head("Label11", "Correct", 2592));
  pageHeader.controls.push_back(head("Label12", "Wrong", 4032));
  pageHeader.controls.push_back(head("Label13", "Ruler", 5472));
  pageHeader.controls.push_back(head("Label14", "Date", 8208));
  pageHeader.controls.push_back(line("Line1", 144, 432, 9936));

  report::Section detail{QString::fromLatin1(kDetail), SectionKind::Detail, 510, {}};
  auto field = [](const char* name, const char* column, double left, double width) {
    return text(name, ControlKind::Field, QString::fromLatin1(column), left, 144, width, 240);
  };
  detail.controls.push_back(field("txtCorrect_Measurement", "Correct_Measurement", 2592, 1368));
  detail.controls.push_back(field("txtWrong_Measurement", "Wrong_Measurement", 4032, 1368));
  detail.controls.push_back(field("txtRuler", "Ruler", 5472, 2592));
  detail.controls.push_back(field("txtTDate", "TDate", 8208, 1728));

  report::Section pageFooter{QString::fromLatin1(kPageFooter), SectionKind::PageFooter, 429, {}};
  pageFooter.controls.push_back(value("lblPrintDate", 144, 144, 3000));
  pageFooter.controls.push_back(
      text("lblPageNumber", ControlKind::PageNumber, QStringLiteral("Page %1 of %2"), 6936, 144, 3000, 240, std::nullopt,
           Align::Right));

  report::Section reportFooter{QString::fromLatin1(kReportFooter), SectionKind::ReportFooter, 51, {}};

  d.sections = {header, pageHeader, detail, pageFooter, reportFooter};
  return d;
}

StudentReport::StudentReport() {
  setCaption(kTitle);
  setBorderStyle(BorderStyle::Sizable);
  setBackColor(0xC0C0C0);
  cmdPrint.setObjectName(QStringLiteral("cmdPrint"));
  cmdSaveAsPdf.setObjectName(QStringLiteral("cmdSaveAsPdf"));
  viewer.setObjectName(QStringLiteral("viewer"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(&cmdPrint);
  buttons->addWidget(&cmdSaveAsPdf);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(&viewer, 1);
  resize(kPreferredSize);
  setPreferredSize(kPreferredSize);

  viewer.changedText = kAnswersChanged + QStringLiteral(" Its rows are no longer shown: make the report again (View) "
                                                       "to see the answers as they are now.");
  viewer.setReport(&report);
  // Tab in reading order: the two buttons, then the viewer's bar and page.
  setTabOrder(&cmdPrint, &cmdSaveAsPdf);
  viewer.placeInTabOrderAfter(cmdSaveAsPdf);
  // The page keys work with the focus on the buttons too (where it is after
  // printing or saving).
  viewer.takePageKeysFrom(cmdPrint);
  viewer.takePageKeysFrom(cmdSaveAsPdf);
  connect(&cmdPrint, &CommandButton::Click, this, &StudentReport::cmdPrint_Click);
  connect(&cmdSaveAsPdf, &CommandButton::Click, this, &StudentReport::cmdSaveAsPdf_Click);
}

void StudentReport::Refresh() { viewer.refresh(); }

void StudentReport::showEvent(QShowEvent* e) {
  Form::showEvent(e);
  viewer.focusPageArea();
}

QString StudentReport::documentName() const {
  const QString header = QString::fromLatin1(kReportHeader);
  QStringList names;
  for (const char* label : {"lblFirstName", "lblLastName"}) {
    const QString name = report.caption(header, QString::fromLatin1(label)).simplified();
    if (!name.isEmpty()) names << name;
  }
  names << QStringLiteral("- Student Report");
  // A name is one file, not a folder path.
  return desktop::fileNameOf(names.join(QLatin1Char(' ')));
}

QString StudentReport::suggestedPdfName() const { return documentName() + QStringLiteral(".pdf"); }

void StudentReport::whenCounted(const QString& notDone, std::function<void()> then) {
  if (counting_.waiting()) return;
  if (busyCursor_) unsetCursor();  // a wait the window's unloading ended
  busyCursor_ = false;
  counting_.start([this] { return report.rowsCounted(); },
                  [this, notDone, then = std::move(then)](report::RowsRead read) {
                    if (busyCursor_) unsetCursor();
                    busyCursor_ = false;
                    if (read == report::RowsRead::Changed) return tellAnswersChanged(notDone);
                    if (read == report::RowsRead::Busy) return tellBusy(notDone);
                    then();
                  });
  if (counting_.waiting()) {
    setCursor(Qt::BusyCursor);
    busyCursor_ = true;
  }
}

void StudentReport::cmdPrint_Click() { whenCounted(QStringLiteral("Nothing was printed."), [this] { print(); }); }

void StudentReport::print() {
  // The pages print from a copy: the window may be closed while they print.
  const report::Report pages = report;
  report::RowsRead read = report::RowsRead::Read;
  if (report::print(pages, documentName(), &read) != desktop::PrintResult::Failed) return;
  // A page whose rows could not be read stopped the job before anything was printed.
  if (read == report::RowsRead::Changed) return tellAnswersChanged(QStringLiteral("Nothing was printed."));
  if (read != report::RowsRead::Read) return tellBusy(QStringLiteral("Nothing was printed."));
  desktop::services().messageBox(QStringLiteral("The report could not be printed. "), desktop::Buttons::OK,
                                 desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}

void StudentReport::cmdSaveAsPdf_Click() {
  whenCounted(QStringLiteral("Nothing was saved."), [this] { saveAsPdf(); });
}

void StudentReport::saveAsPdf() {
  desktop::FileDialogRequest request{QStringLiteral("Save as PDF"), QStringLiteral("PDF Files (*.pdf)|*.pdf"),
                                     desktop::documentsFolder()};
  request.fileName = suggestedPdfName();
  request.defaultSuffix = QStringLiteral("pdf");
  const report::Report pages = report;  // as the window shows it now, whatever happens to the window
  const QString chosen = desktop::services().saveFile(request);
  if (chosen.isEmpty()) return;
  // Exactly the file the dialog chose: it added the suffix and asked before
  // replacing, so no other name may be written here.
  if (report::savePdf(pages, machine::hostPath(chosen), kTitle.trimmed()) != desktop::WorkResult::Failed) return;
  if (!pages.rowsAsCounted())
    return tellAnswersChanged(QStringLiteral("No file was saved as \"%1\".").arg(chosen));
  desktop::services().messageBox(
      QStringLiteral("The report could not be saved as \"%1\". Either the folder does not allow writing (choose "
                     "another folder) or the report's rows could not be read (the database may be busy: try "
                     "again). ")
          .arg(chosen),
      desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
}
