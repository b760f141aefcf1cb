#include "platform/TWebBrowser.h"

#include "app/PageTrust.h"
#include "dialogs/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
// The engine library frees some of its own objects (inside WebContentsAdapter) through a sized
// delete of another type; that is not this program's fault, so under AddressSanitizer that one
// check is off for every program that uses a browser. ASAN_OPTIONS still overrides it.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

// The resource file lives in a static library; this keeps its initialiser linked in.
static void InitAgentResource() {
    Q_INIT_RESOURCE(resources);
}

namespace hovlo::platform {

namespace {

// Command links carry no content. Only the cancelled ones get here (TCommandLinkWatch refuses the
// rest); aborting ends the navigation without a document, so the page that held the link stays.
class TCommandLinkHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestAborted);
    }
};

QWebEngineScript AgentScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("hovlo-agent"));
    script.setSourceCode(PageAgentSource());
    // The agent only defines functions, so it can exist from the document's creation on; a
    // fill asked for while the page still loads then finds it.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    // The program works on the top-level document only.
    script.setRunsOnSubFrames(false);
    return script;
}

// The name of RunWhenParsed's script.
const QString kParsedScriptName = QStringLiteral("hovlo-when-parsed");

// The agent is one of each page's own scripts, not one of the profile's: the engine hands the
// profile's scripts to a renderer process only the first time it sees its process host, and a
// renderer that replaces a dead one on the same host never gets them. A page's scripts go to
// every main frame it creates; right after a renderer death they can still be sent to the dead
// one, so the page agent's native side puts the agent in where a document lacks it.
void InsertAgent(QWebEnginePage& page) {
    static const QWebEngineScript agent = AgentScript();
    page.scripts().insert(agent);
}

// The application's one profile. A post routine releases it when the application object goes
// away; it is registered after the engine's own, so it runs first, after every window (and so
// every page) is gone.
QPointer<QWebEngineProfile> gProfile;

} // namespace

const QString& PageAgentSource() {
    static const QString source = [] {
        InitAgentResource();
        QFile file(QStringLiteral(":/hovlo/agent.js"));
        const bool opened = file.open(QIODevice::ReadOnly);
        Q_ASSERT(opened); // compiled in; a missing agent is a build fault
        (void)opened;
        return QString::fromUtf8(file.readAll());
    }();
    return source;
}

// Sees every request of one page before the engine makes it, on the user-interface thread. Only
// here does the engine name the origin that asked for a command link (the navigation request
// does not), so command links are reported to the browser from here.
class TCommandLinkWatch : public QWebEngineUrlRequestInterceptor {
public:
    TCommandLinkWatch(TWebBrowser* browser, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), FBrowser(browser) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().scheme() != QLatin1String(kCommandLinkScheme))
            return;
        const auto type = info.resourceType();
        const bool navigation = type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
                                type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame;
        // A cancelled command link goes on to the scheme handler, which ends it quietly; any
        // other request of the scheme is refused, and a navigation shows the engine's error page.
        if (!navigation ||
            !FBrowser->CommandLinkRequested(info.requestUrl(), info.initiator(),
                                            info.navigationType() ==
                                                QWebEngineUrlRequestInfo::NavigationTypeRedirect))
            info.block(true);
    }

private:
    TWebBrowser* FBrowser;
};

void RegisterCommandLinkScheme() {
    QWebEngineUrlScheme scheme(kCommandLinkScheme);
    // Path syntax: "res:\\FAX" has no host part to normalise away.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QWebEngineProfile* BrowserProfile() {
    if (!gProfile) {
        auto* profile = new QWebEngineProfile(QCoreApplication::instance()); // off the record
        // The program is German, whatever the desktop's language; without this the engine sends
        // no language at all.
        profile->setHttpAcceptLanguage(QStringLiteral("de-DE,de"));
        profile->installUrlSchemeHandler(kCommandLinkScheme, new TCommandLinkHandler(profile));
        gProfile = profile;
        qAddPostRoutine([] { delete gProfile.data(); });
    }
    return gProfile;
}

TWebPage::TWebPage(QWebEngineProfile* profile, TWebBrowser* browser)
    : QWebEnginePage(profile, browser), FBrowser(browser),
      FCommandLinks(new TCommandLinkWatch(browser, this)) {
    setUrlRequestInterceptor(FCommandLinks);
    InsertAgent(*this);
}

bool TWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    return FBrowser->BeforeNavigate(url, type, isMainFrame);
}

void TWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                        int lineNumber, const QString& sourceID) {
    emit ConsoleMessage(static_cast<int>(level), message, lineNumber, sourceID);
}

TWebBrowser::TWebBrowser(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FView = new QWebEngineView(this);
    layout->addWidget(FView);
    // Hidden until the browser has its page: a view that is shown makes its page live, and a
    // live page starts a renderer process even when nothing is ever loaded into it (the print
    // browser, sitting in its empty panel until the first print). A view shown without a page
    // would make one of its own, of another profile.
    FView->hide();
}

QWidget* TWebBrowser::ViewWidget() const {
    return FView;
}

TWebPage* TWebBrowser::Page() const {
    if (!FPage)
        const_cast<TWebBrowser*>(this)->CreatePage();
    return FPage;
}

void TWebBrowser::CreatePage() {
    FPage = new TWebPage(BrowserProfile(), this);
    connect(FPage, &QWebEnginePage::loadingChanged, this, &TWebBrowser::LoadingChanged);
    // Local files are the maker's own documents, trusted like the support server's pages, and
    // may reach beyond themselves like those. Without this the engine refuses, before the
    // program is asked, every command link that a template's script follows.
    FPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    FPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, FScriptsEnabled);
    // A certificate the engine does not trust is refused, always: neither the page nor the user
    // can let it pass.
    connect(FPage, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError& error) {
                QWebEngineCertificateError(error).rejectCertificate();
            });
    connect(FPage, &QWebEnginePage::newWindowRequested, this, &TWebBrowser::NewWindowRequested);
    connect(FPage->profile(), &QWebEngineProfile::downloadRequested, this,
            &TWebBrowser::DownloadRequested);
    connect(FPage, &QWebEnginePage::renderProcessTerminated, this,
            &TWebBrowser::RendererTerminated);
    FView->setPage(FPage);
    FView->show();
}

void TWebBrowser::RendererTerminated() {
    // Whatever was loading is gone with the renderer; no document is there until the next
    // navigation.
    FReadyState = 0;
    FAwaitingStart = false;
    FHadDocument = false;
    FPendingLoads = 0;
    FCancelled.clear();
    FRendererGone = true;
    DropParsedScript();
    emit OnRendererTerminated();
}

void TWebBrowser::LoadingChanged(const QWebEngineLoadingInfo& info) {
    const bool started = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
    // A load that the dead renderer had under way reports its failed end afterwards; that is
    // not the end of a load asked for since. A navigation asked for while the engine still
    // counts the dead load as running can end successfully without reporting its start.
    if (FRendererGone) {
        const bool awaitedEnd =
            FAwaitingStart && info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        if (!started && !awaitedEnd)
            return;
        FRendererGone = false;
    }
    // A cancelled navigation still starts and stops in the engine; it is no load of ours.
    if (const qsizetype i = FCancelled.indexOf(info.url()); i >= 0) {
        if (!started) {
            FCancelled.removeAt(i);
            if (FAwaitingStart) {
                DropParsedScript();
                FAwaitingStart = false;
                FReadyState = FHadDocument ? 4 : 0;
            }
        }
        return;
    }
    // A navigation that replaces a cancelled one before the engine has ended it is reported
    // without a start: its end is still the end of the load Navigate asked for.
    if (!started && FAwaitingStart && info.url() == FRequested) {
        FAwaitingStart = false;
        FPendingLoads = 0;
    }
    // A load of another address (one that went past the before-navigate event) gets none of it.
    if (started && info.url() != FRequested)
        DropParsedScript();
    if (started) {
        ++FLoadGeneration;
        ++FPendingLoads;
        FAwaitingStart = false;
        FReadyState = 1;
        return;
    }
    FPendingLoads = std::max(0, FPendingLoads - 1);
    // The end of a load that a newer one replaced, or that Navigate has replaced already.
    if (FPendingLoads > 0 || FAwaitingStart)
        return;
    DropParsedScript();
    // A load that ends without a new document (it became a download, the server answered
    // without content, it was cancelled) leaves the current one as it was: still complete, and
    // not reported again.
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
        FReadyState = FHadDocument ? 4 : 0;
        return;
    }
    FReadyState = 4;
    FHadDocument = true;
    FLoadFailed = info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    emit OnDocumentComplete();
}

void TWebBrowser::NewWindowRequested(QWebEngineNewWindowRequest& request) {
    // The program never opens a window of its own for a page; one that a script opens without
    // the user's doing is dropped.
    if (request.isUserInitiated())
        OpenInDesktopBrowser(request.requestedUrl());
}

void TWebBrowser::DownloadRequested(QWebEngineDownloadRequest* download) {
    if (download->page() != FPage)
        return; // another browser's
    // Never accepted: the engine cancels it and nothing is saved. The desktop's browser gets the
    // address and fetches it itself.
    OpenInDesktopBrowser(download->url());
}

void TWebBrowser::OpenInDesktopBrowser(const QUrl& url) {
    const std::string address = url.toEncoded().toStdString();
    if (MayOpenInDesktopBrowser(address))
        Shell().ShellExecute("open", address, "", "", kShowNormal);
}

TWebBrowser::~TWebBrowser() {
    FClosing = true;
    // The view first, so that it never falls back to a page of the default profile.
    delete FView;
    if (FPage) {
        FPage->setUrlRequestInterceptor(nullptr);
        delete FPage;
    }
}

void TWebBrowser::Navigate(const QString& address) {
    if (FClosing)
        return;
    DropParsedScript();
    ++FLoadGeneration;
    FReadyState = 1;
    FAwaitingStart = true;
    FRequested =
        address.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(address) : QUrl(address);
    Page()->setUrl(FRequested);
}

void TWebBrowser::RunWhenParsed(const QString& source) {
    DropParsedScript();
    if (FClosing || !FPage || FReadyState != 1 || FRequested.isEmpty())
        return;
    QWebEngineScript script;
    script.setName(kParsedScriptName);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    FPage->scripts().insert(script);
}

void TWebBrowser::DropParsedScript() {
    if (!FPage)
        return;
    for (const QWebEngineScript& script : FPage->scripts().find(kParsedScriptName))
        FPage->scripts().remove(script);
}

QString TWebBrowser::AddressText(const QUrl& url) {
    return QUrl::fromPercentEncoding(url.toEncoded());
}

QString TWebBrowser::LocationURL() const {
    return FPage ? AddressText(FPage->url()) : QString();
}

int TWebBrowser::ReadyState() const {
    return FReadyState;
}

bool TWebBrowser::Busy() const {
    return FReadyState == 1;
}

void TWebBrowser::SetScriptsEnabled(bool enabled) {
    FScriptsEnabled = enabled;
    if (FPage)
        FPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, enabled);
}

bool TWebBrowser::BeforeNavigate(const QUrl& url, QWebEnginePage::NavigationType type,
                                 bool isMainFrame) {
    // A command link is reported once the engine requests it and names its origin
    // (TCommandLinkWatch). A redirect is remembered: if the request turns out not to be one of
    // a page's own (a script's), a server chose the address.
    if (url.scheme() == QLatin1String(kCommandLinkScheme)) {
        if (type == QWebEnginePage::NavigationTypeRedirect) {
            // Kept short: one that the engine refuses before requesting it is never taken off.
            if (FRedirectedCommandLinks.size() >= 64)
                FRedirectedCommandLinks.removeFirst();
            FRedirectedCommandLinks.append(url);
        }
        return true;
    }
    // Leaving for another address: the script waiting for the requested document must not
    // reach the next one's renderer.
    if (isMainFrame && url != FRequested)
        DropParsedScript();
    bool cancel = false;
    emit OnBeforeNavigate2(AddressText(url), QString(), &cancel);
    if (cancel && isMainFrame)
        FCancelled.append(url);
    return !cancel;
}

bool TWebBrowser::CommandLinkRequested(const QUrl& url, const QUrl& initiator, bool pageRedirect) {
    // The engine calls a page script's navigation during loading a redirect too, and then
    // requests it as one; a server's redirect it requests under the navigation that led to
    // the server, whose origin is no word of the server's.
    const bool serverRedirect = FRedirectedCommandLinks.removeOne(url) && !pageRedirect;
    bool cancel = false;
    emit OnBeforeNavigate2(AddressText(url),
                           serverRedirect ? QString() : QString::fromUtf8(initiator.toEncoded()),
                           &cancel);
    return cancel;
}

} // namespace hovlo::platform
