#pragma once
// The product's own addresses and the maker's lines shown on the about box
// and the help pages. The addresses are under the reserved ".example" domain:
// the program never points anyone at a real site, mailbox or phone line.
namespace product {

inline constexpr const char* kMakerName = "Tavorin Learning";
inline constexpr const char* kWebAddress = "https://tavorin.example/";
inline constexpr const char* kAdminGuideAddress = "https://tavorin.example/guide/";
inline constexpr const char* kAdminGuideCaption = "Tavorin Admin Guide";
// Where the Teacher Corner's Request and Support buttons write to.
inline constexpr const char* kSupportMailAddress = "help@tavorin.example";
// Stands where a support telephone line would be: a mail address, not a number.
inline constexpr const char* kSupportLine = "Support: help@tavorin.example";
inline constexpr const char* kRightsLine = "Copyright (C) Tavorin Learning. All rights reserved.";

// The update program, below the system folder of the install root. Both the
// newer and the older system folder are tried, in this order.
inline constexpr const char* kUpdateProgram = "Tavorin Update\\tavorin-update";
inline constexpr const char* kSystemFolders[] = {"Windows\\system32\\", "Winnt\\system32\\"};

}  // namespace product
