#include "platform/Application.h"

#include "data/IniFile.h"
#include "platform/LinuxShell.h"
#include "platform/LinuxSystemProbe.h"
#include "platform/TWebBrowser.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QTranslator>

namespace hovlo::platform {

namespace {
bool gTerminated = false; // the application's own termination request
} // namespace

void PrepareApplication() {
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

void Terminate() {
    gTerminated = true;
    // Queued, so that a request made during start-up takes effect when the loop starts.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool Terminated() { return gTerminated; }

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

void InstallProfileFolderResolver() { SetProfileFolderResolver([] { return WindowsFolder(); }); }

void InstallPlatformServices() {
    InstallProfileFolderResolver();
    InstallSystemProbe();
    InstallLinuxShell();
}

} // namespace hovlo::platform
