#pragma once
// A banded report: fixed-height sections (report header, page header, detail,
// page footer, report footer) holding labels, fields bound to the columns of
// a row source, lines and pictures, all placed in twips. Pages are worked out
// by arithmetic from the section heights, so any page is painted on its own,
// with the same paintPage on the screen, a printer or a PDF file.
//
//   report::Report r(design);
//   r.setRows(rows);                          // any report::RowSource
//   r.setCaption("Section4", "lblGrade", "B");
//   r.paintPage(painter, r.pageCount() - 1);  // painter in twips from the paper's corner
#include "ui/desktop.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace report {

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };
enum class ControlKind {
  Label,      // its text as it is
  Field,      // the column named by its text, of the row being printed
  Line,       // from (left, top) to (left + width, top + height)
  Image,      // its picture scaled into its box
  PageNumber  // its text with %1 the page number and %2 the page count
};
enum class Align { Left, Right, Center };

struct FontSpec {
  QString family = QStringLiteral("Arial");
  double points = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct Control {
  QString name;
  ControlKind kind = ControlKind::Label;
  double left = 0, top = 0, width = 0, height = 0;  // twips within the section
  QString text;
  std::optional<FontSpec> font;  // the report's font when none
  std::uint32_t foreColor = 0;   // &HBBGGRR
  Align align = Align::Left;
  QImage picture;
};

struct Section {
  QString name;
  SectionKind kind = SectionKind::Detail;
  double height = 0;  // twips
  std::vector<Control> controls;
};

struct Design {
  double width = 0;  // the printed width between the margins, twips
  double leftMargin = 720, topMargin = 720, rightMargin = 720, bottomMargin = 720;
  FontSpec font;
  std::vector<Section> sections;
};

// A text of a page as it is printed: its box (twips from the paper's corner)
// and its text. A field is there also when it prints nothing (an empty text),
// so the columns of a row keep their places; a detail row's field has the
// heading of its column, the page header's label above it ("" when none).
struct PrintedText {
  QRectF box;
  QString text;
  bool field = false;
  QString heading;
  QFont font;     // as it is printed (pixels are twips)
  int flags = 0;  // how it is placed in its box, as QPainter::drawText takes it
};

// How reading rows went.
enum class RowsRead {
  Read,     // read, as the report counted them
  Busy,     // the store stayed busy (another computer holds it): they may be read later
  Changed,  // no longer those the report counted: they never will be again
  Failed,   // not read for another reason
};

// The rows a report lists, read by row and column.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual int rowCount() const = 0;
  // The column of that name (ignoring case), -1 when there is none.
  virtual int column(const QString& name) const = 0;
  virtual QString text(int row, int column) const = 0;
  // Called before rows first..end-1 are painted, so a source that reads its
  // rows when they are shown reads a page in one go.
  virtual RowsRead fetch(int first, int end) const {
    (void)first;
    (void)end;
    return RowsRead::Read;
  }
  // Whether the rows are still those the report counted when it was made,
  // as far as the store tells now: Read when they are (or it cannot tell),
  // Changed once they are not (changed since, on this computer or another:
  // from then on the source gives no row), Busy when the store stayed busy
  // (another computer holds it). May read the rows' store to find out.
  virtual RowsRead counted() const { return RowsRead::Read; }
  bool asCounted() const { return counted() != RowsRead::Changed; }
};

// The rows of one page as they were read, with what each of its fields
// prints: a page is painted, and read to assistive tools, from one read.
struct PageRows {
  int page = -1;
  RowsRead read = RowsRead::Read;
  int first = 0;  // the report's row of texts[0]
  // Per row, per control of the detail section: the text its field prints
  // ("" for a control that is no field). None when the rows were not read.
  std::vector<std::vector<QString>> texts;
  bool listed() const { return read == RowsRead::Read; }
};

// US Letter, which A4 also holds: the report is laid out on it.
inline constexpr double kLetterWidthTwips = 12240, kLetterHeightTwips = 15840;

class Report {
 public:
  explicit Report(Design design);

  const Design& design() const { return design_; }
  void setPageSize(const QSizeF& twips);
  QSizeF pageSize() const { return page_; }

  // The rows of the detail section; none: the report has its headers only.
  void setRows(std::shared_ptr<const RowSource> rows);
  const RowSource* rows() const { return rows_.get(); }
  // Whether its rows are still those it counted (RowSource::counted).
  RowsRead rowsCounted() const { return rows_ ? rows_->counted() : RowsRead::Read; }
  // False once its rows are no longer those it counted.
  bool rowsAsCounted() const { return rowsCounted() != RowsRead::Changed; }
  int rowCount() const { return rows_ ? rows_->rowCount() : 0; }

  // A control found by its section's and its own name; nullptr when none.
  Control* control(const QString& section, const QString& name);
  const Control* control(const QString& section, const QString& name) const;
  // A label's caption; false when there is no such control.
  bool setCaption(const QString& section, const QString& name, const QString& text);
  QString caption(const QString& section, const QString& name) const;

  // Pagination: how many detail rows the first and the later pages hold.
  int rowsOnFirstPage() const;
  int rowsPerPage() const;
  int pageCount() const;
  // The first row of a page and one past its last.
  std::pair<int, int> rowsOfPage(int page) const;

  // Reads the rows of page `page` (0-based) once: what its fields print.
  PageRows readPage(int page) const;
  // Paints the page `rows` were read for, with the painter's unit the twip
  // and its origin the paper's top-left corner; its fields print what was
  // read (nothing when its rows could not be read). Texts are clipped to
  // their boxes. Reads nothing.
  void paintPage(QPainter& painter, const PageRows& rows) const;
  // Reads page `page` and paints it; false when its rows could not be read
  // (the page is painted without them).
  bool paintPage(QPainter& painter, int page) const;
  // The texts of the page `rows` were read for, as paintPage prints them, in
  // the order of its sections and their controls; none for a page the
  // report does not have.
  std::vector<PrintedText> pageTexts(const PageRows& rows) const;
  // The same for page `page`, read now.
  std::vector<PrintedText> pageTexts(int page) const { return pageTexts(readPage(page)); }

 private:
  const Section* section(SectionKind kind) const;
  double height(SectionKind kind) const;
  double detailSpace() const;  // height a page has for its detail rows
  // Places the sections of page `page` from the top: `place` gets each with
  // its top and its detail row (-1 for the others).
  void layOutPage(int page, const std::function<void(const Section&, double top, int row)>& place) const;
  void paintSection(QPainter& painter, const Section& s, double top, int row, const PageRows& rows, int pages) const;
  // The text control i of `s` prints on `row` of the page `rows` were read for.
  QString controlText(const Section& s, std::size_t i, int row, const PageRows& rows, int pages) const;
  QRectF textBox(const Control& c, double top) const;
  // The page header's label that heads the column of detail control c: the
  // one at the same left, else the one over most of its width; "" when none.
  QString columnHeading(const Control& c) const;

  Design design_;
  QSizeF page_{kLetterWidthTwips, kLetterHeightTwips};
  std::shared_ptr<const RowSource> rows_;
  std::vector<int> fieldColumns_;  // per detail control: its column in rows_, -1 when none
};

// A QFont whose pixel size is the point size in twips (20 per point), for a
// painter whose unit is the twip.
QFont twipsFont(const FontSpec& font);

// Writes every page to a PDF file at a host path. False when the file could
// not be written or a page's rows could not be read.
bool writePdf(const Report& report, const QString& hostPath, const QString& title);
// Writes the PDF as writePdf does, showing the desktop's progress with its
// Cancel button; a cancelled or failed file is removed.
desktop::WorkResult savePdf(const Report& report, const QString& hostPath, const QString& title);
// Prints through the desktop's print dialog (page range honoured). A page
// whose rows cannot be read stops the job before anything of it reaches the
// printer (no file printed to is left): Failed then, and `rowsRead` (when
// given) says why; Read when every page's rows were read.
desktop::PrintResult print(const Report& report, const QString& title, RowsRead* rowsRead = nullptr);

}  // namespace report
