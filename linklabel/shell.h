#pragma once
// Opening a document, folder, program or web address the way the shell does,
// with the shell's result convention: above 32 success, 32 or less a failure.
#include <QString>

namespace navlet {

constexpr int kShellOk = 42;             // any value above 32 means success
constexpr int kShellFileNotFound = 2;    // the file or folder does not exist
constexpr int kShellNoAssociation = 31;  // nothing could open it

// Hands `target` to QDesktopServices::openUrl: a text with a scheme ("http:",
// "mailto:", "file:") as that address, "www." text as a web address, anything
// else as a path, relative ones taken from `startupDirectory` (else the current
// folder). A path with a drive letter ("C:\...") lies below the install root,
// as every path of the program does. A path that does not exist is not handed
// on. The owner window and the show command have no meaning here and are
// ignored.
int ShellOpen(const QString& target, qint64 ownerHWnd, const QString& startupDirectory, int windowStyle);

}  // namespace navlet
