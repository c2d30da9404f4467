#pragma once
// Points TAVORIN_ROOT at a fresh temporary folder for the lifetime of the
// object and restores the previous value afterwards.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class TempRoot {
 public:
  TempRoot() : had_(qEnvironmentVariableIsSet("TAVORIN_ROOT")), old_(qgetenv("TAVORIN_ROOT")) {
    qputenv("TAVORIN_ROOT", dir_.path().toLocal8Bit());
  }
  ~TempRoot() {
    if (had_) qputenv("TAVORIN_ROOT", old_);
    else qunsetenv("TAVORIN_ROOT");
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  QString path() const { return dir_.path(); }
  bool isValid() const { return dir_.isValid(); }

 private:
  QTemporaryDir dir_;
  bool had_;
  QByteArray old_;
};
