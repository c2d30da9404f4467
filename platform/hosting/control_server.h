#pragma once
// What a loadable control module offers the control host: four C entry
// points and a class factory. A module (a shared object, loaded with dlopen)
// exports exactly
//
//   int DllRegisterServer();      enters its classes in the setting store
//   int DllUnregisterServer();    removes exactly those entries
//   int DllGetClassObject(const char* classId, void** factory);
//                                 *factory := the ControlClassFactory of classId
//   int DllCanUnloadNow();        kOk when none of its objects is alive
//
// The setting store holds, for a control class name such as "Project.Class":
//   HKEY_CLASSES_ROOT\<class name>\CLSID            (default value) = {class id}
//   HKEY_CLASSES_ROOT\CLSID\{class id}\InprocServer32 (default value) = module path
//
// The control itself is a QWidget: its properties are Qt properties, its events
// are signals and its methods are invokable, so a container sets, connects and
// calls them by name. A control that can restore itself from stored values
// offers the invokable  void ReadProperties(const QVariantMap& bag).
// Header only; both the host and every module include it.
#include <cstdint>

class QWidget;

namespace hosting {

// Result codes of the entry points (32-bit, as the component world has them).
constexpr int kOk = 0;                                           // S_OK
constexpr int kFalse = 1;                                        // S_FALSE
constexpr int kErrPointer = static_cast<int>(0x80004003u);       // E_POINTER
constexpr int kErrClassNotAvailable = static_cast<int>(0x80040111u);  // CLASS_E_CLASSNOTAVAILABLE
constexpr int kErrRegisterClass = static_cast<int>(0x80040201u);      // SELFREG_E_CLASS

// Handed out by DllGetClassObject; owned by the module and valid while it is loaded.
class ControlClassFactory {
 public:
  // A new control as a child of `parent` (may be null). The caller owns it
  // (or its parent does); the module stays needed until it is destroyed.
  virtual QWidget* CreateInstance(QWidget* parent) = 0;

 protected:
  ~ControlClassFactory() = default;
};

extern "C" {
using DllRegisterServerFn = int (*)();
using DllUnregisterServerFn = int (*)();
using DllGetClassObjectFn = int (*)(const char* classId, void** factory);
using DllCanUnloadNowFn = int (*)();
}

}  // namespace hosting
