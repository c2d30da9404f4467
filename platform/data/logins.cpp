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
