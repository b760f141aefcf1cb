#include "app/RunState.h"
#include "core/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace hovlo {
namespace {

using test::TTempDir;

std::string PeFixture(const char* name) {
    std::ifstream in(std::string(HOVLO_FIXTURES_DIR "/pe/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReadSettingsTest : public ::testing::Test {
protected:
    // Writes the dialog configuration and points the run state at it, as the command line would.
    void Config(const std::string& text) {
        FState.FConfigFile = FDir.Write("prod/Dialog.cfg", text);
        FState.FConfigDir = FDir.Dir() + "prod/";
        FState.FExeDir = "/opt/Veskora/Hovlo/";
    }
    bool Read() { return ReadSettings(FState, &FCaption); }

    TTempDir FDir;
    TRunState FState;
    std::string FCaption = "unverändert";
};

TEST_F(ReadSettingsTest, MissingKeysGiveTheDefaults) {
    Config("[Setting]\nPID=1\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FCaption, "Veskora GmbH - Hovlo");
    EXPECT_EQ(FState.FUpdateCfg, FState.FConfigDir + "update.cfg");
    EXPECT_EQ(FState.FProductId, "73");
    // Templates default to the program's folder, not the configuration's.
    EXPECT_EQ(FState.FFaxTemplate, "/opt/Veskora/Hovlo/Fax.html");
    EXPECT_EQ(FState.FLetterTemplate, "/opt/Veskora/Hovlo/Brief.html");
    EXPECT_EQ(FState.FProductName, "");
}

TEST_F(ReadSettingsTest, ReadsEveryKey) {
    FDir.Write("upd/update.cfg", "[UpdateInfo]\nProdukt=Aus Update\n");
    Config("[Setting]\nUpdateCFG=" + FDir.Dir() + "upd/update.cfg\nDialogname=Mein Dialog\n"
           "PID=173\nFaxVorlage=Vorlagen/Fax.html\nBriefVorlage=/srv/Brief.html\n"
           "Produkt=Haushaltsbuch\nVersion=7.1\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FCaption, "Mein Dialog");
    EXPECT_EQ(FState.FUpdateCfg, FDir.Dir() + "upd/update.cfg");
    EXPECT_EQ(FState.FProductId, "301");
    EXPECT_EQ(FState.FFaxTemplate, FState.FConfigDir + "Vorlagen/Fax.html");
    EXPECT_EQ(FState.FLetterTemplate, "/srv/Brief.html");
    EXPECT_EQ(FState.FProductName, "Haushaltsbuch");
    EXPECT_EQ(FState.FVersion, "7.1");
}

TEST_F(ReadSettingsTest, UnusableConfigurations) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no section", "[Andere]\nPID=1\n"},
        {"section without keys", "[Setting]\n; nur ein Kommentar\n[Weiter]\nPID=1\n"},
        {"empty file", ""},
        {"binary file", std::string("\x00\x01\xff\xfe[Setting\x00]\x80\x81", 12)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Config(text);
        EXPECT_FALSE(Read());
        EXPECT_EQ(FCaption, "unverändert");
    }
}

TEST_F(ReadSettingsTest, MissingFileAndFolderAreUnusable) {
    FState.FConfigFile = FDir.Path("gibtsnicht.cfg");
    EXPECT_FALSE(Read());
    FState.FConfigFile = FDir.Dir();
    EXPECT_FALSE(Read());
}

TEST_F(ReadSettingsTest, EmptyValuesAreTakenAsEmpty) {
    FDir.Write("prod/update.cfg", "[UpdateInfo]\nProdukt=Aus Update\n");
    Config("[Setting]\nDialogname=\nPID=\nProdukt=\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FCaption, "");
    EXPECT_EQ(FState.FProductId, "");
    EXPECT_EQ(FState.FProductName, ""); // not the update configuration's product
}

TEST_F(ReadSettingsTest, EmptyTemplateValueMeansTheTemplateBesideTheProgram) {
    Config("[Setting]\nFaxVorlage=\nBriefVorlage=\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FState.FFaxTemplate, "/opt/Veskora/Hovlo/Fax.html");
    EXPECT_EQ(FState.FLetterTemplate, "/opt/Veskora/Hovlo/Brief.html");
}

TEST_F(ReadSettingsTest, ProductNameFallsBackToTheUpdateConfiguration) {
    FDir.Write("prod/update.cfg", "[updateinfo]\nprodukt=Steuer 2027\n");
    Config("[Setting]\nPID=5\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FState.FProductName, "Steuer 2027");
}

TEST_F(ReadSettingsTest, MissingUpdateConfigurationIsNoFailure) {
    Config("[Setting]\nUpdateCFG=/nirgends/update.cfg\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FState.FUpdateCfg, "/nirgends/update.cfg");
    EXPECT_EQ(FState.FProductName, "");
}

TEST_F(ReadSettingsTest, VersionKeepsTheCommandLineValueWhenTheConfigurationHasNone) {
    FState.FVersion = "3.3";
    FDir.Write("prod/update.cfg", "[UpdateInfo]\n1=Check\n[Check]\nVerCheck=fehlt.exe\n");
    Config("[Setting]\nProgramm=fehlt.exe\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FState.FVersion, "3.3");
}

TEST_F(ReadSettingsTest, ConfigurationVersionReplacesTheCommandLineValue) {
    FState.FVersion = "3.3";
    Config("[Setting]\nVersion=9.9.9\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FState.FVersion, "9.9.9");
}

// The first non-empty of: the program's file version, the Version key, the VerCheck file's
// version; files named as a configuration written on Windows names them.
TEST_F(ReadSettingsTest, VersionComesFromTheProgramThenTheKeyThenTheCheckFile) {
    FDir.Write("prod/BIN/Haushalt.exe", PeFixture("version12.exe"));
    FDir.Write("prod/Programm/Check.dll", PeFixture("version1.dll"));
    FDir.Write("prod/ohne.exe", PeFixture("noversion.exe"));
    const std::string check = "[UpdateInfo]\n1=Pruefung\n[Pruefung]\nVerCheck=";
    struct Case {
        const char* name;
        std::string setting; // lines of [Setting]
        std::string update;  // the update configuration beside it
        std::string expected;
    };
    const Case cases[] = {
        {"program over key and check file", "Programm=bin\\haushalt.EXE\nVersion=7.1\n",
         check + "Programm\\Check.dll\n", "12.3.45.6789"},
        {"program named the Linux way", "Programm=BIN/Haushalt.exe\n", "", "12.3.45.6789"},
        {"program without version: the key", "Programm=ohne.exe\nVersion=7.1\n",
         check + "Programm\\Check.dll\n", "7.1"},
        {"check file last", "Programm=ohne.exe\n", check + "programm\\CHECK.DLL\n",
         "1.65535.0.65534"},
        {"check file without version", "Programm=fehlt.exe\n", check + "ohne.exe\n", "3.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FState.FVersion = "3.3";
        FDir.Write("prod/update.cfg", c.update);
        Config("[Setting]\n" + c.setting);
        ASSERT_TRUE(Read());
        EXPECT_EQ(FState.FVersion, c.expected);
    }
}

TEST_F(ReadSettingsTest, TemplatesAndUpdateFileWrittenOnWindowsAreFound) {
    FDir.Write("prod/Vorlagen/Fax.html", "x");
    FDir.Write("prod/Update.cfg", "[UpdateInfo]\nProdukt=Aus Update.cfg\n");
    Config("[Setting]\nFaxVorlage=vorlagen\\fax.html\nBriefVorlage=Vorlagen\\Brief.html\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FState.FFaxTemplate, FState.FConfigDir + "Vorlagen/Fax.html");
    // A template that is not there stays as written.
    EXPECT_EQ(FState.FLetterTemplate, FState.FConfigDir + "Vorlagen\\Brief.html");
    // The default update file name matches the file without regard to case; the run state keeps
    // the name as the configuration gives it.
    EXPECT_EQ(FState.FProductName, "Aus Update.cfg");
    EXPECT_EQ(FState.FUpdateCfg, FState.FConfigDir + "update.cfg");

    // A relative update file with folders is taken from the current folder, as Windows does.
    FDir.Write("Daten/UPDATE.CFG", "[UpdateInfo]\nProdukt=Aus Daten\n");
    Config("[Setting]\nUpdateCFG=daten\\update.cfg\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(FDir.Dir());
    const bool read = Read();
    std::filesystem::current_path(previous);
    ASSERT_TRUE(read);
    EXPECT_EQ(FState.FProductName, "Aus Daten");
    EXPECT_EQ(FState.FUpdateCfg, "daten\\update.cfg");
}

TEST_F(ReadSettingsTest, OddFilesAreReadWithoutHarm) {
    // Windows-1252 with umlauts, CRLF line ends, blanks and quotes, a line of several megabytes.
    const std::string huge(3 * 1024 * 1024, 'x');
    Config("\xEF\xBB\xBF; UTF-8 with BOM\r\n[ setting ]\r\n  DIALOGNAME = \"Grüße\" \r\nX=" + huge +
           "\r\nPID = 2\r\n");
    ASSERT_TRUE(Read());
    EXPECT_EQ(FCaption, "Grüße");
    EXPECT_EQ(FState.FProductId, "0");

    Config("[Setting]\nDialogname=Stra\xDF" "e M\xFCnchen \x80\n"); // Windows-1252
    ASSERT_TRUE(Read());
    EXPECT_EQ(FCaption, "Straße München €");
}

TEST(ProductIdMapping, MapsTableIndexesAndPassesEverythingElse) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "73"},     {"2", "0"},     {"14", "73"},  {"52", "0"},     {"100", "209"},
        {"173", "301"},  {"174", "174"}, {"0", "0"},    {"-3", "-3"},    {"Wort", "Wort"},
        {"", ""},        {" 7", "103"},  {"7 ", "7 "},  {"+1", "73"},    {"99999999999", "99999999999"},
    };
    for (const auto& [pid, id] : cases)
        EXPECT_EQ(MapProductId(pid), id) << "PID " << pid;
}

TEST(ProductIdMapping, EveryPidGivesItsEntryOfTheTable) {
    // The table as the maker publishes it, ten PIDs to a row, starting with PID 1.
    const int expected[] = {
        73,  0,   95,  132, 102, 130, 103, 85,  136, 80,  // 1-10
        111, 113, 81,  73,  117, 203, 125, 121, 119, 78,  // 11-20
        112, 33,  118, 53,  76,  54,  73,  144, 151, 147, // 21-30
        149, 156, 143, 153, 135, 155, 182, 160, 152, 137, // 31-40
        162, 68,  163, 164, 119, 119, 119, 169, 146, 170, // 41-50
        174, 0,   178, 175, 176, 177, 172, 163, 169, 179, // 51-60
        180, 148, 56,  182, 181, 183, 184, 185, 187, 171, // 61-70
        134, 124, 0,   165, 0,   73,  0,   73,  190, 166, // 71-80
        73,  193, 194, 195, 196, 142, 198, 199, 200, 201, // 81-90
        202, 0,   206, 161, 0,   207, 205, 208, 210, 209, // 91-100
        173, 212, 213, 215, 82,  219, 220, 223, 218, 221, // 101-110
        222, 73,  225, 224, 226, 227, 229, 238, 231, 230, // 111-120
        234, 235, 242, 232, 240, 233, 236, 243, 241, 0,   // 121-130
        73,  247, 247, 245, 262, 252, 73,  237, 257, 251, // 131-140
        253, 73,  231, 244, 261, 256, 258, 272, 241, 259, // 141-150
        273, 274, 241, 284, 282, 282, 285, 286, 287, 288, // 151-160
        289, 290, 291, 292, 293, 294, 295, 296, 297, 298, // 161-170
        299, 300, 301,                                    // 171-173
    };
    static_assert(std::size(expected) == 173);
    for (int pid = 1; pid <= 173; ++pid)
        EXPECT_EQ(MapProductId(std::to_string(pid)), std::to_string(expected[pid - 1]))
            << "PID " << pid;
}

TEST(TemplatePathRule, FullPathsStayOthersJoinTheConfigurationFolder) {
    const std::string dir = "/home/k/prod/";
    EXPECT_EQ(ApplyTemplatePathRule("Vorlagen\\Fax.html", dir), dir + "Vorlagen\\Fax.html");
    EXPECT_EQ(ApplyTemplatePathRule("Vorlagen/Fax.html", dir), dir + "Vorlagen/Fax.html");
    EXPECT_EQ(ApplyTemplatePathRule("D:\\Daten\\Fax.html", dir), "D:\\Daten\\Fax.html");
    EXPECT_EQ(ApplyTemplatePathRule("\\\\server\\share\\Fax.html", dir),
              "\\\\server\\share\\Fax.html");
    EXPECT_EQ(ApplyTemplatePathRule("/srv/Fax.html", dir), "/srv/Fax.html");
}

} // namespace
} // namespace hovlo
