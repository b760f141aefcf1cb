// The dialogs' pictures from resources/dialogs.qrc (made by resources/make-dialog-icons.sh),
// with their surface-coloured background made transparent. Used by the message box and the
// about box.
#pragma once

#include <QPixmap>

namespace hovlo {

// "warning", "error", "information", "confirmation" or "logo"; 32 x 32 device-independent
// pixels, for a screen of the given device pixel ratio.
QPixmap DialogPicture(const char* name, qreal devicePixelRatio);

} // namespace hovlo
