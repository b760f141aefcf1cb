// The real print preview of a three-page document: it opens before the engine has laid the
// pages out, with a busy cursor, shows every page once they are there, and its print command
// writes the engine's PDF into the file chosen in it. A document longer than printing takes is
// refused with a message.
#include "engine/browser/BrowserFixture.h"
#include "engine/print/PrintedPdf.h"
#include "platform/TPrintHandler.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <gmock/gmock.h>

namespace hovlo::testing {
namespace {

using PrintPreviewTest = BrowserFixture;

TEST_F(PrintPreviewTest, OpensAtOnceThenShowsEveryPageAndPrintsToAFile) {
    ASSERT_TRUE(Load(*browser, QStringLiteral(HOVLO_FIXTURES_DIR "/print/Online.html")));
    platform::TPrintHandler handler(browser.get());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("vorschau.pdf");

    bool seen = false, openedEmpty = false, busyWhenOpened = false, busyAtTheEnd = true;
    int pagesShown = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!preview)
            return;
        if (!seen) {
            seen = true;
            openedEmpty = preview->pageCount() == 0;
            busyWhenOpened = QGuiApplication::overrideCursor() &&
                             QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
        }
        if (preview->pageCount() < 3 || QGuiApplication::overrideCursor())
            return;
        watch.stop();
        pagesShown = preview->pageCount();
        busyAtTheEnd = false;
        // The preview's own print command, to a file as "print to file" chooses it.
        dialog->printer()->setOutputFileName(pdf);
        preview->print();
        dialog->reject();
    });
    watch.start();
    // Ends a preview that never gets its pages instead of hanging the test.
    QTimer::singleShot(120000, [] {
        if (auto* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    handler.PrintPreview();

    EXPECT_TRUE(seen);
    EXPECT_TRUE(openedEmpty);
    EXPECT_TRUE(busyWhenOpened);
    EXPECT_EQ(pagesShown, 3);
    EXPECT_FALSE(busyAtTheEnd);
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_EQ(PageSizesMm(pdf).size(), 3);
    EXPECT_THAT(PdfText(pdf).toStdString(), ::testing::HasSubstr("Kundennummer 4711"));
}

TEST_F(PrintPreviewTest, RefusesADocumentLongerThanItPrints) {
    const int pages = platform::TPrintHandler::kMaxPages + 1;
    QString html = QStringLiteral("<html><body>");
    for (int i = 1; i <= pages; ++i)
        html += QStringLiteral("<p style=\"break-after: page\">Seite %1</p>").arg(i);
    ASSERT_TRUE(LoadHtml(html + QStringLiteral("</body></html>")));
    platform::TPrintHandler handler(browser.get());
    QStringList messages;
    handler.OnFailure = [&](const QString& text) { messages << text; };

    QTemporaryDir dir;
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(dir.filePath("lang.pdf"));
    EXPECT_FALSE(handler.PrintDocument(&file));
    EXPECT_FALSE(QFile::exists(file.outputFileName()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0].toStdString(),
                ::testing::HasSubstr(std::to_string(pages) + " Druckseiten"));

    // The preview shows the one page saying so, and no busy cursor stays behind.
    int shown = -1;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!preview || preview->pageCount() == 0 || QGuiApplication::overrideCursor())
            return;
        watch.stop();
        shown = preview->pageCount();
        dialog->reject();
    });
    watch.start();
    QTimer::singleShot(120000, [] {
        if (auto* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    handler.PrintPreview();
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace hovlo::testing
