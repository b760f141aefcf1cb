#include "app/WindowsPath.h"
#include "core/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hovlo {
namespace {

using test::TTempDir;

TEST(WindowsPath, ReadsBackslashesAsFoldersAndMatchesNamesWithoutCase) {
    TTempDir dir;
    for (const char* file :
         {"Vorlagen/Fax.html", "BIN/Haushalt.exe", "Ärger/Übersicht.html", "Back\\slash.html",
          "Back/slash.html", "twice/a.txt", "twice/A.TXT", "Fax.html"})
        dir.Write(file, "x");
    const std::string root = dir.Dir();
    struct Case {
        const char* name;
        std::string expected; // relative to the folder
    };
    const Case cases[] = {
        {"Vorlagen\\Fax.html", "Vorlagen/Fax.html"},
        {"vorlagen\\fax.HTML", "Vorlagen/Fax.html"},
        {"bin\\haushalt.exe", "BIN/Haushalt.exe"},
        {"ärger\\übersicht.HTML", "Ärger/Übersicht.html"},
        {"FAX.HTML", "Fax.html"},
        {"\\Vorlagen\\\\.\\Fax.html", "Vorlagen/Fax.html"},
        {"Vorlagen\\..\\fax.html", "Vorlagen/../Fax.html"},
        // Several entries match: the first in byte order, always the same one.
        {"twice\\a.TXT", "twice/A.TXT"},
        // A file of the literal name wins over the folder reading.
        {"Back\\slash.html", "Back\\slash.html"},
        {"Vorlagen/Fax.html", "Vorlagen/Fax.html"},
        // Leads nowhere, a drive letter, nothing at all: as written.
        {"Vorlagen\\Fehlt.html", "Vorlagen\\Fehlt.html"},
        {"Fehlt\\Fax.html", "Fehlt\\Fax.html"},
        {"C:\\Vorlagen\\Fax.html", "C:\\Vorlagen\\Fax.html"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveWindowsPath(root, c.name), root + c.expected) << c.name;

    // Without a folder the name is taken from the current folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(root);
    EXPECT_EQ(ResolveWindowsPath("", "vorlagen\\FAX.html"), "Vorlagen/Fax.html");
    EXPECT_EQ(ResolveWindowsPath("", "Fehlt\\Fax.html"), "Fehlt\\Fax.html");
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace hovlo
