#pragma once
// Points HOME (and the desktop's settings folder, which names the user's
// folders) at a fresh temporary folder for the lifetime of the object: a
// user with no Documents folder until the test makes one.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <utility>

class TempHome {
 public:
  TempHome() : home_(save("HOME")), config_(save("XDG_CONFIG_HOME")) {
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toLocal8Bit());
  }
  ~TempHome() {
    restore("HOME", home_);
    restore("XDG_CONFIG_HOME", config_);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  QString path() const { return dir_.path(); }
  // Makes ~/Documents and returns its path.
  QString makeDocuments() const {
    QDir(dir_.path()).mkdir(QStringLiteral("Documents"));
    return dir_.path() + QStringLiteral("/Documents");
  }

 private:
  using Saved = std::pair<bool, QByteArray>;
  static Saved save(const char* name) { return {qEnvironmentVariableIsSet(name), qgetenv(name)}; }
  static void restore(const char* name, const Saved& saved) {
    if (saved.first) qputenv(name, saved.second);
    else qunsetenv(name);
  }

  QTemporaryDir dir_;
  Saved home_, config_;
};
