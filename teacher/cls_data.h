#pragma once
// clsData: binds the Teacher Corner's record controls to the shared account
// recordset, and two small services nothing calls yet (an error log line and
// a registry read). Keeps no state; each operation acts on the one Teacher
// Corner window, creating it when it is not loaded.
#include <QString>

#include <cstdint>

class clsData {
 public:
  // Appends "number,"description","date time"" to ErrorLog.txt in the program
  // folder of the install drive.
  void LogError(long number, const QString& description);
  // The text value SubKeyRef of KeyName under KeyRoot; "" and False when it
  // cannot be read.
  bool GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);
  // The record controls' binding follows the recordset that
  // TeacherCornerRecordset holds now; the controls show what they showed
  // until they get their columns...
  void TeacherCornerDataSource();
  // ...here: First_Name .. Test_Number, Correct, Wrong.
  void TeacherCornerDataFields();
};
