#include "support/WebStandIn.h"

#include "app/BuildInfo.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hovlo::testing {

namespace {

std::filesystem::path gScratch;
pid_t gServer = -1;
int gServerInput = -1; // the stand-in ends when this closes, also when the tests crash

[[noreturn]] void Fail(const std::string& text) {
    std::fprintf(stderr, "web stand-in: %s\n", text.c_str());
    std::exit(1);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << text;
    if (!out.flush())
        Fail("cannot write " + path.string());
}

void Stop() {
    if (gServerInput >= 0)
        close(gServerInput);
    if (gServer > 0)
        waitpid(gServer, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(gScratch, ignored);
}

// host[:port] of the build's support address ("https://" and a host, checked by the build).
std::string SupportHost() {
    return std::string(build::SupportBaseUrl).substr(std::string_view("https://").size());
}

// Starts the stand-in and returns its port, read from the first line it prints.
std::string StartServer(const std::filesystem::path& state) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        Fail("no pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    const std::string program = HOVLO_TEST_SUPPORT_DIR "/web-stand-in";
    const std::string host = SupportHost();
    const std::string root = HOVLO_FIXTURES_DIR "/web";
    const std::string stateText = state.string();
    // Made once for the build and reused while fresh: making them takes a second.
    const std::string certificates = HOVLO_BINARY_DIR "/test-web-certificates";
    const char* argv[] = {program.c_str(),   "--support-host", host.c_str(),         "--root",
                          root.c_str(),      "--certificates", certificates.c_str(), "--state",
                          stateText.c_str(), nullptr};
    const int spawned = posix_spawn(&gServer, program.c_str(), &actions, nullptr,
                                    const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (spawned != 0)
        Fail("cannot start " + program);
    gServerInput = input[1];
    std::string port;
    char c;
    ssize_t got;
    while ((got = read(output[0], &c, 1)) == 1 && c != '\n')
        port += c;
    close(output[0]);
    if (got != 1 || port.empty())
        Fail("it did not start (see above)");
    return port;
}

void RegisterDesktopBrowser(const std::filesystem::path& data) {
    WriteFile(data / "applications" / "hovlo-test-browser.desktop",
              "[Desktop Entry]\nType=Application\nName=Hovlo test browser\nExec=\"" +
                  std::string(HOVLO_TEST_SUPPORT_DIR "/record-browser") +
                  "\" %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n"
                  "NoDisplay=true\n");
    WriteFile(data / "applications" / "mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=hovlo-test-browser.desktop\n"
              "x-scheme-handler/https=hovlo-test-browser.desktop\n");
}

std::filesystem::path BrowserLog() {
    return gScratch / "browser.log";
}

} // namespace

void StartWebStandIn() {
    std::string scratch = (std::filesystem::temp_directory_path() / "hovlo-web-XXXXXX").string();
    if (!mkdtemp(scratch.data()))
        Fail("no scratch folder");
    gScratch = scratch;
    std::atexit(Stop);
    const std::filesystem::path state = gScratch / "state";
    std::filesystem::create_directory(state);
    const std::string proxy = "http://127.0.0.1:" + StartServer(state);

    setenv("https_proxy", proxy.c_str(), 1);
    setenv("http_proxy", proxy.c_str(), 1);
    for (const char* name : {"no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY", "HTTPS_PROXY"})
        unsetenv(name);
    // The engine reads its certificate store from $HOME/.pki/nssdb.
    setenv("HOME", (state / "home").c_str(), 1);
    RegisterDesktopBrowser(gScratch / "data");
    setenv("XDG_DATA_HOME", (gScratch / "data").c_str(), 1);
    setenv("HOVLO_TEST_BROWSER_LOG", BrowserLog().c_str(), 1);
    setenv("LANG", "C", 1);
    setenv("LC_ALL", "C", 1);
    unsetenv("LANGUAGE");
}

QString SupportPage(const QString& path) {
    return QString::fromUtf8(build::SupportBaseUrl) + path;
}

QString ForeignPage(const QString& path) {
    return QStringLiteral("https://foreign.example") + path;
}

QString BadCertificatePage(const QString& path) {
    return QStringLiteral("https://badcert.example") + path;
}

QStringList TakeDesktopBrowserAddresses() {
    QFile log(QString::fromStdString(BrowserLog().string()));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    log.close();
    log.remove();
    return lines;
}

} // namespace hovlo::testing
