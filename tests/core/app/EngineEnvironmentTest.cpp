// The environment the program gives itself before the engine starts.
#include "app/EngineEnvironment.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace hovlo {
namespace {

using Env = std::map<std::string, std::string>;
using Settings = std::vector<TEnvironmentSetting>;

Settings Plan(const Env& env, const std::string& accountHome, bool root,
              const std::set<std::string>& folders = {}) {
    return EngineEnvironment(
        [&env](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end())
                return std::nullopt;
            return it->second;
        },
        accountHome, root, [&folders](const std::string& path) { return folders.count(path) > 0; });
}

// The user's folders under a home, in the order they are pinned.
Settings FoldersOf(const std::string& home) {
    return {{"XDG_CONFIG_HOME", home + "/.config"},
            {"XDG_DATA_HOME", home + "/.local/share"},
            {"XDG_CACHE_HOME", home + "/.cache"},
            {"XAUTHORITY", home + "/.Xauthority"},
            {"ICEAUTHORITY", home + "/.ICEauthority"},
            {"XCURSOR_PATH",
             home + "/.local/share/icons:" + home + "/.icons:/usr/share/icons:/usr/share/pixmaps"}};
}

// The settings every case ends with.
Settings Tail(const std::string& home = "/", const std::string& flags = "--log-level=3") {
    return {{"HOME", home},
            {"MESA_SHADER_CACHE_DISABLE", "true"},
            {"QTWEBENGINE_CHROMIUM_FLAGS", flags}};
}

Settings Join(Settings head, const Settings& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(EngineEnvironment, PinsTheUsersFoldersBeforeHomeMoves) {
    const struct {
        const char* what;
        Env env;
        std::string accountHome;
        bool root;
        Settings expected;
    } cases[] = {
        {"a bare session",
         {{"HOME", "/home/max"}},
         "/home/konto",
         false,
         Join(FoldersOf("/home/max"), Tail())},
        {"a trailing slash",
         {{"HOME", "/home/max/"}},
         "/home/konto",
         false,
         Join(FoldersOf("/home/max"), Tail())},
        {"set values stay",
         {{"HOME", "/home/max"},
          {"XDG_CONFIG_HOME", "/cfg"},
          {"XDG_DATA_HOME", "/data"},
          {"XDG_CACHE_HOME", "/cache"},
          {"XAUTHORITY", "/run/user/1000/gdm/Xauthority"},
          {"ICEAUTHORITY", "/run/ice"},
          {"XCURSOR_PATH", "/icons"}},
         "/home/konto",
         false,
         Tail()},
        {"relative or empty values are invalid and replaced",
         {{"HOME", "/home/max"},
          {"XDG_CONFIG_HOME", "cfg"},
          {"XDG_DATA_HOME", ""},
          {"XDG_CACHE_HOME", "/c"},
          {"XAUTHORITY", ""},
          {"ICEAUTHORITY", "/i"}},
         "/home/konto",
         false,
         Join({{"XDG_CONFIG_HOME", "/home/max/.config"},
               {"XDG_DATA_HOME", "/home/max/.local/share"},
               {"XAUTHORITY", "/home/max/.Xauthority"},
               {"XCURSOR_PATH", "/home/max/.local/share/icons:/home/max/.icons:/usr/share/icons:"
                                "/usr/share/pixmaps"}},
              Tail())},
        {"no HOME: the account's folder",
         {},
         "/home/konto",
         false,
         Join(FoldersOf("/home/konto"), Tail())},
        {"no HOME and no account folder", {{"HOME", ""}}, "", false, Tail()},
        {"a relative HOME is no home", {{"HOME", "max"}}, "/home/konto", false, Tail()},
        {"already the stand-in", {{"HOME", "/"}}, "/home/konto", false, Tail()},
        {"root: a stand-in root cannot write to",
         {{"HOME", "/root"}},
         "/root",
         true,
         Join(FoldersOf("/root"), Tail("/dev/null"))},
        {"root whose home is /",
         {{"HOME", "/"}},
         "/",
         true,
         Join(FoldersOf(""), Tail("/dev/null"))},
        {"a developer's engine flags come last",
         {{"HOME", "/"}, {"QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=0 --enable-logging"}},
         "",
         false,
         Tail("/", "--log-level=3 --log-level=0 --enable-logging")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Plan(c.env, c.accountHome, c.root), c.expected);
    }
}

// A certificate database the user already has (a company's authorities for its proxy) is the
// one the engine must use; HOME stays, and nothing new is created because it exists.
TEST(EngineEnvironment, KeepsHomeWhereTheUserHasACertificateDatabase) {
    const Settings keep = {{"MESA_SHADER_CACHE_DISABLE", "true"},
                           {"QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3"}};
    const struct {
        const char* what;
        Env env;
        std::string accountHome;
        std::set<std::string> folders;
        Settings expected;
    } cases[] = {
        {"the user's database", {{"HOME", "/home/max/"}}, "/x", {"/home/max/.pki/nssdb"}, keep},
        {"only the account has one: HOME is what counts",
         {{"HOME", "/home/max"}},
         "/home/konto",
         {"/home/konto/.pki/nssdb"},
         Join(FoldersOf("/home/max"), Tail())},
        {"no HOME: the account's database, and HOME says so",
         {},
         "/home/konto",
         {"/home/konto/.pki/nssdb"},
         Join({{"HOME", "/home/konto"}}, keep)},
        {"a .pki without the database",
         {{"HOME", "/h"}},
         "",
         {"/h/.pki"},
         Join(FoldersOf("/h"), Tail())},
        {"the stand-in itself is never kept", {{"HOME", "/"}}, "", {"/.pki/nssdb"}, Tail()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Plan(c.env, c.accountHome, false, c.folders), c.expected);
    }
}

} // namespace
} // namespace hovlo
