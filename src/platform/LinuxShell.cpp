// GIO is included before Qt: its headers use "signals" as a member name, which Qt defines away.
#include <gio/gio.h>

#include "platform/LinuxShell.h"

#include "platform/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace hovlo::platform {

namespace {

struct GObjectDeleter {
    void operator()(gpointer object) const {
        if (object)
            g_object_unref(object);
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

std::string ContentType(const std::string& path) {
    GRef<GFile> file{g_file_new_for_path(path.c_str())};
    GRef<GFileInfo> info{g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                           G_FILE_QUERY_INFO_NONE, nullptr, nullptr)};
    if (info) {
        if (const char* type = g_file_info_get_content_type(info.get()))
            return type;
    }
    GText guessed{g_content_type_guess(path.c_str(), nullptr, 0, nullptr)};
    return guessed ? guessed.get() : std::string();
}

GRef<GAppInfo> DefaultApplication(const TTarget& target) {
    if (!target.Uri.empty())
        return GRef<GAppInfo>{g_app_info_get_default_for_uri_scheme(target.Scheme.c_str())};
    const std::string type = ContentType(target.Path);
    if (type.empty())
        return nullptr;
    return GRef<GAppInfo>{g_app_info_get_default_for_type(type.c_str(), FALSE)};
}

// Other programs start in the environment the program found, not in the one it gave itself.
GRef<GAppLaunchContext> UserLaunchContext() {
    GRef<GAppLaunchContext> context{g_app_launch_context_new()};
    for (const TOriginalVariable& variable : OriginalEnvironment()) {
        if (variable.Value)
            g_app_launch_context_setenv(context.get(), variable.Name.constData(),
                                        variable.Value->constData());
        else
            g_app_launch_context_unsetenv(context.get(), variable.Name.constData());
    }
    return context;
}

bool Launch(GAppInfo* application, const TTarget& target) {
    const GRef<GAppLaunchContext> context = UserLaunchContext();
    if (!target.Uri.empty()) {
        GList uris{const_cast<char*>(target.Uri.c_str()), nullptr, nullptr};
        return g_app_info_launch_uris(application, &uris, context.get(), nullptr);
    }
    GRef<GFile> file{g_file_new_for_path(target.Path.c_str())};
    GList files{file.get(), nullptr, nullptr};
    return g_app_info_launch(application, &files, context.get(), nullptr);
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
