// The print command end to end in two real browsers: the fresh load of the print browser, the
// snapshot of the displayed form, the print copy, the preview (recorded instead of shown), and
// the message when the print browser's load does not end in time. PrintedPagesTest checks what
// the prints hold.
#include "app/PrintCommand.h"
#include "app/PageHandler.h"
#include "controls/VeskHTMLStaticText.h"
#include "dialogs/uMessageBox.h"
#include "engine/browser/BrowserFixture.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gmock/gmock.h>

namespace hovlo::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const QString kFax = QStringLiteral(HOVLO_FIXTURES_DIR "/print/Fax.html");

// A support server that answers the first request for its page and none after it: the print
// browser's fresh load of the page never ends.
class THangingServer : public QTcpServer {
public:
    THangingServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        });
    }
    QString Address() const {
        return QStringLiteral("http://127.0.0.1:%1/fax.html").arg(serverPort());
    }

private:
    void Answer(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        if (!request.startsWith("GET /fax.html ") || FAnswered)
            return; // held open, unanswered
        FAnswered = true;
        const QByteArray body = "<html><head><title>Fax</title></head><body><form>"
                                "<input id=\"Vorname\"></form></body></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                      "Connection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    bool FAnswered = false;
};

class PrintCommandTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        print = MakeBrowser();
        command = std::make_unique<TPrintCommand>(browser.get(), print.get());
        const auto record = [this](platform::TPrintHandler& handler) {
            previews.push_back(&handler);
        };
        command->BrowserPrinter().SetPreviewHook(record);
        command->PrintPrinter().SetPreviewHook(record);
        command->OnCopyMade = [this](bool complete) { copies.push_back(complete); };
    }
    void TearDown() override {
        command.reset();
        print.reset();
        BrowserFixture::TearDown();
    }

    void LoadFilledFax() {
        ASSERT_TRUE(Load(*browser, kFax));
        bool filled = false;
        FillForm(*browser,
                 {"Vorname=Erika", "Nachname=Mustermann", "Kundennummer=4711", "Betreff=Update"},
                 [&](int) { filled = true; });
        ASSERT_TRUE(WaitFor(filled));
        Eval("document.getElementById('Problem').value = 'Der Druck <b>klappt</b> nicht';");
    }

    // Runs the print command and waits for its preview.
    bool PrintAndWait(TPageMode mode) {
        const std::size_t before = previews.size();
        command->Print(mode);
        return QTest::qWaitFor([&] { return previews.size() > before; }, 20000);
    }

    QString PrintBody() { return Eval(*print, "document.body.innerHTML").toString(); }

    std::unique_ptr<platform::TWebBrowser> print;
    std::unique_ptr<TPrintCommand> command;
    std::vector<platform::TPrintHandler*> previews;
    std::vector<bool> copies;
};

TEST_F(PrintCommandTest, OfflinePrintPreviewsACopyWithValuesAsText) {
    LoadFilledFax();
    ASSERT_TRUE(PrintAndWait(pmFax));
    ASSERT_EQ(previews.back(), &command->PrintPrinter());
    EXPECT_EQ(copies, std::vector<bool>{true});
    const std::string copy = PrintBody().toStdString();
    EXPECT_THAT(copy, HasSubstr("Absender: Erika Mustermann</p>"));
    EXPECT_THAT(copy, HasSubstr("Kundennummer: 4711</p>"));
    EXPECT_THAT(copy, HasSubstr("Betreff: Update</p>"));
    EXPECT_THAT(copy, HasSubstr("Versand: eilig</p>"));
    EXPECT_THAT(copy, HasSubstr("Der Druck &lt;b&gt;klappt&lt;/b&gt; nicht"));
    EXPECT_THAT(copy, Not(HasSubstr("hovlotoolconfig")));
    EXPECT_THAT(copy, Not(HasSubstr("<input")));
    EXPECT_EQ(Eval(*print, "document.title").toString(), "Fax an den Support");
    // The displayed form is untouched.
    EXPECT_EQ(Eval("document.querySelectorAll('input').length").toInt(), 5);

    // A second print rebuilds the copy from a fresh load: a mark on the first copy's document
    // is gone, and the copy is the same.
    Eval(*print, "document.documentElement.setAttribute('data-first-copy', ''); true");
    ASSERT_TRUE(PrintAndWait(pmLetter));
    EXPECT_FALSE(Eval(*print, "document.documentElement.hasAttribute('data-first-copy')").toBool());
    EXPECT_EQ(PrintBody().toStdString(), copy);
}

TEST_F(PrintCommandTest, OnlinePrintPreviewsTheLivePageAndLeavesThePrintBrowserAlone) {
    LoadFilledFax();
    ASSERT_TRUE(Load(*print, QStringLiteral("about:blank")));
    ASSERT_TRUE(PrintAndWait(pmOnline));
    EXPECT_EQ(previews.back(), &command->BrowserPrinter());
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(print->LocationURL(), "about:blank");
}

TEST_F(PrintCommandTest, RefusesASecondPrintWhileTheCopyIsMade) {
    LoadFilledFax();
    command->Print(pmFax);
    EXPECT_TRUE(command->Waiting());
    command->Print(pmFax);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !previews.empty(); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_FALSE(command->Waiting());
}

TEST_F(PrintCommandTest, AFailedCopyStillOpensThePreview) {
    // The displayed document is no HTML document: there is nothing to take over.
    QTemporaryDir dir;
    QFile svg(dir.filePath("bild.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg"><text y="20">x</text></svg>)");
    svg.close();
    ASSERT_TRUE(Load(*browser, svg.fileName()));
    ASSERT_TRUE(PrintAndWait(pmFax));
    EXPECT_EQ(copies, std::vector<bool>{false});
    EXPECT_EQ(previews.back(), &command->PrintPrinter());
}

TEST_F(PrintCommandTest, TellsTheUserWhenThePageForThePrintDoesNotLoadInTime) {
    THangingServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    ASSERT_TRUE(Load(*browser, server.Address()));
    command->SetLoadTimeout(1000);

    QStringList messages;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<TdlgMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->findChild<TVeskHTMLStaticText*>(QStringLiteral("lblInfoText"))
                            ->HTMLText()
                            .Lines()
                            .join('\n');
            box->close();
        }
    });
    watch.start();
    command->Print(pmFax);
    ASSERT_TRUE(command->Waiting());
    command->Print(pmFax); // refused: the first one still waits
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty() && !command->Waiting(); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(messages, QStringList{TPrintCommand::kLoadTimeoutText});
    // No preview of a copy that was never made.
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(copies.empty());
}

} // namespace
} // namespace hovlo::testing
