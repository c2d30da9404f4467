#pragma once
// The link labels the about box, the help pages and the tutorials window
// carry. Each window keeps its links' design values as data and creates the
// controls through the control host by their registered class name; the
// program never links against the module that serves them.
#include <QFont>
#include <QString>
#include <QVariantMap>

#include <cstdint>

class QWidget;
namespace hosting {
class ControlHost;
}

namespace links {

inline constexpr const char* kHyperLinkClass = "NavletProject.HyperLink";

// One link's stored design values.
struct LinkDesign {
  QString caption;
  double left = 0, top = 0;  // twips inside the parent
  std::uint32_t foreColor = 0xFF0000;
  std::uint32_t hoverForeColor = 0xFF8080;
  std::uint32_t backColor = 0xFFFFFF;
  QFont font;
  bool useHoverForeColor = true;
  bool underlineOnHover = true;
};

// The values handed to the control when it is created, by property name.
QVariantMap storedValues(const LinkDesign& design);

// Creates the link `name` on `parent` at its design position; nullptr when
// the control class cannot be created (the host has then told the user once).
QWidget* create(hosting::ControlHost& host, QWidget& parent, const QString& name, const LinkDesign& design);

// Opens a web or mail address through the desktop services. A failure shows
// nothing and never reaches the window.
void open(const QString& address);

}  // namespace links
