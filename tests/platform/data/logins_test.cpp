// Logins that differ only by the case of letters outside A to Z: the rule
// that refuses a new account and the searches of the recordset agree, and a
// search prefers the login typed exactly.
#include "fixture.h"

#include "data/logins.h"
#include "data/recordset.h"

#include <gtest/gtest.h>

using data::ErrorKind;
using data::Value;

namespace {

// The account table as the program's database declares its login: unique
// without case, which the database applies to A to Z only.
class AccountsDb {
 public:
  explicit AccountsDb(const QStringList& logins) {
    data::CreateDatabase(path(), QStringLiteral("k"), QStringLiteral(R"(
      CREATE TABLE TeacherCorner (ID INTEGER PRIMARY KEY AUTOINCREMENT, First_Name TEXT,
                                  System_Login TEXT COLLATE NOCASE UNIQUE);)"));
    conn = std::make_shared<data::Connection>();
    conn->OpenFile(path(), QStringLiteral("k"));
    for (const QString& login : logins)
      conn->Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, System_Login) Values (?, ?)"),
                    {login + QStringLiteral("'s name"), login});
  }
  QString path() const { return dir_.path() + QStringLiteral("/a.mdb"); }
  std::shared_ptr<data::Connection> conn;

 private:
  QTemporaryDir dir_;
};

const QString kDottedI = QString::fromUtf8("\xC4\xB0");             // İ
const QString kDotlessI = QString::fromUtf8("\xC4\xB1");            // ı
const QString kCombiningDot = QString::fromUtf8("\xCC\x87");        // U+0307
const QString kSharpS = QString::fromUtf8("\xC3\x9F");              // ß
const QString kCapitalSharpS = QString::fromUtf8("\xE1\xBA\x9E");   // ẞ

}  // namespace

TEST(Logins, EqualWithoutCaseForEveryLetter) {
  struct Case {
    QString a, b;
    bool same;
  };
  const Case cases[] = {
      {QString::fromUtf8("Ärger"), QString::fromUtf8("ärger"), true},
      {QString::fromUtf8("ÄRGER"), QString::fromUtf8("a\xCC\x88rger"), true},  // a and a combining diaeresis
      {QStringLiteral("Strasse"), QStringLiteral("stra") + kSharpS + QStringLiteral("e"), true},
      {QStringLiteral("STRASSE"), QStringLiteral("Stra") + kCapitalSharpS + QStringLiteral("e"), true},
      {kDottedI + QStringLiteral("nci"), QStringLiteral("i") + kCombiningDot + QStringLiteral("nci"), true},
      {kDottedI + QStringLiteral("NC") + kDottedI, QStringLiteral("i") + kCombiningDot + QStringLiteral("nci") + kCombiningDot, true},
      // Without a Turkish setting, İ is no I and ı no i.
      {kDottedI + QStringLiteral("nci"), QStringLiteral("inci"), false},
      {kDotlessI + QStringLiteral("nci"), QStringLiteral("Inci"), false},
      {QString::fromUtf8("Ærger"), QString::fromUtf8("ærger"), true},
      {QString::fromUtf8("Ärger"), QStringLiteral("Arger"), false},
      {QStringLiteral("Strasse"), QStringLiteral("Strase"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::SameLogin(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString() << ": "
                                                 << data::FoldCase(c.a).toStdString() << " / "
                                                 << data::FoldCase(c.b).toStdString();
    EXPECT_EQ(data::SameLogin(c.b, c.a), c.same) << c.b.toStdString() << " / " << c.a.toStdString();
  }
}

// The database alone lets "ärger" in beside "Ärger"; the data layer does not.
TEST(Logins, ANewLoginEqualToAStoredOneWithoutCaseIsRefused) {
  AccountsDb db({QStringLiteral("administrator"), QString::fromUtf8("Ärger"), QStringLiteral("strasse"),
                 kDottedI + QStringLiteral("nci")});
  struct Case {
    QString typed;
    std::optional<QString> taken;  // the stored login it collides with
  };
  const Case cases[] = {
      {QString::fromUtf8("ärger"), QString::fromUtf8("Ärger")},
      {QStringLiteral("STRA") + kCapitalSharpS + QStringLiteral("E"), QStringLiteral("strasse")},
      {QStringLiteral("i") + kCombiningDot + QStringLiteral("NCI"), kDottedI + QStringLiteral("nci")},
      {QStringLiteral("Administrator"), QStringLiteral("administrator")},
      {QStringLiteral("inci"), std::nullopt},
      {QStringLiteral("arger"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(data::ExistingLogin(*db.conn, c.typed), c.taken);
    const auto refused = errorOf([&] { data::RequireFreeLogin(*db.conn, c.typed); });
    EXPECT_EQ(refused, c.taken ? std::optional(ErrorKind::UniqueViolation) : std::nullopt);
  }
  // Renaming an account to its own login in another case is no collision with itself.
  const Value aergerId = db.conn->Query(QStringLiteral("Select ID From TeacherCorner Where First_Name Like 'Ä%'"))
                             .rows.at(0).at(0);
  EXPECT_EQ(data::ExistingLogin(*db.conn, QString::fromUtf8("ÄRGER"), aergerId), std::nullopt);
  EXPECT_EQ(data::ExistingLogin(*db.conn, QStringLiteral("STRASSE"), aergerId), QStringLiteral("strasse"));
}

// Where such logins were stored before the rule, a search by either finds the
// one typed exactly; a search that matches none exactly takes the first equal
// without case, as before.
TEST(Logins, TheSearchPrefersTheExactLogin) {
  AccountsDb db({QStringLiteral("administrator"), QString::fromUtf8("Ärger"), QString::fromUtf8("ärger"),
                 QStringLiteral("Strasse"), QStringLiteral("stra") + kSharpS + QStringLiteral("e")});
  data::Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner Order By ID"), db.conn);
  struct Case {
    QString typed;
    QString found;
  };
  const Case cases[] = {
      {QString::fromUtf8("ärger"), QString::fromUtf8("ärger")},
      {QString::fromUtf8("Ärger"), QString::fromUtf8("Ärger")},
      {QString::fromUtf8("ÄRGER"), QString::fromUtf8("Ärger")},
      {QStringLiteral("stra") + kSharpS + QStringLiteral("e"), QStringLiteral("stra") + kSharpS + QStringLiteral("e")},
      {QStringLiteral("STRASSE"), QStringLiteral("Strasse")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    rs.MoveFirst();
    ASSERT_TRUE(rs.FindExact(QStringLiteral("System_Login"), c.typed, false));
    EXPECT_EQ(rs.Fields(QStringLiteral("System_Login")).toText(), c.found);
    // The filter and the LIKE search fold the same way.
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("System_Login"), c.typed));
    EXPECT_TRUE(data::SameLogin(rs.Fields(QStringLiteral("System_Login")).toText(), c.typed));
  }
  rs.MoveFirst();
  EXPECT_FALSE(rs.FindExact(QStringLiteral("System_Login"), QStringLiteral("arger"), false));
  EXPECT_TRUE(rs.EOF());
}
