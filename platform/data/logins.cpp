#include "data/logins.h"

#include "data/error.h"

namespace data {

QString FoldCase(const QString& text) {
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

bool SameLogin(const QString& a, const QString& b) { return a == b || FoldCase(a) == FoldCase(b); }

QString LoginAsStored(const QString& typed) { return typed.toLower().normalized(QString::NormalizationForm_C); }

namespace {

// Characters nothing draws, beyond the format marks: the Unicode property
// Default_Ignorable_Code_Point without the general category Cf.
bool invisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kIgnorable[] = {
      {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x3164, 0x3164},
      {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0xE0000, 0xE0FFF},
  };
  for (const Range& r : kIgnorable)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

}  // namespace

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
    if (invisible(code)) return QStringLiteral("an invisible character");
  }
  return QString();
}

std::optional<QString> ExistingLogin(Connection& connection, const QString& login, const Value& exceptId) {
  const QString wanted = FoldCase(login);
  const QueryResult accounts =
      connection.Query(QStringLiteral("Select ID, System_Login From TeacherCorner Order By ID"));
  for (const std::vector<Value>& row : accounts.rows) {
    if (row[1].isNull() || (!exceptId.isNull() && row[0] == exceptId)) continue;
    if (FoldCase(row[1].toText()) == wanted) return row[1].toText();
  }
  return std::nullopt;
}

void RequireFreeLogin(Connection& connection, const QString& login, const Value& exceptId) {
  if (const std::optional<QString> taken = ExistingLogin(connection, login, exceptId))
    throw Error(ErrorKind::UniqueViolation,
                QStringLiteral("The login \"%1\" is already used by the account \"%2\".").arg(login, *taken),
                connection.FilePath());
}

}  // namespace data
