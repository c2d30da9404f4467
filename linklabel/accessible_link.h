#pragma once
// How a HyperLink appears to assistive tools: a link named by its caption,
// whose text (its caption) reads at any offset by any boundary at once,
// whose press action clicks it as a mouse click or Space would, and only where
// a mouse click could reach it (shown and enabled, in a shown window that no
// modal window blocks); otherwise its actions do nothing.

namespace navlet {

// Installed once, by the first control made.
void installAccessibleLinks();

}  // namespace navlet
