#pragma once
// Creating registered controls by class name (for example the link label
// "NavletProject.HyperLink"), the way a window loads the controls it holds:
//
//   hosting::ControlHost host;                      // one per window creation
//   QWidget* link = host.create("NavletProject.HyperLink", this, "HyperLink1",
//                               {{"Caption", "Tavorin Admin Guide"}, {"ForeColor", 0xFF0000}});
//   if (link) {
//     hosting::ControlHost::on(link, "Click", [this](const QVariantList&) { HyperLink1_Click(); });
//     hosting::ControlHost::on(link, "GotFocus", [this](const QVariantList&) { HyperLink1_GotFocus(); });
//   }
//
// The class id and module come from the setting store (see hosting/control_server.h);
// the module is loaded on first use and stays loaded. When a class cannot be
// created, create() returns nullptr and the user gets one message per class
// in a program run, so however many windows and links ask for it, the person
// is told once and every window opens without them.
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace hosting {

using EventHandler = std::function<void(const QVariantList& args)>;

class ControlHost {
 public:
  ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  // A new control of `className` as a child of `parent`, named `name` (the
  // name it takes as its default caption), restored from `stored` (property
  // name -> value) and shown with its parent. nullptr when the class is not
  // registered, its module cannot be loaded or does not serve it.
  QWidget* create(const QString& className, QWidget* parent, const QString& name,
                  const QVariantMap& stored = QVariantMap());

  // Why the last create() failed; empty after a success.
  const QString& lastError() const { return lastError_; }

  // Calls `handler` with the event's arguments whenever `control` raises the
  // signal named `eventName` ("Click", "RightClick", "KeyPress", ...), or, for
  // "GotFocus", whenever it gains the keyboard focus (the container's own
  // event, with no arguments). False when the control has no such event.
  static bool on(QWidget* control, const QByteArray& eventName, EventHandler handler);

  // Forgets which classes were reported, as at the start of a program run
  // (tests start a new run for every case).
  static void forgetReported();

 private:
  QString lastError_;
};

}  // namespace hosting
