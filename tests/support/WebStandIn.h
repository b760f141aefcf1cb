// The engine tier's web and desktop. Before the engine starts, StartWebStandIn starts the web
// stand-in (tests/support/web-stand-in: the support host, a foreign host and a host with a
// refused certificate, over https), routes the engine through it and lets it trust the
// stand-in's test authority, registers a stand-in default web browser the XDG way (it records
// the addresses it is given), and runs the program in the C locale, so that the program's own
// German is what the tests see. The helpers give tests the stand-in's addresses and what the
// desktop browser was handed.
#pragma once

#include <QString>
#include <QStringList>

namespace hovlo::testing {

// Sets all of the above up; ends the program with a message when the stand-in does not start.
// Call before the application object exists.
void StartWebStandIn();

// Page addresses: on the support host (the build's support address), on the foreign host, and
// on the host whose certificate the engine refuses. `path` starts with "/".
QString SupportPage(const QString& path);
QString ForeignPage(const QString& path);
QString BadCertificatePage(const QString& path);

// The addresses the desktop's web browser has been started with since the last call, oldest
// first.
QStringList TakeDesktopBrowserAddresses();

} // namespace hovlo::testing
