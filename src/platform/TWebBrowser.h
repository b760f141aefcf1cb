// The browser control: a widget around QWebEngineView with the operations and events that the
// main window relies on (navigation, the before-navigate and document-complete events, the load
// state, whether the load failed, the death of the engine process that renders the page). Every
// document of every page gets the page agent injected, also after a renderer has been replaced,
// and all pages share one off-the-record profile owned by the application; the page agent bridge
// (PageAgent.h) and printing reach the view and the page through View() and Page(). What the
// open web brings is settled here: certificate errors are refused, a new window the user asked
// for and a download go to the desktop's web browser as an address (nothing is saved), other
// new windows are dropped.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

class QWebEngineView;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;

namespace hovlo::platform {

// The scheme of the pages' command links ("RES:\\FAX" and friends).
inline constexpr char kCommandLinkScheme[] = "res";

// Registers the command-link scheme with the engine; must run before the application object
// exists (PrepareApplication does it).
void RegisterCommandLinkScheme();

// The page agent's script (resources/agent.js).
const QString& PageAgentSource();

class TWebBrowser;
class TCommandLinkWatch;

// The page of a TWebBrowser: asks the browser before every navigation, passes the console on and
// carries the page agent.
class TWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    TWebPage(QWebEngineProfile* profile, TWebBrowser* browser);

signals:
    // A console message of the page or of the page agent (source "qrc:/hovlo/agent.js").
    void ConsoleMessage(int level, const QString& message, int line, const QString& source);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    TWebBrowser* FBrowser;
    TCommandLinkWatch* FCommandLinks; // owned by the page
};

class TWebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget* parent = nullptr);
    ~TWebBrowser() override;

    // Starts loading an address (a URL, or a full file path) and returns at once.
    void Navigate(const QString& address);
    // The address of the current document, percent-encoding undone.
    QString LocationURL() const;
    // 4 once the current load has completed; Navigate and every new load reset it to 1.
    int ReadyState() const;
    // True while a navigation is under way.
    bool Busy() const;
    // Whether the load of the current document failed: the engine could not fetch it (network,
    // proxy, name lookup, a refused certificate) and shows its own error page, or the server
    // answered with an error status.
    bool LoadFailed() const { return FLoadFailed; }

    // A script for the document of the load that Navigate has just asked for, and for no other:
    // it runs in the page agent's world once that document has been parsed, before its load
    // ends. It is taken off the page when that load ends (whichever way), when the program or
    // the page navigates to another address, or when the renderer dies. Does nothing when no
    // load that Navigate asked for is under way; a second call replaces the first.
    void RunWhenParsed(const QString& source);
    // The address Navigate asked for last, as the engine was given it.
    const QUrl& RequestedUrl() const { return FRequested; }

    // Page scripts on or off; the page agent runs either way. The print browser turns them off
    // so that markup taken from form values is shown but never runs.
    void SetScriptsEnabled(bool enabled);

    // The view with the browser's page in it (made here if need be): a view without one would
    // make a page of its own, of another profile, for whatever is asked of it.
    QWebEngineView* View() const {
        Page();
        return FView;
    }
    // The same view as a plain widget (tab order, widget settings); makes no page.
    QWidget* ViewWidget() const;
    // The page, made at the first call: until then the browser costs nothing (its view stays
    // hidden, no renderer runs for it), and a run that never navigates never starts the engine.
    TWebPage* Page() const;
    // Whether the page has been made.
    bool HasPage() const { return FPage != nullptr; }
    // Changes whenever a load begins (Navigate, or one the page starts): an answer about "the
    // current document" asked for under another number may describe a newer one.
    quint64 LoadGeneration() const { return FLoadGeneration; }
    // True while the browser is being destroyed: the engine then answers the page's pending
    // script calls with nothing, and those answers must start no work on it.
    bool Closing() const { return FClosing; }

    // The text under which an address reaches OnBeforeNavigate2 and LocationURL.
    static QString AddressText(const QUrl& url);

signals:
    // Before every navigation, frames and the browser's own navigations included; setting
    // *cancel stops it. Connect directly (the flag is read when the signal returns).
    // `initiator` is the origin of the document that asked for the navigation, as the engine
    // writes it ("https://host/", "file:///"); it is known for the addresses of the command-link
    // scheme only, which are reported once the engine has named it, and is empty otherwise (and
    // for a sandboxed frame, and for a command link that a server redirected to). A cancelled
    // command link leaves the page as it was.
    void OnBeforeNavigate2(const QString& url, const QString& initiator, bool* cancel);
    // A new document has finished loading (also when the load failed and the engine shows its
    // own error page). A navigation that brings no new document (a download, an answer without
    // content, a cancelled one) is none.
    void OnDocumentComplete();
    // The engine process that rendered the page has died (out of memory, killed): the page is
    // gone and the view stays empty until the next navigation, which starts a new renderer.
    void OnRendererTerminated();

private:
    friend class TWebPage;
    friend class TCommandLinkWatch;
    bool BeforeNavigate(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
    bool CommandLinkRequested(const QUrl& url, const QUrl& initiator, bool pageRedirect);
    void LoadingChanged(const QWebEngineLoadingInfo& info);
    void NewWindowRequested(QWebEngineNewWindowRequest& request);
    void DownloadRequested(QWebEngineDownloadRequest* download);
    // Hands the address to the desktop's web browser, when it is one that may leave.
    void OpenInDesktopBrowser(const QUrl& url);
    void RendererTerminated();
    void CreatePage();
    // Takes RunWhenParsed's script off the page, where it is on it.
    void DropParsedScript();

    TWebPage* FPage = nullptr;
    bool FScriptsEnabled = true;
    bool FClosing = false;
    QWebEngineView* FView = nullptr;
    int FReadyState = 0;
    // Set by Navigate until the engine starts that load, so that the end of an earlier load
    // does not count as the end of the new one.
    bool FAwaitingStart = false;
    bool FHadDocument = false; // a document has completed before
    bool FLoadFailed = false;  // the current document's load failed
    int FPendingLoads = 0;     // loads started and not yet ended
    QList<QUrl> FCancelled;    // main-frame navigations cancelled, until the engine ends them
    QList<QUrl> FRedirectedCommandLinks; // command links reached by a redirect, until requested
    QUrl FRequested;                     // the address Navigate asked for last
    quint64 FLoadGeneration = 0;
    bool FRendererGone = false; // the renderer died and no load has started since
};

// The profile all browsers share: off the record, asking servers for German, with the
// command-link scheme handler; created on first use and released when the application ends,
// after the last page.
QWebEngineProfile* BrowserProfile();

} // namespace hovlo::platform
