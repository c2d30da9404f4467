#pragma once
// How a HyperLink appears to assistive tools: a link named by its caption,
// whose press action clicks it as a mouse click or Space would.

namespace navlet {

// Installed once, by the first control made.
void installAccessibleLinks();

}  // namespace navlet
