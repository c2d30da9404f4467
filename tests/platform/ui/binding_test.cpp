// Text boxes and labels bound to a recordset's current row.
#include "data/connection.h"
#include "data/recordset.h"
#include "ui/binding.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using data::EditMode;
using data::Recordset;
using data::Value;

namespace {

class BindingTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::shared_ptr<data::Connection> c = std::make_shared<data::Connection>();
  std::shared_ptr<Recordset> rs = std::make_shared<Recordset>();
  TextBox name, login;
  Label score;

  void SetUp() override {
    const QString path = dir.path() + QStringLiteral("/Bound.mdb");
    data::CreateDatabase(path, QStringLiteral("k"), QStringLiteral(R"(
      CREATE TABLE Account (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Login TEXT UNIQUE, Score INTEGER DEFAULT 0);
      INSERT INTO Account (Name, Login, Score) VALUES ('Ann', 'ann', 1);
      INSERT INTO Account (Name, Login, Score) VALUES (NULL, 'bob', 2);
      INSERT INTO Account (Name, Login, Score) VALUES ('Cy', 'cy', 3);
    )"));
    c->OpenFile(path, QStringLiteral("k"));
    rs->Open(QStringLiteral("Select * From Account"), c);
  }

  QString stored(const QString& login) {
    return c->Query(QStringLiteral("Select Name From Account Where Login = ?"), {login}).rows.at(0).at(0).toText();
  }
};

}  // namespace

TEST_F(BindingTest, ControlsShowTheCurrentRowAfterEveryChangeOfIt) {
  RecordBinding b(rs);
  b.bind(name, QStringLiteral("Name"));
  b.bind(score, QStringLiteral("Score"));
  EXPECT_EQ(name.Text(), QStringLiteral("Ann"));
  EXPECT_EQ(score.Caption(), QStringLiteral("1"));

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* name;
    const char* score;
  };
  const Step steps[] = {
      {"MoveNext to a Null name", [&] { rs->MoveNext(); }, "", "2"},
      {"Find", [&] { rs->Find(QStringLiteral("Login"), QStringLiteral("c%")); }, "Cy", "3"},
      {"MoveNext past the end", [&] { rs->MoveNext(); }, "", ""},
      {"MoveFirst", [&] { rs->MoveFirst(); }, "Ann", "1"},
      {"MoveLast", [&] { rs->MoveLast(); }, "Cy", "3"},
      {"Requery after SQL", [&] {
         c->Execute(QStringLiteral("Update Account Set Name = 'Anna' Where Login = 'ann'"));
         rs->Requery();
       }, "Anna", "1"},
      {"AbsolutePosition", [&] { rs->setAbsolutePosition(2); }, "", "2"},
      {"Filter", [&] { rs->Filter(QStringLiteral("Login"), Value("cy")); }, "Cy", "3"},
      {"ClearFilter", [&] { rs->ClearFilter(); }, "Anna", "1"},
      {"AddNew", [&] { rs->AddNew(); }, "", ""},
      {"CancelUpdate", [&] { rs->CancelUpdate(); }, "Anna", "1"},
      {"Bookmark", [&] { rs->setBookmark(Value(3)); }, "Cy", "3"},
      {"Close", [&] { rs->Close(); }, "", ""},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(name.Text(), QString::fromUtf8(s.name)) << s.what;
    EXPECT_EQ(score.Caption(), QString::fromUtf8(s.score)) << s.what;
  }
}

TEST_F(BindingTest, TextPutIntoABoxIsStoredByTheNextSave) {
  RecordBinding b(rs);
  b.bind(name, QStringLiteral("Name"));
  b.bind(login, QStringLiteral("Login"));
  EXPECT_EQ(rs->editMode(), EditMode::None);  // showing a row edits nothing

  // set by code, then typed: both become the column's value, the table waits for the save
  name.setText(QStringLiteral("Annie"));
  QTest::keyClicks(&name, QStringLiteral(" O'Neil"));
  EXPECT_EQ(rs->editMode(), EditMode::InProgress);
  EXPECT_EQ(rs->Fields(QStringLiteral("Name")).toText(), QStringLiteral("Annie O'Neil"));
  EXPECT_EQ(stored(QStringLiteral("ann")), QStringLiteral("Ann"));
  rs->Update();
  EXPECT_EQ(stored(QStringLiteral("ann")), QStringLiteral("Annie O'Neil"));

  // moving away saves too, and the boxes show the next row
  name.setText(QStringLiteral("Ann"));
  rs->MoveNext();
  EXPECT_EQ(stored(QStringLiteral("ann")), QStringLiteral("Ann"));
  EXPECT_EQ(name.Text(), QString());
  EXPECT_EQ(login.Text(), QStringLiteral("bob"));
  // an empty box over a Null name starts no edit
  name.setText(QString());
  EXPECT_EQ(rs->editMode(), EditMode::None);

  // a new row takes what is put into the boxes
  rs->AddNew();
  name.setText(QStringLiteral("Dee"));
  login.setText(QStringLiteral("dee"));
  rs->Update();
  EXPECT_EQ(stored(QStringLiteral("dee")), QStringLiteral("Dee"));
  EXPECT_EQ(login.Text(), QStringLiteral("dee"));

  // a repeated login fails at the save and the edit waits, the box keeps the text
  login.setText(QStringLiteral("cy"));
  EXPECT_THROW(rs->Update(), data::Error);
  EXPECT_EQ(rs->editMode(), EditMode::InProgress);
  rs->CancelUpdate();
  EXPECT_EQ(login.Text(), QStringLiteral("dee"));

  // without a current row there is nothing to write to
  rs->MoveLast();
  rs->MoveNext();
  name.setText(QStringLiteral("nobody"));
  EXPECT_EQ(rs->editMode(), EditMode::None);

  // a text a number column cannot hold is not written
  TextBox number;
  rs->MoveFirst();
  b.bind(number, QStringLiteral("Score"));
  EXPECT_EQ(number.Text(), QStringLiteral("1"));
  number.setText(QStringLiteral("lots"));
  EXPECT_EQ(rs->editMode(), EditMode::None);
  number.setText(QStringLiteral("7"));
  rs->Update();
  EXPECT_EQ(c->Query(QStringLiteral("Select Score From Account Where Login = 'ann'")).rows[0][0], Value(7));
}

TEST_F(BindingTest, ABindingKeepsItsRecordsetUntilTheControlsAreBoundAgain) {
  auto binding = std::make_unique<RecordBinding>(rs);
  binding->bind(name, QStringLiteral("Name"));
  {
    Label gone;
    binding->bind(gone, QStringLiteral("Login"));
  }  // a destroyed control is forgotten
  std::shared_ptr<Recordset> old = rs;
  rs = std::make_shared<Recordset>();  // the shared recordset is replaced
  rs->Open(QStringLiteral("Select * From Account Where Login <> 'ann'"), c);
  EXPECT_EQ(name.Text(), QStringLiteral("Ann"));  // still bound to the old one
  old->MoveLast();
  EXPECT_EQ(name.Text(), QStringLiteral("Cy"));
  rs->MoveLast();
  EXPECT_EQ(name.Text(), QStringLiteral("Cy"));

  binding = std::make_unique<RecordBinding>(rs);  // bound again
  binding->bind(name, QStringLiteral("Name"));
  rs->MoveFirst();
  EXPECT_EQ(name.Text(), QString());  // bob
  old->MoveFirst();  // the old recordset no longer reaches the box
  EXPECT_EQ(name.Text(), QString());
  // a control bound without a column shows nothing and writes nothing
  binding->bind(login, QString());
  EXPECT_EQ(login.Text(), QString());
  login.setText(QStringLiteral("typed"));
  EXPECT_EQ(rs->editMode(), EditMode::None);
  binding->unbind(name);
  rs->MoveLast();
  EXPECT_EQ(name.Text(), QString());

  // bound by a second binding while the first lives on: only the second one reaches it
  binding->bind(name, QStringLiteral("Name"));
  RecordBinding second(old);
  second.bind(name, QStringLiteral("Name"));
  EXPECT_EQ(name.Text(), QStringLiteral("Ann"));  // old is on its first row
  rs->MoveFirst();
  EXPECT_EQ(name.Text(), QStringLiteral("Ann"));
  name.setText(QStringLiteral("Annette"));
  EXPECT_EQ(rs->editMode(), EditMode::None);
  EXPECT_EQ(old->Fields(QStringLiteral("Name")).toText(), QStringLiteral("Annette"));
  old->CancelUpdate();
}

TEST_F(BindingTest, ALabelBoundWithoutAColumnKeepsItsCaption) {
  Label caption(nullptr, QStringLiteral("First Name:"));
  RecordBinding binding(rs);
  binding.bind(caption, QString());
  binding.bind(score, QStringLiteral("Score"));
  rs->MoveLast();
  EXPECT_EQ(caption.Caption(), QStringLiteral("First Name:"));
  EXPECT_EQ(score.Caption(), QStringLiteral("3"));
}
