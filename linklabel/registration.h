#pragma once
// How the library enters its control class in the machine's setting store.
#include <QString>

namespace navlet {

inline constexpr const char* kClassName = "NavletProject.HyperLink";
inline constexpr const char* kClassId = "{E071AA4E-F65B-11D5-B104-C6FB27004029}";

// Writes, under HKEY_CLASSES_ROOT:
//   NavletProject.HyperLink\CLSID              = {class id}
//   CLSID\{class id}                           = NavletProject.HyperLink
//   CLSID\{class id}\InprocServer32            = modulePath, ThreadingModel = Apartment
//   CLSID\{class id}\ProgID                    = NavletProject.HyperLink
//   CLSID\{class id}\Control                   (marks a control)
// 0 on success; when the store cannot be written, SELFREG_E_CLASS and the
// entries written so far are taken back.
int registerServer(const QString& modulePath);
// Removes exactly those two keys with everything below them.
int unregisterServer();

}  // namespace navlet
