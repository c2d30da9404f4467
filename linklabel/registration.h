#pragma once
// How the library enters its control class in the machine's setting store.
#include <QString>

namespace navlet {

inline constexpr const char* kClassName = "NavletProject.HyperLink";
inline constexpr const char* kClassId = "{E071AA4E-F65B-11D5-B104-C6FB27004029}";
inline constexpr const char* kTypeLibId = "{E0EC34B1-F558-11D5-B104-C6A7F59A432C}";
inline constexpr const char* kTypeLibVersion = "2.0";
inline constexpr const char* kTypeLibName = "Navlet";
// The control's toolbox picture: resource bitmap 30000 of the module, reachable
// as this Qt resource once the module is loaded.
inline constexpr int kToolboxBitmapId = 30000;
inline constexpr const char* kToolboxBitmapResource = ":/Navlet.ocx/BITMAP/30000";
// OLE miscellaneous status of the control: recompose on resize, no linking
// inside, inside-out, activate when visible, set the client site first.
inline constexpr int kMiscStatus = 0x20191;

// Writes, under HKEY_CLASSES_ROOT:
//   NavletProject.HyperLink                    = NavletProject.HyperLink
//   NavletProject.HyperLink\CLSID              = {class id}
//   CLSID\{class id}                           = NavletProject.HyperLink
//   CLSID\{class id}\InprocServer32            = modulePath, ThreadingModel = Apartment
//   CLSID\{class id}\ProgID                    = NavletProject.HyperLink
//   CLSID\{class id}\Control                   (marks a control)
//   CLSID\{class id}\TypeLib                   = {type library id}
//   CLSID\{class id}\VERSION                   = 2.0
//   CLSID\{class id}\ToolboxBitmap32           = modulePath, 30000
//   CLSID\{class id}\MiscStatus                = 0, and its subkey 1 = 131473
//   TypeLib\{type library id}\2.0              = Navlet
//   TypeLib\{type library id}\2.0\409\win32    = modulePath
//   TypeLib\{type library id}\2.0\FLAGS        = 2 (a control library)
//   TypeLib\{type library id}\2.0\HELPDIR      = the module's folder
// 0 on success; when the store cannot be written, SELFREG_E_CLASS and the
// entries written so far are taken back.
int registerServer(const QString& modulePath);
// Removes exactly those three keys with everything below them.
int unregisterServer();

}  // namespace navlet
