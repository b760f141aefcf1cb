// Printing and page setup for one browser. The engine lays the document out as a PDF with the
// page layout chosen for the run, so the margins hold on every page. The print preview opens at
// once and shows that PDF's pages as pictures, made off the user-interface thread; a PDF file
// gets the engine's PDF itself, so its text stays text; a printer gets the pages as pictures at
// its own resolution, one page at a time. This is the one place of the program that waits: for
// the engine and the pictures while printing, taking no user input meanwhile.
#pragma once

#include "platform/TPageSetupDialog.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPageRanges>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QWidget;

namespace hovlo::platform {

class TPdfPageRenderer;
class TWebBrowser;

class TPrintHandler : public QObject {
    Q_OBJECT
public:
    // Resolution of the preview's pictures: sharp up to one and a half times the paper's size
    // on a common screen, and 9 MB for an A4 page.
    static constexpr int kResolution = 150;
    // Pictures for a printer follow its resolution within these bounds.
    static constexpr int kMinPrintResolution = 150;
    static constexpr int kMaxPrintResolution = 600;
    // More pages than this are not printed: no support page is that long, but a page the engine
    // lays out wrongly can come out as thousands, and their pictures would fill the memory.
    static constexpr int kMaxPages = 100;
    // Longest wait for the engine's PDF while printing; a hung engine must not hang the program.
    static constexpr int kPdfTimeoutMs = 120000;

    explicit TPrintHandler(TWebBrowser* browser, QObject* parent = nullptr);
    ~TPrintHandler() override;

    // Shows the print preview of the view's document and returns when it is closed; printing
    // from it goes to the printer chosen there. A call while a preview is open does nothing.
    void PrintPreview();
    // Lets the user choose printer, paper, orientation and margins; kept for the run and used
    // by every preview and print of this browser. Works without any printer installed.
    void PageSetup();

    // Prints the document with the printer's page layout and page ranges and returns when done:
    // a PDF file gets the engine's PDF, a printer PrintAsPictures. False on failure (also for
    // more than kMaxPages pages); OnFailure is told, and a printer gets a page saying so.
    bool PrintDocument(QPrinter* printer);
    // The pages as pictures at the printer's resolution, one page at a time.
    bool PrintAsPictures(QPrinter* printer);

    QPageLayout PageLayout() const { return FPageLayout; }
    void SetPageLayout(const QPageLayout& layout);
    // The printer chosen in page setup; empty for the default printer.
    QString PrinterName() const { return FPrinterName; }
    bool InPreview() const { return FInPreview; }

    // Replaces the preview dialog (tests record instead of showing one).
    using TPreviewHook = std::function<void(TPrintHandler&)>;
    void SetPreviewHook(TPreviewHook hook) { FPreviewHook = std::move(hook); }
    // Where page setup finds the printers; InstalledPrinters unless replaced (tests).
    void SetPrinterSource(std::function<QList<TPrinterChoice>()> source) {
        FPrinterSource = std::move(source);
    }
    // Told of a print that could not be made, in one German sentence.
    std::function<void(const QString& text)> OnFailure;

private:
    struct TPdfRequest;

    // Asks the engine for the PDF; the engine makes one at a time, so requests queue.
    void RequestPdf(const QPageLayout& layout, const QPageRanges& ranges,
                    std::function<void(const QByteArray&)> done);
    void NextPdfRequest();
    // The PDF for the layout, waited for (the preview's when it fits); empty on failure.
    QByteArray WaitForPdf(const QPageLayout& layout, const QPageRanges& ranges);
    bool WriteFile(const QString& fileName, const QByteArray& pdf);
    bool PaintPictures(QPrinter* printer, const QByteArray& pdf);
    void PaintFailure(QPrinter* printer, const QString& text);

    void PaintPreview(QPrinter* printer);
    void PreparePreviewPages(const QPageLayout& layout, int dpi);
    void PreviewPageReady(int index, int count, const QImage& page);
    void PreviewPagesEnded(int generation, bool ok);
    void UpdatePreview();
    void SetBusy(bool busy);
    QWidget* DialogParent() const;

    QPointer<TWebBrowser> FBrowser;
    QPageLayout FPageLayout;
    QString FPrinterName;
    bool FInPreview = false;
    bool FPrinting = false; // the preview's print command is running
    TPreviewHook FPreviewHook;
    std::function<QList<TPrinterChoice>()> FPrinterSource;

    QList<std::shared_ptr<TPdfRequest>> FPdfQueue;
    bool FPdfRunning = false;

    // The open preview and its pages, for one layout at one resolution.
    QPointer<QPrintPreviewWidget> FPreviewWidget;
    QPageLayout FShownLayout;
    int FShownDpi = 0;
    int FShownGeneration = 0;
    QByteArray FShownPdf;
    QList<QPixmap> FShownPages;
    QString FShownProblem; // why there are no pages to show
    std::unique_ptr<TPdfPageRenderer> FShownRenderer;
    bool FBusy = false;
};

} // namespace hovlo::platform
