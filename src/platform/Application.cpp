#include "platform/Application.h"

#include "app/EngineEnvironment.h"
#include "data/IniFile.h"
#include "platform/LinuxShell.h"
#include "platform/LinuxSystemProbe.h"
#include "platform/TWebBrowser.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace hovlo::platform {

namespace {

bool gTerminated = false; // the application's own termination request
std::vector<TOriginalVariable> gOriginal;
std::string gPrivateRuntimeFolder; // made by the program, removed when it ends

std::optional<std::string> Variable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

void SetVariable(const QByteArray& name, const QByteArray& value) {
    if (std::none_of(gOriginal.begin(), gOriginal.end(),
                     [&name](const TOriginalVariable& v) { return v.Name == name; })) {
        std::optional<QByteArray> original;
        if (qEnvironmentVariableIsSet(name.constData()))
            original = qgetenv(name.constData());
        gOriginal.push_back({name, original});
    }
    qputenv(name.constData(), value);
}

std::string AccountHome() {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

void RemovePrivateRuntimeFolder() {
    if (gPrivateRuntimeFolder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(gPrivateRuntimeFolder, error);
    gPrivateRuntimeFolder.clear();
}

// Without a runtime folder from the session, Qt makes /tmp/runtime-<user>, keeps it and says so.
// The session's folder under /run/user serves when it is there; otherwise a private folder in
// the temporary folder, removed when the program ends.
void ProvideRuntimeFolder() {
    const std::optional<std::string> given = Variable("XDG_RUNTIME_DIR");
    if (given && !given->empty() && given->front() == '/')
        return;
    const std::string session = "/run/user/" + std::to_string(geteuid());
    struct stat info {};
    if (stat(session.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 0777) == 0700) {
        SetVariable("XDG_RUNTIME_DIR", QByteArray::fromStdString(session));
        return;
    }
    const std::optional<std::string> tmp = Variable("TMPDIR");
    std::string pattern = (tmp && !tmp->empty() && tmp->front() == '/' ? *tmp : "/tmp");
    pattern += "/hovlo-runtime-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return; // Qt's own fallback then
    gPrivateRuntimeFolder = pattern;
    std::atexit(RemovePrivateRuntimeFolder);
    SetVariable("XDG_RUNTIME_DIR", QByteArray::fromStdString(pattern));
}

} // namespace

void PrepareApplication() {
    // Before anything reads the environment: Qt at its start, Mesa at the first GL context, the
    // engine when it starts.
    for (const TEnvironmentSetting& setting :
         EngineEnvironment(Variable, AccountHome(), geteuid() == 0, [](const std::string& path) {
             std::error_code error;
             return std::filesystem::is_directory(path, error);
         }))
        SetVariable(QByteArray::fromStdString(setting.Name),
                    QByteArray::fromStdString(setting.Value));
    ProvideRuntimeFolder();

    // The engine builds the page's accessibility tree only when asked to on Linux; with it, a
    // screen reader reads the page as well as the window. It costs nothing until assistive
    // technology is active. A value the user set stays.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // The program speaks German whatever the desktop's language: the engine takes its own texts
    // (error pages, form hints, pickers) from this locale when it starts, and the numbers, dates
    // and paper sizes that Qt shows follow German conventions.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // Qt's own file chooser: it speaks the program's language, a desktop's one the session's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RegisterCommandLinkScheme();
    // The engine reports its graphics set-up at every start; that is no message for a customer.
    // QT_LOGGING_RULES still turns it back on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

void InstallQtTranslations() {
    auto* app = QCoreApplication::instance();
    const QString name = QStringLiteral("hovlo-qt-de");
    if (!app || app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return;
    // qtbase holds the texts of Qt's widgets and of its print support.
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // quietly English
}

const std::vector<TOriginalVariable>& OriginalEnvironment() {
    return gOriginal;
}

void Terminate() {
    gTerminated = true;
    // Queued, so that a request made during start-up takes effect when the loop starts.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool Terminated() {
    return gTerminated;
}

namespace {

// Counts the thread's wake-ups: a check that finds the thread woken only for itself since the
// thread last went to sleep finds it quiet.
class TQuietWatch : public QObject {
public:
    TQuietWatch(QObject* context, std::chrono::milliseconds quiet, std::chrono::milliseconds cap,
                std::function<void()> then)
        : QObject(context), FThen(std::move(then)) {
        auto* dispatcher = QAbstractEventDispatcher::instance(thread());
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { ++FWakes; });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (FStill.isActive())
                return;
            FWakesAtSleep = FWakes;
            FStill.start();
        });
        FStill.setSingleShot(true);
        FStill.setInterval(quiet);
        connect(&FStill, &QTimer::timeout, this, [this] {
            if (FWakes - FWakesAtSleep <= 1)
                Fire();
        });
        FCap.setSingleShot(true);
        FCap.setTimerType(Qt::PreciseTimer); // a coarse one may run up to a twentieth early
        connect(&FCap, &QTimer::timeout, this, &TQuietWatch::Fire);
        FCap.start(cap);
    }

private:
    void Fire() {
        if (!FThen)
            return;
        const std::function<void()> then = std::exchange(FThen, nullptr);
        FStill.stop();
        FCap.stop();
        disconnect(QAbstractEventDispatcher::instance(thread()), nullptr, this, nullptr);
        deleteLater();
        then();
    }

    std::function<void()> FThen;
    QTimer FStill; // runs from the moment the thread goes to sleep
    QTimer FCap;
    quint64 FWakes = 0;
    quint64 FWakesAtSleep = 0;
};

} // namespace

void WhenThreadQuiet(QObject* context, std::chrono::milliseconds quiet,
                     std::chrono::milliseconds cap, std::function<void()> then) {
    new TQuietWatch(context, quiet, cap, std::move(then));
}

void EndWithin(std::chrono::milliseconds budget) {
    // The engine's orderly shutdown waits for every file read it has running, and a read of a
    // named pipe or of a file on a hung share never ends; no call of the engine cancels it. The
    // program keeps nothing that needs saving, so past the budget the process just ends.
    std::thread([budget] {
        std::this_thread::sleep_for(budget);
        RemovePrivateRuntimeFolder();
        _exit(0);
    }).detach();
}

std::string WindowsFolder() {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (xdg.startsWith('/'))
        return xdg.toStdString();
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        return {};
    return home.toStdString() + "/.config";
}

void InstallProfileFolderResolver() {
    SetProfileFolderResolver([] { return WindowsFolder(); });
}

void InstallPlatformServices() {
    InstallProfileFolderResolver();
    InstallSystemProbe();
    InstallLinuxShell();
}

} // namespace hovlo::platform
