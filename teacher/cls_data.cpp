#include "teacher/cls_data.h"

#include "core/globals.h"
#include "data/value.h"
#include "machine/paths.h"
#include "machine/registry.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <QFile>
#include <QTextStream>

namespace {
const char* const kRecordColumns[] = {"First_Name", "Last_Name", "System_Login", "Password", "Confirm_Password",
                                      "Test_Number"};
}

void clsData::LogError(long number, const QString& description) {
  QFile log(machine::hostPath(InstallDrive + QStringLiteral("Program Files\\Tavorin\\ErrorLog.txt")));
  if (!log.open(QIODevice::Append | QIODevice::Text)) return;
  QString quoted = description;
  quoted.replace(QLatin1Char('"'), QLatin1Char('\''));
  QTextStream(&log) << number << ",\"" << quoted << "\",\"" << data::Value(desktop::services().now()).toText()
                    << "\"\n";
}

bool clsData::GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal) {
  const auto value = machine::RegistryStore().read(static_cast<machine::RegRoot>(KeyRoot), KeyName, SubKeyRef);
  KeyVal = value.value_or(QString());
  return value.has_value();
}

void clsData::TeacherCornerDataSource() {
  // The controls keep what they show until their columns are bound
  // (TeacherCornerDataFields): no box is emptied on the way to the same row.
  forms::get<frmTeacherCorner>().BindTo(TeacherCornerRecordset);
}

void clsData::TeacherCornerDataFields() {
  frmTeacherCorner& tc = forms::get<frmTeacherCorner>();
  RecordBinding& b = tc.Binding();
  for (int i = 0; i <= 5; ++i)
    b.bind(tc.txtFields(i), QString::fromLatin1(kRecordColumns[i]), frmTeacherCorner::NullShownAs(i));
  b.bind(tc.lblCorrect, QStringLiteral("Correct"));
  b.bind(tc.lblWrong, QStringLiteral("Wrong"));
}
