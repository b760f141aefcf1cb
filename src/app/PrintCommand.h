// The main window's print and page-setup commands. Online, the displayed page is previewed as it
// is. In the fax and letter modes the print browser loads the displayed address afresh, takes
// over the displayed document with its controls' current values, replaces every form control by
// its value (the print copy) and previews that. Nothing here blocks: the load of the print
// browser is awaited through its completion event, bounded by kLoadTimeoutMs; when the bound is
// reached the user is told so in the kit's message box and no preview opens.
#pragma once

#include "app/RunState.h"
#include "platform/TPrintHandler.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace hovlo {

namespace platform {
class TWebBrowser;
}

class TPrintCommand : public QObject {
    Q_OBJECT
public:
    // Longest wait for the print browser's load.
    static constexpr int kLoadTimeoutMs = 30000;
    // Told to the user when the bound is reached.
    static const QString kLoadTimeoutText;

    // Both browsers must outlive the command (the main window owns all three). Page scripts are
    // switched off in the print browser.
    TPrintCommand(platform::TWebBrowser* webBrowser, platform::TWebBrowser* webPrint,
                  QObject* parent = nullptr);

    // The print command (mDruckenClick). A second call while the print copy is being made is
    // refused.
    void Print(TPageMode mode);
    // The page-setup command (mSeiteEinrichtenClick), for the browser that prints in the mode.
    void PageSetup(TPageMode mode);

    // True while the print browser is loading or the copy is being made.
    bool Waiting() const { return FWaiting; }
    // Another bound for the load (tests).
    void SetLoadTimeout(int milliseconds) { FLoadTimeout.setInterval(milliseconds); }

    platform::TPrintHandler& BrowserPrinter() { return FBrowserPrinter; }
    platform::TPrintHandler& PrintPrinter() { return FPrintPrinter; }

    // Called when the print copy has ended, complete or not, just before its preview (tests).
    std::function<void(bool complete)> OnCopyMade;

private:
    void LoadDone();
    void MakeCopy();
    // A renderer died while the copy was being made: its replies never come, so this print
    // ends here without a preview and the next one starts afresh.
    void Abandon();
    void Preview(platform::TPrintHandler& handler);
    void CopyEnded(bool complete);

    platform::TWebBrowser* FWebBrowser;
    platform::TWebBrowser* FWebPrint;
    platform::TPrintHandler FBrowserPrinter;
    platform::TPrintHandler FPrintPrinter;
    bool FWaiting = false;
    unsigned FPrintNumber = 0; // replies that belong to an abandoned print are dropped
    QMetaObject::Connection FLoadConnection;
    QTimer FLoadTimeout;
};

} // namespace hovlo
