// GIO is included before Qt: its headers use "signals" as a member name, which Qt defines away.
#include <gio/gio.h>

#include "platform/LinuxShell.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLibrary>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>

namespace hovlo::platform {

namespace {

// GIO's functions, from the library loaded at the first use: most runs never open a program,
// and linking it (with the object system under it) would lengthen every start.
struct TGio {
    decltype(&g_object_unref) ObjectUnref = nullptr;
    decltype(&g_file_new_for_path) FileNewForPath = nullptr;
    decltype(&g_file_query_info) FileQueryInfo = nullptr;
    decltype(&g_file_info_get_content_type) FileInfoGetContentType = nullptr;
    decltype(&g_content_type_guess) ContentTypeGuess = nullptr;
    decltype(&g_app_info_get_default_for_uri_scheme) AppInfoGetDefaultForUriScheme = nullptr;
    decltype(&g_app_info_get_default_for_type) AppInfoGetDefaultForType = nullptr;
    decltype(&g_app_info_launch_uris) AppInfoLaunchUris = nullptr;
    decltype(&g_app_info_launch) AppInfoLaunch = nullptr;
    decltype(&g_app_launch_context_new) AppLaunchContextNew = nullptr;
    decltype(&g_app_launch_context_setenv) AppLaunchContextSetenv = nullptr;
    decltype(&g_app_launch_context_unsetenv) AppLaunchContextUnsetenv = nullptr;
};

// Null when the library or one of its functions is missing: nothing can be opened then.
const TGio* Gio() {
    static const TGio* const gio = []() -> const TGio* {
        QLibrary library(QStringLiteral("gio-2.0"), 0); // stays loaded when this goes
        if (!library.load())
            return nullptr;
        static TGio loaded;
        bool complete = true;
        const auto load = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            complete = complete && function;
        };
        load(loaded.ObjectUnref, "g_object_unref");
        load(loaded.FileNewForPath, "g_file_new_for_path");
        load(loaded.FileQueryInfo, "g_file_query_info");
        load(loaded.FileInfoGetContentType, "g_file_info_get_content_type");
        load(loaded.ContentTypeGuess, "g_content_type_guess");
        load(loaded.AppInfoGetDefaultForUriScheme, "g_app_info_get_default_for_uri_scheme");
        load(loaded.AppInfoGetDefaultForType, "g_app_info_get_default_for_type");
        load(loaded.AppInfoLaunchUris, "g_app_info_launch_uris");
        load(loaded.AppInfoLaunch, "g_app_info_launch");
        load(loaded.AppLaunchContextNew, "g_app_launch_context_new");
        load(loaded.AppLaunchContextSetenv, "g_app_launch_context_setenv");
        load(loaded.AppLaunchContextUnsetenv, "g_app_launch_context_unsetenv");
        return complete ? &loaded : nullptr;
    }();
    return gio;
}

struct GObjectDeleter {
    void operator()(gpointer object) const {
        if (object)
            Gio()->ObjectUnref(object);
    }
};
template <class T> using GRef = std::unique_ptr<T, GObjectDeleter>;

struct GFreeDeleter {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

// What a name stands for: an address with a scheme of its own, or a local path.
struct TTarget {
    std::string Uri;      // set for addresses ("https:", "mailto:")
    std::string Scheme;   // of the address
    std::string Path;     // set for local files, absolute
    int Error = kShellOk; // kShellFileNotFound or kShellPathNotFound for missing paths
};

TTarget Resolve(const std::string& file, const std::string& directory) {
    TTarget target;
    if (GText scheme{g_uri_parse_scheme(file.c_str())}) {
        if (g_ascii_strcasecmp(scheme.get(), "file") != 0) {
            target.Uri = file;
            target.Scheme = scheme.get();
            return target;
        }
        GText path{g_filename_from_uri(file.c_str(), nullptr, nullptr)};
        if (!path) {
            target.Error = kShellFileNotFound;
            return target;
        }
        target.Path = path.get();
    } else {
        std::filesystem::path path(file);
        if (path.is_relative()) {
            std::error_code error;
            const std::filesystem::path base = directory.empty()
                                                   ? std::filesystem::current_path(error)
                                                   : std::filesystem::path(directory);
            path = base / path;
        }
        target.Path = path.lexically_normal().string();
    }
    std::error_code error;
    const std::filesystem::path path(target.Path);
    if (!std::filesystem::is_directory(path.parent_path(), error))
        target.Error = kShellPathNotFound;
    else if (!std::filesystem::exists(path, error))
        target.Error = kShellFileNotFound;
    return target;
}

std::string ContentType(const TGio& gio, const std::string& path) {
    GRef<GFile> file{gio.FileNewForPath(path.c_str())};
    GRef<GFileInfo> info{gio.FileQueryInfo(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                           G_FILE_QUERY_INFO_NONE, nullptr, nullptr)};
    if (info) {
        if (const char* type = gio.FileInfoGetContentType(info.get()))
            return type;
    }
    GText guessed{gio.ContentTypeGuess(path.c_str(), nullptr, 0, nullptr)};
    return guessed ? guessed.get() : std::string();
}

GRef<GAppInfo> DefaultApplication(const TTarget& target) {
    const TGio* gio = Gio();
    if (!gio)
        return nullptr;
    if (!target.Uri.empty())
        return GRef<GAppInfo>{gio->AppInfoGetDefaultForUriScheme(target.Scheme.c_str())};
    const std::string type = ContentType(*gio, target.Path);
    if (type.empty())
        return nullptr;
    return GRef<GAppInfo>{gio->AppInfoGetDefaultForType(type.c_str(), FALSE)};
}

// Other programs start in the environment the program found, not in the one it gave itself.
GRef<GAppLaunchContext> UserLaunchContext(const TGio& gio) {
    GRef<GAppLaunchContext> context{gio.AppLaunchContextNew()};
    for (const TOriginalVariable& variable : OriginalEnvironment()) {
        if (variable.Value)
            gio.AppLaunchContextSetenv(context.get(), variable.Name.constData(),
                                       variable.Value->constData());
        else
            gio.AppLaunchContextUnsetenv(context.get(), variable.Name.constData());
    }
    return context;
}

// Only with an application that DefaultApplication found, so with GIO loaded.
bool Launch(GAppInfo* application, const TTarget& target) {
    const TGio& gio = *Gio();
    const GRef<GAppLaunchContext> context = UserLaunchContext(gio);
    if (!target.Uri.empty()) {
        GList uris{const_cast<char*>(target.Uri.c_str()), nullptr, nullptr};
        return gio.AppInfoLaunchUris(application, &uris, context.get(), nullptr);
    }
    GRef<GFile> file{gio.FileNewForPath(target.Path.c_str())};
    GList files{file.get(), nullptr, nullptr};
    return gio.AppInfoLaunch(application, &files, context.get(), nullptr);
}

bool IsOpenVerb(const std::string& verb) {
    return verb.empty() || g_ascii_strcasecmp(verb.c_str(), "open") == 0;
}

// While it lives, the application's windows take no user input and no close request from the
// window manager; everything else (painting, timers, the program's end) goes on.
class TInputBlock : public QObject {
public:
    TInputBlock() { QCoreApplication::instance()->installEventFilter(this); }
    ~TInputBlock() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Close:
            // Only the window manager's request; the program's own closing goes on.
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

int TLinuxShell::ShellExecute(const std::string& verb, const std::string& file,
                              const std::string& /*parameters*/, const std::string& directory,
                              int /*showCommand*/) {
    if (file.empty())
        return kShellFileNotFound;
    if (!IsOpenVerb(verb))
        return kShellNoAssociation;
    const TTarget target = Resolve(file, directory);
    if (target.Error != kShellOk)
        return target.Error;
    const GRef<GAppInfo> application = DefaultApplication(target);
    if (!application || !Launch(application.get(), target))
        return kShellNoAssociation;
    return kShellOk;
}

int TLinuxShell::FindExecutable(const std::string& file, const std::string& directory) {
    if (file.empty())
        return kShellFileNotFound;
    const TTarget target = Resolve(file, directory);
    if (target.Error != kShellOk)
        return target.Error;
    return DefaultApplication(target) ? kShellOk : kShellNoAssociation;
}

bool TLinuxShell::StartProcess(const std::string& program,
                               const std::vector<std::string>& arguments, bool wait) {
    QStringList argv;
    for (const auto& argument : arguments)
        argv << QString::fromStdString(argument);

    auto process = std::make_unique<QProcess>();
    process->setProgram(QString::fromStdString(program));
    process->setArguments(argv);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const TOriginalVariable& variable : OriginalEnvironment()) {
        if (variable.Value)
            environment.insert(QString::fromLocal8Bit(variable.Name),
                               QString::fromLocal8Bit(*variable.Value));
        else
            environment.remove(QString::fromLocal8Bit(variable.Name));
    }
    process->setProcessEnvironment(environment);
    if (!wait)
        return process->startDetached();

    // The program is never ended from here: should the run end while it still runs, its
    // process object is left alone (destroying it would kill the program), and it goes only
    // once the program has ended.
    QObject::connect(process.get(), &QProcess::finished, process.get(), &QObject::deleteLater);
    QEventLoop loop;
    QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    process->start();
    if (!process->waitForStarted(-1))
        return false;
    QProcess* running = process.release();
    // The one wait of the program: windows repaint meanwhile, but every click, key and close
    // request of the window manager is dropped until the program has ended.
    TInputBlock block;
    if (running->state() != QProcess::NotRunning)
        loop.exec();
    return true;
}

void InstallLinuxShell() {
    static TLinuxShell shell;
    SetShell(&shell);
}

} // namespace hovlo::platform
