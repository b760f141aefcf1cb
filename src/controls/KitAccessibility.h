// What the kit's painted controls tell assistive technology (screen readers over AT-SPI on
// Linux). Buttons, edits and group boxes are Qt's own widgets underneath and speak for
// themselves; the label, the HTML text and the panel draw their text themselves, so the kit gives
// them accessible interfaces through one factory: a label reads as static text (as a link when a
// click opens a target) and labels its focus control, an HTML text reads as its plain text with
// one link child per link, and a panel reads as a pane named by its caption.
// The painted controls call EnsureKitAccessibility from their constructors.
#pragma once

#include <QString>

class QWidget;

namespace hovlo {

// Installs the kit's accessibility factory once.
void EnsureKitAccessibility();

// Tells a listening screen reader that the control's text changed, so that it reads it anew.
void NotifyKitNameChanged(QWidget* control);

// A caption as it is read aloud: the mnemonic markers go ("&Ok" reads "Ok"), "&&" stays one "&".
QString StripMnemonic(const QString& caption);

} // namespace hovlo
