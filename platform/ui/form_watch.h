#pragma once
// A window watched across a modal step (a message box, an input box, a file
// dialog, a modal window). The modal step blocks the mouse, not an assistive
// tool, which can still press a button of the window below, Cancel among them:
// the window may be unloaded, and deleted, by the time the step returns. A
// handler that touches its window after such a step asks first:
//
//   const FormWatch watch(*this);
//   desktop::services().messageBox(...);
//   if (watch.gone()) return;
#include "form.h"

#include <QPointer>

class FormWatch {
 public:
  explicit FormWatch(Form& form) : form_(&form), wasUnloading_(form.isUnloading()) {}

  // Deleted, or unloaded since the watch began (an unloaded window stays
  // marked as unloading until it is deleted). A step inside the window's own
  // unload handlers does not count: that unload is still going on.
  bool gone() const { return !form_ || (!wasUnloading_ && form_->isUnloading()); }

 private:
  QPointer<Form> form_;
  bool wasUnloading_;
};
