// A product installation whose dialog configuration was written on Windows (backslashes,
// names in another case, Windows-1252, CR LF): the main window shows its fax template and
// fills the version of its program into it.
#include "qt/app/MainWindowFixture.h"

#include "platform/TWebBrowser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

using testing::RunScript;

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(WindowsConfiguration, ShowsItsTemplateAndFindsTheProgramVersion) {
    QTemporaryDir install;
    const QString root = install.path() + "/Haushaltsbuch/";
    ASSERT_TRUE(WriteFile(root + "Hovlo.cfg",
                          "[Setting]\r\nDialogname=Haushaltsbuch - Hovlo\r\nPID=1\r\n"
                          "Produkt=Haushaltsbuch f\xFCr Windows\r\n"
                          "FaxVorlage=Vorlagen\\Fax.html\r\nProgramm=Programm\\HAUSHALT.EXE\r\n"));
    ASSERT_TRUE(WriteFile(root + "vorlagen/FAX.HTML",
                          "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                          "<h1 id=\"kind\">Fax</h1><input id=\"version\"></body></html>"));
    QFile program(QStringLiteral(HOVLO_FIXTURES_DIR "/pe/version12.exe"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WriteFile(root + "Programm/Haushalt.exe", program.readAll()));

    TFormMain window({"hovlo", "-C", root + "Hovlo.cfg", "-V", "1.0", "-FAX"});
    window.BuildWindow();
    EXPECT_EQ(window.windowTitle(), "Haushaltsbuch - Hovlo");
    EXPECT_EQ(window.RunState().FVersion, "12.3.45.6789");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window.WebBrowser->ReadyState() == 4 &&
                   window.WebBrowser->LocationURL().endsWith("/vorlagen/FAX.HTML");
        },
        15000))
        << window.WebBrowser->LocationURL().toStdString();
    QWebEngineView* page = window.WebBrowser->View();
    EXPECT_EQ(RunScript(page, "document.getElementById('kind').textContent").toString(), "Fax");

    window.btnDatenEintragen->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return RunScript(page, "document.getElementById('version').value").toString() ==
                   "12.3.45.6789";
        },
        10000));
}

} // namespace
} // namespace hovlo
