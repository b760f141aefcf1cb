#include "app/PrintCommand.h"

#include "app/PageHandler.h"
#include "dialogs/uMessageBox.h"
#include "platform/PageAgent.h"
#include "platform/TWebBrowser.h"

#include <QPointer>
#include <QWebEngineView>

#include <exception>

namespace hovlo {

const QString TPrintCommand::kLoadTimeoutText =
    QStringLiteral("Das Formular konnte nicht rechtzeitig für den Druck geladen werden.");

TPrintCommand::TPrintCommand(platform::TWebBrowser* webBrowser, platform::TWebBrowser* webPrint,
                             QObject* parent)
    : QObject(parent), FWebBrowser(webBrowser), FWebPrint(webPrint),
      FBrowserPrinter(webBrowser, this), FPrintPrinter(webPrint, this) {
    // Markup taken from form values is shown in the copy but never runs.
    FWebPrint->SetScriptsEnabled(false);
    FLoadTimeout.setSingleShot(true);
    FLoadTimeout.setInterval(kLoadTimeoutMs);
    connect(&FLoadTimeout, &QTimer::timeout, this, [this] {
        disconnect(FLoadConnection);
        FWaiting = false;
        ShowMessageBox(kLoadTimeoutText, mbiWarning, mbbOk);
    });
    const auto failed = [](const QString& text) { ShowMessageBox(text, mbiError, mbbOk); };
    FBrowserPrinter.OnFailure = failed;
    FPrintPrinter.OnFailure = failed;
    connect(FWebBrowser, &platform::TWebBrowser::OnRendererTerminated, this,
            &TPrintCommand::Abandon);
    connect(FWebPrint, &platform::TWebBrowser::OnRendererTerminated, this, &TPrintCommand::Abandon);
}

void TPrintCommand::Abandon() {
    if (!FWaiting)
        return;
    disconnect(FLoadConnection);
    FLoadTimeout.stop();
    FWaiting = false;
    ++FPrintNumber;
}

void TPrintCommand::Preview(platform::TPrintHandler& handler) {
    try {
        handler.PrintPreview();
    } catch (const std::exception& e) {
        ShowStandardError(QString::fromUtf8(e.what()));
    }
}

void TPrintCommand::PageSetup(TPageMode mode) {
    auto& handler = mode == pmOnline ? FBrowserPrinter : FPrintPrinter;
    try {
        handler.PageSetup();
    } catch (const std::exception& e) {
        ShowStandardError(QString::fromUtf8(e.what()));
    }
}

void TPrintCommand::Print(TPageMode mode) {
    if (mode == pmOnline) {
        Preview(FBrowserPrinter);
        return;
    }
    if (FWaiting)
        return;
    FWaiting = true;
    // Load the displayed address afresh, so that no earlier copy carries over. The wait observes
    // this new load: the print browser reports completion only for loads started after Navigate.
    // Without its fragment: a jump to a place in the page the print browser shows already would
    // load nothing, and the printed copy has no place to jump to.
    FLoadConnection = connect(FWebPrint, &platform::TWebBrowser::OnDocumentComplete, this,
                              &TPrintCommand::LoadDone);
    FLoadTimeout.start();
    FWebPrint->Navigate(
        FWebBrowser->View()->url().adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded));
}

void TPrintCommand::LoadDone() {
    if (FWebPrint->ReadyState() != 4)
        return;
    disconnect(FLoadConnection);
    FLoadTimeout.stop();
    MakeCopy();
}

void TPrintCommand::MakeCopy() {
    QPointer<TPrintCommand> self(this);
    const unsigned print = FPrintNumber;
    const auto current = [self, print] { return self && self->FPrintNumber == print; };
    platform::RequestSnapshot(
        *FWebBrowser, [self, current](std::optional<platform::TDocumentSnapshot> snap) {
            if (!current())
                return;
            if (!snap) {
                self->CopyEnded(false);
                return;
            }
            platform::MakePrintCopy(*self->FWebPrint, *snap, [self, current](bool complete) {
                if (current())
                    self->CopyEnded(complete);
            });
        });
}

void TPrintCommand::CopyEnded(bool complete) {
    // A failure anywhere in the copy ends it where it is; the preview opens in any case.
    FWaiting = false;
    if (OnCopyMade)
        OnCopyMade(complete);
    // The preview runs its own loop; start it from the loop, not inside the agent's reply.
    QTimer::singleShot(0, this, [this] { Preview(FPrintPrinter); });
}

} // namespace hovlo
