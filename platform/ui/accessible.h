#pragma once
// What assistive tools (screen readers, the accessibility bus) are told about
// the controls: option buttons are radio buttons whose every action runs their
// Click, and a control without a caption of its own is named by the label
// that captions it.
#include <QString>

class QWidget;
class Label;
class OptionButton;

namespace ui {

// A caption as a screen reader reads it: access-key markers dropped ("&&" is a
// literal "&").
QString readableCaption(const QString& caption);

// Names `control` for assistive tools by the label that captions it.
void nameByCaption(QWidget& control, const Label& caption);

// Installs the interfaces of our own controls; called by the controls that
// need one, and at start-up.
void installAccessibleControls();
// Makes sure assistive tools see `button` through our interface.
void useOwnAccessibleInterface(OptionButton& button);

}  // namespace ui
