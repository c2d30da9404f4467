#include "data/logins.h"

#include "data/error.h"

#include <algorithm>
#include <string>

namespace data {

namespace {

bool ascii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return false;
  return true;
}

struct Range {
  char32_t first, last;
};

bool inRanges(char32_t c, const Range* begin, const Range* end) {
  for (const Range* r = begin; r != end; ++r)
    if (c >= r->first && c <= r->last) return true;
  return false;
}

// The Unicode property Default_Ignorable_Code_Point, unassigned code points
// included (U+2065, U+FFF0..FFF8, most of U+E0000..E0FFF): what a text shows
// without them is what it shows with them, today and once they are assigned.
constexpr Range kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Blanks other than the plain space U+0020: every space separator (no-break,
// Ogham, the typographic spaces U+2000..200A, narrow no-break, medium
// mathematical, ideographic), and characters drawn as an empty cell: the
// braille pattern blank, the Khitan small script filler, the musical null
// notehead. (The Hangul fillers are default-ignorable.)
constexpr Range kOtherBlanks[] = {
    {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},   {0x202F, 0x202F},   {0x205F, 0x205F},
    {0x2800, 0x2800}, {0x3000, 0x3000}, {0x16FE4, 0x16FE4}, {0x1D159, 0x1D159},
};

bool defaultIgnorable(char32_t c) { return inRanges(c, std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable)); }

bool otherBlank(char32_t c) {
  return c != U' ' && (QChar::category(c) == QChar::Separator_Space ||
                       inRanges(c, std::begin(kOtherBlanks), std::end(kOtherBlanks)));
}

}  // namespace

QString FoldCase(const QString& text) {
  if (ascii(text)) return text.toLower();
  // Lower case, then upper case takes the letters that fold to two (ß and ẞ
  // to SS); lower case and the simple folding then bring every form of a
  // letter to one. The dotless ı keeps its own: it folds to no other letter.
  constexpr char32_t kDotlessI = 0x131;
  QString upper;
  for (const char32_t c : text.normalized(QString::NormalizationForm_C).toLower().toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    upper += c == kDotlessI ? one : one.toUpper();
  }
  return upper.toLower().toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString LoginKey(const QString& login) {
  if (ascii(login)) return login.toLower();
  // Folded before and after the compatibility form: a compatibility character
  // may stand for capitals (Ⓐ for A, ㎒ for MHz). Most logins have no
  // compatibility character and nothing invisible: each step is taken only
  // where it changes something.
  const QString once = FoldCase(login);
  const QString compatible = once.normalized(QString::NormalizationForm_KC);
  const QString folded = compatible == once ? once : FoldCase(compatible);
  const QList<uint> codes = folded.toUcs4();
  if (std::none_of(codes.begin(), codes.end(), [](uint c) { return defaultIgnorable(c); }))
    return compatible == once ? folded : folded.normalized(QString::NormalizationForm_KC);
  std::u32string shown;
  for (const char32_t c : codes)
    if (!defaultIgnorable(c)) shown += c;
  return QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size()))
      .normalized(QString::NormalizationForm_KC);
}

bool SameLogin(const QString& a, const QString& b) { return a == b || LoginKey(a) == LoginKey(b); }

bool SameStoredLogin(const QString& a, const QString& b) { return a == b || FoldCase(a) == FoldCase(b); }

QString LoginAsStored(const QString& typed) { return typed.toLower().normalized(QString::NormalizationForm_C); }

bool ShowsNothing(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return defaultIgnorable(c) || otherBlank(c);
  }
}

QString LoginCharacterProblem(const QString& login) {
  for (qsizetype i = 0; i < login.size(); ++i) {
    const QChar c = login.at(i);
    const bool pair = c.isHighSurrogate() && i + 1 < login.size() && login.at(i + 1).isLowSurrogate();
    if (c.isSurrogate() && !pair) return QStringLiteral("a broken character");
    const char32_t code = pair ? QChar::surrogateToUcs4(c, login.at(i + 1)) : c.unicode();
    if (pair) ++i;
    switch (QChar::category(code)) {
      case QChar::Other_Control: return QStringLiteral("a control character");
      case QChar::Other_Format: return QStringLiteral("an invisible formatting mark");
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: return QStringLiteral("a line break");
      default: break;
    }
    if (defaultIgnorable(code)) return QStringLiteral("an invisible character");
    if (otherBlank(code)) return QStringLiteral("a blank other than the ordinary space");
  }
  return QString();
}

std::optional<QString> ExistingLogin(Connection& connection, const QString& login, const Value& exceptId) {
  const QString wanted = LoginKey(login);
  const QueryResult accounts =
      connection.Query(QStringLiteral("Select ID, System_Login From TeacherCorner Order By ID"));
  for (const std::vector<Value>& row : accounts.rows) {
    if (row[1].isNull() || (!exceptId.isNull() && row[0] == exceptId)) continue;
    if (LoginKey(row[1].toText()) == wanted) return row[1].toText();
  }
  return std::nullopt;
}

std::optional<StoredLogin> FindStoredLogin(Connection& connection, const QString& login) {
  const QString wanted = LoginKey(login);
  const QueryResult accounts =
      connection.Query(QStringLiteral("Select ID, System_Login From TeacherCorner Order By ID"));
  const std::vector<Value>* found = nullptr;
  for (const std::vector<Value>& row : accounts.rows) {
    if (row[1].isNull()) continue;
    const QString stored = row[1].toText();
    if (stored == login) return StoredLogin{row[0], stored};
    if (!found && LoginKey(stored) == wanted) found = &row;
  }
  if (!found) return std::nullopt;
  return StoredLogin{(*found)[0], (*found)[1].toText()};
}

void RequireFreeLogin(Connection& connection, const QString& login, const Value& exceptId) {
  if (const std::optional<QString> taken = ExistingLogin(connection, login, exceptId))
    throw Error(ErrorKind::UniqueViolation,
                QStringLiteral("The login \"%1\" is already used by the account \"%2\".").arg(login, *taken),
                connection.FilePath());
}

}  // namespace data
