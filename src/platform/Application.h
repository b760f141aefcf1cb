// The application object's services that the windows share: its title, the request to end the
// run, where bare profile names resolve on this platform, and the process environment the
// program gives itself (and gives back to the programs it starts).
#pragma once

#include <QByteArray>
#include <QString>

class QObject;

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace hovlo::platform {

// The application title: task-bar title and the caption of the program's own message windows.
inline QString ApplicationTitle() {
    return QStringLiteral("Hovlo");
}

// Settings that must be made before the application object exists (the environment that keeps
// the engine's and the graphics stack's files out of the user's home, engine attributes, the
// command-link scheme). Called first by the program entry and by the test programs.
void PrepareApplication();

// Loads Qt's own German texts (its dialogs, the print preview, page setup, the file chooser,
// the text fields' context menu) whatever the session's language is. Called once the
// application object exists, before the first window; without the translation files Qt's
// texts stay English.
void InstallQtTranslations();

// Asks the run loop to end at its next turn. Asked before the loop runs, the program entry
// does not start the loop at all.
void Terminate();
// True once Terminate has been asked for.
bool Terminated();

// Once the run loop has ended: the process ends with code 0 within `budget`, also when the
// engine's shutdown waits for a read that never ends (a named pipe, a hung network share).
void EndWithin(std::chrono::milliseconds budget);

// Runs `then` once from the run loop as soon as this thread has slept for `quiet` at a stretch
// (it has nothing to do: the engine waits for its other processes), at the latest after `cap`;
// never once `context` is gone.
void WhenThreadQuiet(QObject* context, std::chrono::milliseconds quiet,
                     std::chrono::milliseconds cap, std::function<void()> then);

// A variable the program changed for itself, with the value it found (nothing: it was not set).
struct TOriginalVariable {
    QByteArray Name;
    std::optional<QByteArray> Value;
};
// What PrepareApplication changed; the programs the shell starts get these values back.
const std::vector<TOriginalVariable>& OriginalEnvironment();

// The folder that stands in for the Windows folder: $XDG_CONFIG_HOME, else $HOME/.config.
std::string WindowsFolder();
// Lets bare profile names of the core resolve to WindowsFolder().
void InstallProfileFolderResolver();
// Installs what the core asks of this platform: the profile folder, the system probe and the
// shell.
// Called once by the program entry after the application object exists.
void InstallPlatformServices();

} // namespace hovlo::platform
