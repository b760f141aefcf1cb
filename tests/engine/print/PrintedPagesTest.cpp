// Real documents printed through the real engine into PDF files, checked with poppler as a
// viewer sees them: the number and size of the pages, the ink of every page against the page
// setup's margins, and the filled values as text. Each document goes both ways a print goes:
// into a PDF file (the engine's own PDF) and as pictures, the way a printer gets it.
#include "app/PageHandler.h"
#include "app/PrintCommand.h"
#include "engine/browser/BrowserFixture.h"
#include "engine/print/PrintedPdf.h"

#include <QPrinter>
#include <gmock/gmock.h>

#include <ostream>

namespace hovlo::testing {
namespace {

// Ink may stray this far (millimetres) from where the layout puts it: antialiasing and the
// engine's rounding to its own units.
constexpr double kTolerance = 1.0;

struct TPrintCase {
    const char* Name;
    const char* Document; // in fixtures/print
    const char* Fragment; // jumped to in the displayed page before printing; empty for none
    bool Offline;         // printed as the print copy of the fax mode
    QPageLayout Layout;
    int Pages;
    bool FillsWidth;   // every page begins with a box across the printable width
    QStringList Texts; // found as text in the PDF file
};

void PrintTo(const TPrintCase& c, std::ostream* os) {
    *os << c.Name;
}

QPageLayout Layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, QMarginsF mm) {
    return QPageLayout(QPageSize(size), orientation, mm, QPageLayout::Millimeter);
}

const QStringList kFaxTexts = {
    QStringLiteral("Absender: Erika Mustermann"), QStringLiteral("Kundennummer: 4711"),
    QStringLiteral("Betreff: Update"), QStringLiteral("Der Druck <b>klappt</b> nicht")};

std::vector<TPrintCase> Cases() {
    return {
        {"OnePageFax", "Fax.html", "", true,
         Layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)), 1, false,
         kFaxTexts},
        // 257 mm of height take 14 boxes of 18 mm: 14, 6 and the last box on its own page.
        {"ThreePageOnlinePage",
         "Online.html",
         "",
         false,
         Layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(20, 15, 12, 25)),
         3,
         true,
         {QStringLiteral("Frage 20"), QStringLiteral("Kundennummer 4711")}},
        {"FaxAtAFragment", "Fax.html", "seite2", true,
         Layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)), 1, false,
         kFaxTexts},
        // 122 mm of height take 6 boxes: 6, 6, 6, 2 and the last box.
        {"LandscapeA5",
         "Online.html",
         "",
         false,
         Layout(QPageSize::A5, QPageLayout::Landscape, QMarginsF(20, 12, 10, 14)),
         5,
         true,
         {QStringLiteral("Frage 1:"), QStringLiteral("Kundennummer 4711")}},
    };
}

class PrintedPagesTest : public BrowserFixture, public ::testing::WithParamInterface<TPrintCase> {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        print = MakeBrowser();
        command = std::make_unique<TPrintCommand>(browser.get(), print.get());
        const auto record = [this](platform::TPrintHandler&) { ++previews; };
        command->BrowserPrinter().SetPreviewHook(record);
        command->PrintPrinter().SetPreviewHook(record);
        command->OnCopyMade = [this](bool complete) { copyComplete = complete; };
    }
    void TearDown() override {
        command.reset();
        print.reset();
        BrowserFixture::TearDown();
    }

    // Shows the case's document as the user has it before printing; returns the handler that
    // prints it.
    platform::TPrintHandler* Show(const TPrintCase& c) {
        const QString document = QStringLiteral(HOVLO_FIXTURES_DIR "/print/") + c.Document;
        if (!c.Offline) {
            EXPECT_TRUE(Load(*browser, document));
            return &command->BrowserPrinter();
        }
        // As after switching to the fax mode: both browsers show the template.
        EXPECT_TRUE(Load(*print, document));
        EXPECT_TRUE(Load(*browser, document));
        bool filled = false;
        FillForm(*browser,
                 {"Vorname=Erika", "Nachname=Mustermann", "Kundennummer=4711", "Betreff=Update"},
                 [&](int) { filled = true; });
        EXPECT_TRUE(WaitFor(filled));
        Eval("document.getElementById('Problem').value = 'Der Druck <b>klappt</b> nicht';");
        if (*c.Fragment)
            Eval(QStringLiteral("location.hash = '%1'; location.href").arg(c.Fragment));
        // Within the print command's own bound for the load, so that running into it fails.
        command->Print(pmFax);
        if (!QTest::qWaitFor([&] { return previews > 0; }, TPrintCommand::kLoadTimeoutMs / 2)) {
            ADD_FAILURE() << "no preview";
            return nullptr;
        }
        EXPECT_TRUE(copyComplete);
        return &command->PrintPrinter();
    }

    std::unique_ptr<platform::TWebBrowser> print;
    std::unique_ptr<TPrintCommand> command;
    int previews = 0;
    bool copyComplete = false;
};

// Page count, paper and the ink of every page against the margins.
void ExpectPages(const QString& pdf, const TPrintCase& c) {
    SCOPED_TRACE(pdf.toStdString());
    const QList<QSizeF> sizes = PageSizesMm(pdf);
    ASSERT_EQ(sizes.size(), c.Pages);
    const QSizeF paper = c.Layout.fullRect(QPageLayout::Millimeter).size();
    for (const QSizeF& size : sizes) {
        EXPECT_NEAR(size.width(), paper.width(), kTolerance);
        EXPECT_NEAR(size.height(), paper.height(), kTolerance);
    }
    const QList<QRectF> ink = InkBoxesMm(pdf);
    ASSERT_EQ(ink.size(), c.Pages);
    const QMarginsF m = c.Layout.margins(QPageLayout::Millimeter);
    const QRectF printable(QPointF(m.left(), m.top()),
                           QPointF(paper.width() - m.right(), paper.height() - m.bottom()));
    for (int i = 0; i < ink.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QRectF& box = ink[i];
        ASSERT_FALSE(box.isNull()) << "no ink";
        EXPECT_GE(box.left(), printable.left() - kTolerance);
        EXPECT_GE(box.top(), printable.top() - kTolerance);
        EXPECT_LE(box.right(), printable.right() + kTolerance);
        EXPECT_LE(box.bottom(), printable.bottom() + kTolerance);
        if (c.FillsWidth) {
            EXPECT_NEAR(box.left(), printable.left(), kTolerance);
            EXPECT_NEAR(box.top(), printable.top(), kTolerance);
            EXPECT_NEAR(box.right(), printable.right(), kTolerance);
        }
    }
}

TEST_P(PrintedPagesTest, KeepsThePageSetupOnEveryPage) {
    const TPrintCase& c = GetParam();
    platform::TPrintHandler* handler = Show(c);
    ASSERT_NE(handler, nullptr);
    handler->SetPageLayout(c.Layout);
    const QString shown = Eval("document.documentElement.outerHTML").toString();
    QTemporaryDir dir;

    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(dir.filePath("datei.pdf"));
    file.setPageLayout(handler->PageLayout());
    ASSERT_TRUE(handler->PrintDocument(&file));
    ExpectPages(file.outputFileName(), c);
    const QString text = PdfText(file.outputFileName());
    for (const QString& expected : c.Texts)
        EXPECT_THAT(text.toStdString(), ::testing::HasSubstr(expected.toStdString()));

    QPrinter pictures(QPrinter::HighResolution);
    pictures.setResolution(150);
    pictures.setOutputFormat(QPrinter::PdfFormat);
    pictures.setOutputFileName(dir.filePath("bilder.pdf"));
    pictures.setPageLayout(handler->PageLayout());
    ASSERT_TRUE(handler->PrintAsPictures(&pictures));
    ExpectPages(pictures.outputFileName(), c);

    // Printing leaves the displayed page as it was.
    EXPECT_EQ(Eval("document.documentElement.outerHTML").toString(), shown);
    if (qEnvironmentVariableIsSet("HOVLO_KEEP_PDF"))
        for (const char* name : {"datei.pdf", "bilder.pdf"})
            QFile::copy(dir.filePath(name),
                        qEnvironmentVariable("HOVLO_KEEP_PDF") + "/" + c.Name + "-" + name);
}

INSTANTIATE_TEST_SUITE_P(Documents, PrintedPagesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace hovlo::testing
