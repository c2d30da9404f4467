#include "core/link_labels.h"

#include "hosting/control_host.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/geometry.h"

#include <QWidget>

namespace links {

QVariantMap storedValues(const LinkDesign& d) {
  return {{"Caption", d.caption},
          {"Target", QString()},
          {"AutoSize", true},
          {"LinkAvailable", true},
          {"Font", d.font},
          {"BackColor", uint(d.backColor)},
          {"ForeColor", uint(d.foreColor)},
          {"HoverForeColor", uint(d.hoverForeColor)},
          {"UseHoverForeColor", d.useHoverForeColor},
          {"UnderlineOnHover", d.underlineOnHover}};
}

QWidget* create(hosting::ControlHost& host, QWidget& parent, const QString& name, const LinkDesign& design) {
  QWidget* link = host.create(QString::fromLatin1(kHyperLinkClass), &parent, name, storedValues(design));
  if (!link) return nullptr;
  // The link sizes itself to its caption; only its position is ours.
  QPoint at = geometry::toPixels(design.left, design.top);
  if (auto* form = qobject_cast<Form*>(&parent)) at.ry() += form->clientTop();
  link->setProperty("tavorinPlaced", true);
  link->move(at);
  return link;
}

void open(const QString& address) {
  try {
    (void)desktop::services().shellOpen(address);
  } catch (...) {
    // Nothing the shell does may take the window down.
  }
}

}  // namespace links
