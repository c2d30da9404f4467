#pragma once
// The student login of the instrument windows (their "&Student Login" button
// and File > Student Login): asks for a login, finds its account and makes it
// the current one. The caller then shows CurrentLogin in its login label.
//
// The typed login is matched exactly, ignoring case (no wildcards). Found:
// CurrentLogin takes the account's own login, the shared account recordset
// stands on its row and the student's names are read from it. Empty or
// cancelled: the administrator. Not found (or the accounts cannot be read):
// a message, then the administrator. Returns true when the typed login was found.
bool StudentLogin();
