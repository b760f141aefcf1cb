// Program entry: the application object and the main window; its two dialogs come at first use.
#include "app/frmMain.h"
#include "controls/KitLook.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmKundendaten.h"
#include "platform/Application.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    // The command line belongs to the program alone: Qt gets only the program name, so that an
    // argument such as "-reverse" or "-style" neither acts on Qt nor goes missing for the count.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    char programName[] = "hovlo"; // for a start without even a program name
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};

    hovlo::platform::PrepareApplication();
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(hovlo::platform::ApplicationTitle());
    hovlo::platform::InstallQtTranslations();
    hovlo::platform::InstallPlatformServices();
    hovlo::InstallKitLook(app);

    hovlo::TFormMain FormMain(arguments);
    // The dialogs are the main window's own, made when first opened.
    FormMain.SetDialogs([&FormMain] { return new hovlo::TFormKundendaten(&FormMain); },
                        [&FormMain] { return new hovlo::TdlgAbout(&FormMain); });

    // An unusable command line or configuration ends the run before the loop takes its first
    // turn: nothing is shown, and nothing waits for a quit request that a loop never sees.
    if (hovlo::platform::Terminated())
        return 0;
    FormMain.ShowWhenEngineWaits();
    QApplication::exec();
    // Closing always ends the program, whatever the engine is still waiting for.
    hovlo::platform::EndWithin(std::chrono::milliseconds(1000));
    return 0;
}
