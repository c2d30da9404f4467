// A second copy of the program checking answers: opens the install root's
// database (TAVORIN_ROOT), selects one account, says "ready", waits for a line
// on its input and then records <count> correct answers for that login.
//   answer_record_helper <login> <count> <measurement text>
// Exit code 0 when every answer was recorded; messages and failures go to stderr.
#include "data/connection.h"
#include "data/recordset.h"
#include "rulers/practice/answer_record.h"
#include "scripted_desktop.h"
#include "testdb.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: answer_record_helper <login> <count> <measurement text>\n");
    return 2;
  }
  ScriptedDesktop desk;  // no message is expected; any that shows is reported below
  const QString login = QString::fromLocal8Bit(argv[1]);
  const int count = std::atoi(argv[2]);
  // Each copy waits for the other's lock as long as it takes: on a busy
  // machine a run of the other's commits can outlast the program's own wait,
  // and what is checked here is the count, not how long a lock is held. Only
  // a lock never released reaches this.
  data::Connection::setBusyTimeout(120000);
  try {
    MainConnection = std::make_shared<data::Connection>();
    MainConnection->Open(TestDb::localConnectionString());
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
    if (!TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), login, false)) {
      std::fprintf(stderr, "no account %s\n", qPrintable(login));
      return 1;
    }
  } catch (const data::Error& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  CurrentLogin = login;
  CurrentRulerName = QStringLiteral("English Ruler - Level4");
  AnswerMeasurementText = QString::fromLocal8Bit(argv[3]);

  std::cout << "ready" << std::endl;
  std::string go;
  std::getline(std::cin, go);

  int recorded = 0;
  for (int i = 0; i < count; ++i)
    if (RecordAnswer(true, TallyWindow::EnglishLevel4, nullptr)) ++recorded;
  ResetGlobals();
  for (const auto& call : desk.calls(ScriptedDesktop::Kind::Message))
    std::fprintf(stderr, "%s: %s\n", qPrintable(call.title), qPrintable(call.text));
  if (recorded != count) {
    std::fprintf(stderr, "%d of %d answers recorded\n", recorded, count);
    return 1;
  }
  return 0;
}
