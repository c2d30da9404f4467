// Logins that differ only by the case of letters outside A to Z, or by a
// compatibility form: the rule that refuses a new account and the searches of
// the recordset agree, and a search prefers the login typed exactly. A new
// login shows every character it holds.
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

TEST(Logins, EqualWithoutCaseForEveryLetterAndInCompatibilityForm) {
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
      // In compatibility form: a full-width or ligature form, a circled or
      // superscript letter, or a character that shows nothing makes no other login.
      {QString::fromUtf8("\uFF41\uFF44\uFF4D\uFF49\uFF4E\uFF49\uFF53\uFF54\uFF52\uFF41\uFF54\uFF4F\uFF52"),
       QStringLiteral("administrator"), true},
      {QString::fromUtf8("\uFF21\uFF24\uFF2D\uFF29\uFF2E"), QStringLiteral("Admin"), true},
      {QString::fromUtf8("\uFB01"), QStringLiteral("fi"), true},
      {QString::fromUtf8("\uFB01sh"), QStringLiteral("FISH"), true},
      {QString::fromUtf8("\u24B6nn"), QStringLiteral("ann"), true},            // circled capital A
      {QString::fromUtf8("lee\u00B2"), QStringLiteral("lee2"), true},          // superscript two
      {QString::fromUtf8("\u3392"), QStringLiteral("mhz"), true},               // the MHz square
      {QString::fromUtf8("\uFF76"), QString::fromUtf8("\u30AB"), true},        // half-width katakana
      {QString::fromUtf8("stra\u00DFe"), QString::fromUtf8("\uFF33\uFF34\uFF32\uFF21\uFF33\uFF33\uFF25"), true},
      {QString::fromUtf8("bo\u2065b"), QStringLiteral("bob"), true},           // as stored before the rule
      {QString::fromUtf8("bo\u00A0b"), QStringLiteral("bo b"), true},
      {QString::fromUtf8("\u0130nci"), QString::fromUtf8("\uFF49\u0307nci"), true},
      {QString::fromUtf8("\uFF41\uFF4C\uFF45\uFF45"), QStringLiteral("alex"), false},
      {QStringLiteral("lee2"), QStringLiteral("lee3"), false},
      {QStringLiteral("bo b"), QStringLiteral("bob"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::SameLogin(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString() << ": "
                                                 << data::LoginKey(c.a).toStdString() << " / "
                                                 << data::LoginKey(c.b).toStdString();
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
    // The search of the table as stored now (Student Login) chooses the same account.
    const std::optional<data::StoredLogin> stored = data::FindStoredLogin(*db.conn, c.typed);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->login, c.found);
    EXPECT_EQ(stored->id, rs.Fields(QStringLiteral("ID")));
    // The filter and the LIKE search fold the same way.
    rs.MoveFirst();
    EXPECT_TRUE(rs.Find(QStringLiteral("System_Login"), c.typed));
    EXPECT_TRUE(data::SameLogin(rs.Fields(QStringLiteral("System_Login")).toText(), c.typed));
  }
  rs.MoveFirst();
  EXPECT_FALSE(rs.FindExact(QStringLiteral("System_Login"), QStringLiteral("arger"), false));
  EXPECT_TRUE(rs.EOF());
  EXPECT_FALSE(data::FindStoredLogin(*db.conn, QStringLiteral("arger")));
}

// A login must show every character it holds: what does not show, or shows as
// a blank that looks like the plain space, is refused with the reason. The
// unassigned default-ignorable code points are refused too: they draw as
// nothing today and once assigned.
TEST(Logins, ACharacterThatDoesNotShowIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    QString login;
    const char* problem;  // "" when the login is accepted
  };
  const auto with = [](char32_t c) { return QStringLiteral("bo") + QString::fromUcs4(&c, 1) + QStringLiteral("b"); };
  const char* invisible = "an invisible character";
  const char* format = "an invisible formatting mark";
  const char* blank = "a blank other than the ordinary space";
  const Case cases[] = {
      {"unassigned U+2065", with(0x2065), invisible},
      {"unassigned U+FFF0", with(0xFFF0), invisible},
      {"unassigned U+E0080", with(0xE0080), invisible},
      {"unassigned U+E0FFF", with(0xE0FFF), invisible},
      {"combining grapheme joiner", with(0x034F), invisible},
      {"variation selector 16", with(0xFE0F), invisible},
      {"variation selector 17", with(0xE0100), invisible},
      {"Mongolian free variation selector", with(0x180B), invisible},
      {"Khmer inherent vowel", with(0x17B4), invisible},
      {"Hangul choseong filler", with(0x115F), invisible},
      {"halfwidth Hangul filler", with(0xFFA0), invisible},
      {"soft hyphen", with(0x00AD), format},
      {"tag letter", with(0xE0041), format},
      {"musical begin beam", with(0x1D173), format},
      {"shorthand format overlap", with(0x1BCA0), format},
      {"word joiner", with(0x2060), format},
      {"no-break space", with(0x00A0), blank},
      {"Ogham space mark", with(0x1680), blank},
      {"en quad", with(0x2000), blank},
      {"hair space", with(0x200A), blank},
      {"narrow no-break space", with(0x202F), blank},
      {"medium mathematical space", with(0x205F), blank},
      {"ideographic space", with(0x3000), blank},
      {"braille pattern blank", with(0x2800), blank},
      {"musical null notehead", with(0x1D159), blank},
      {"Khitan small script filler", with(0x16FE4), blank},
      {"a lone half of a character", QStringLiteral("bo") + QChar(0xD83D) + QStringLiteral("b"), "a broken character"},
      {"plain space", QStringLiteral("bo b"), ""},
      {"full-width letters", QString::fromUtf8("\uFF41\uFF4C\uFF45\uFF45"), ""},
      {"ligature", QString::fromUtf8("\uFB01sh"), ""},
      {"accents, other scripts, a picture", QString::fromUtf8("jos\u00e9 \u674e \u0416 \U0001F642"), ""},
      {"a combining accent", QString::fromUtf8("jose\u0301"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(data::LoginCharacterProblem(c.login), QString::fromUtf8(c.problem));
  }
}

// A new login in a compatibility form of a stored one is taken, also where the
// stored one would be refused today (it stays as it is). A typed login finds
// its account the same way: the search File > Student Login and the Teacher
// Corner's Find make.
TEST(Logins, AStoredLoginIsFoundByItsCompatibilityForms) {
  const QString fullWidthAlee = QString::fromUtf8("\uFF41\uFF4C\uFF45\uFF45");
  const QString storedWithIgnorable = QString::fromUtf8("bo\u2065b");
  AccountsDb db({QStringLiteral("administrator"), fullWidthAlee, storedWithIgnorable, QStringLiteral("fish")});
  struct Case {
    QString typed;
    std::optional<QString> taken;
  };
  const Case cases[] = {
      {QString::fromUtf8("\uFF21\uFF24\uFF2D\uFF29\uFF2E\uFF29\uFF33\uFF34\uFF32\uFF21\uFF34\uFF2F\uFF32"),
       QStringLiteral("administrator")},
      {QStringLiteral("ALEE"), fullWidthAlee},
      {QStringLiteral("bob"), storedWithIgnorable},
      {QString::fromUtf8("\uFB01sh"), QStringLiteral("fish")},
      {QStringLiteral("alex"), std::nullopt},
  };
  data::Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner Order By ID"), db.conn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(data::ExistingLogin(*db.conn, c.typed), c.taken);
    rs.MoveFirst();
    EXPECT_EQ(rs.FindExact(QStringLiteral("System_Login"), c.typed.toLower()), c.taken.has_value());
    if (c.taken) {
      EXPECT_EQ(rs.Fields(QStringLiteral("System_Login")).toText(), *c.taken);
    }
    const std::optional<data::StoredLogin> stored = data::FindStoredLogin(*db.conn, c.typed.toLower());
    EXPECT_EQ(stored ? std::optional<QString>(stored->login) : std::nullopt, c.taken);
  }
}
