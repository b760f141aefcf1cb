#include "platform/TPrintHandler.h"

#include "platform/PdfPageRenderer.h"
#include "platform/TWebBrowser.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTimer>
#include <QWebEnginePage>

#include <algorithm>

namespace hovlo::platform {

namespace {

const QString kPrintFailed = QStringLiteral("Die Seite konnte nicht gedruckt werden.");

QPageLayout DefaultLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// The layout as the engine takes it: paper, orientation and the margins it keeps on every
// page, whatever minimum a printer's layout carries.
QPageLayout EngineLayout(const QPageLayout& layout) {
    return QPageLayout(layout.pageSize(), layout.orientation(),
                       layout.margins(QPageLayout::Millimeter), QPageLayout::Millimeter,
                       QMarginsF());
}

// Pictures for a printer at its own resolution, within bounds: below the lower one text gets
// ragged, above the upper one a page takes hundreds of megabytes.
int PictureResolution(const QPrinter& printer) {
    int dpi = printer.resolution();
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
        if (!info.isNull())
            dpi = QPrinter(info, QPrinter::HighResolution).resolution();
    }
    return std::clamp(dpi, TPrintHandler::kMinPrintResolution, TPrintHandler::kMaxPrintResolution);
}

// Why the engine's PDF cannot be printed, or nothing.
QString Unprintable(const QByteArray& pdf) {
    const int pages = pdf.isEmpty() ? 0 : PdfPageCount(pdf);
    if (pages <= 0)
        return kPrintFailed;
    if (pages > TPrintHandler::kMaxPages)
        return QStringLiteral("Die Seite ergäbe %1 Druckseiten und ist damit zu lang zum Drucken "
                              "(höchstens %2 Seiten).")
            .arg(pages)
            .arg(TPrintHandler::kMaxPages);
    return {};
}

// The whole paper in the printer's coordinates; printing draws full pages from the corner.
QRectF PaperRect(QPrinter& printer) {
    printer.setFullPage(true);
    return QRectF(QPointF(), printer.pageLayout().fullRectPixels(printer.resolution()).size());
}

} // namespace

struct TPrintHandler::TPdfRequest {
    QPageLayout Layout;
    QPageRanges Ranges;
    std::function<void(const QByteArray&)> Done;
};

TPrintHandler::TPrintHandler(TWebBrowser* browser, QObject* parent)
    : QObject(parent), FBrowser(browser), FPageLayout(DefaultLayout()) {}

TPrintHandler::~TPrintHandler() {
    SetBusy(false);
}

void TPrintHandler::SetPageLayout(const QPageLayout& layout) {
    FPageLayout = EngineLayout(layout);
}

QWidget* TPrintHandler::DialogParent() const {
    return FBrowser ? FBrowser->window() : nullptr;
}

void TPrintHandler::SetBusy(bool busy) {
    if (busy == FBusy)
        return;
    FBusy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TPrintHandler::RequestPdf(const QPageLayout& layout, const QPageRanges& ranges,
                               std::function<void(const QByteArray&)> done) {
    FPdfQueue.append(std::make_shared<TPdfRequest>(TPdfRequest{layout, ranges, std::move(done)}));
    NextPdfRequest();
}

void TPrintHandler::NextPdfRequest() {
    if (FPdfRunning || FPdfQueue.isEmpty())
        return;
    if (!FBrowser) {
        // No engine left to answer.
        const auto queue = std::exchange(FPdfQueue, {});
        for (const auto& request : queue)
            request->Done(QByteArray());
        return;
    }
    const std::shared_ptr<TPdfRequest> request = FPdfQueue.takeFirst();
    FPdfRunning = true;
    QPointer<TPrintHandler> self(this);
    FBrowser->Page()->printToPdf(
        [self, request](const QByteArray& pdf) {
            if (!self)
                return;
            self->FPdfRunning = false;
            request->Done(pdf);
            if (self)
                self->NextPdfRequest();
        },
        EngineLayout(request->Layout), request->Ranges);
}

QByteArray TPrintHandler::WaitForPdf(const QPageLayout& layout, const QPageRanges& ranges) {
    // The preview's PDF serves a print of all its pages with the same layout.
    if (ranges.isEmpty() && !FShownPdf.isEmpty() && FShownLayout.isEquivalentTo(layout))
        return FShownPdf;
    struct TState {
        QByteArray Pdf;
        bool Done = false;
        QPointer<QEventLoop> Loop;
    };
    const auto state = std::make_shared<TState>();
    RequestPdf(layout, ranges, [state](const QByteArray& pdf) {
        state->Pdf = pdf;
        state->Done = true;
        if (state->Loop)
            state->Loop->quit();
    });
    if (!state->Done) {
        QEventLoop wait;
        state->Loop = &wait;
        QTimer::singleShot(kPdfTimeoutMs, &wait, &QEventLoop::quit);
        if (FBrowser)
            connect(FBrowser, &QObject::destroyed, &wait, &QEventLoop::quit);
        // Windows repaint meanwhile, but take no input.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return state->Pdf;
}

bool TPrintHandler::WriteFile(const QString& fileName, const QByteArray& pdf) {
    // Written aside and renamed at the end, so a failure leaves an existing file as it was.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit())
        return true;
    if (OnFailure)
        OnFailure(QStringLiteral("Die Datei „") + QDir::toNativeSeparators(fileName) +
                  QStringLiteral("“ konnte nicht geschrieben werden."));
    return false;
}

void TPrintHandler::PaintFailure(QPrinter* printer, const QString& text) {
    QPainter painter;
    if (painter.begin(printer)) {
        const QRectF paper = PaperRect(*printer);
        painter.drawText(paper.adjusted(paper.width() / 10, 0, -paper.width() / 10, 0),
                         Qt::AlignCenter | Qt::TextWordWrap, text);
        painter.end();
    }
}

bool TPrintHandler::PaintPictures(QPrinter* printer, const QByteArray& pdf) {
    const QRectF paper = PaperRect(*printer);
    // The pages go into the printer on the renderer's thread as they are made, one at a time;
    // compressing a picture at a printer's resolution takes long enough to stall the window.
    // This thread leaves the printer alone until the renderer has ended.
    QPainter painter;
    bool began = false;
    TPdfPageRenderer renderer(pdf, PictureResolution(*printer), true,
                              [&](int index, int count, const QImage& page) {
                                  began = began || painter.begin(printer);
                                  if (!began || (index > 0 && !printer->newPage()))
                                      return false;
                                  painter.drawImage(paper, page);
                                  return index + 1 < count || painter.end();
                              });
    bool ok = false;
    QEventLoop wait;
    connect(&renderer, &TPdfPageRenderer::Finished, &wait, [&](bool finished) {
        ok = finished;
        wait.quit();
    });
    renderer.Start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    renderer.Wait();
    if (painter.isActive())
        painter.end(); // a run that ended early keeps what it printed
    else if (!began)
        PaintFailure(printer, kPrintFailed);
    return ok;
}

bool TPrintHandler::PrintAsPictures(QPrinter* printer) {
    if (!FBrowser || !printer)
        return false;
    const QByteArray pdf = WaitForPdf(printer->pageLayout(), printer->pageRanges());
    QString problem = Unprintable(pdf);
    if (problem.isEmpty() && !PaintPictures(printer, pdf))
        problem = kPrintFailed;
    else if (!problem.isEmpty())
        PaintFailure(printer, problem);
    if (!problem.isEmpty() && OnFailure)
        OnFailure(problem);
    return problem.isEmpty();
}

bool TPrintHandler::PrintDocument(QPrinter* printer) {
    if (!FBrowser || !printer)
        return false;
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return PrintAsPictures(printer);
    const QByteArray pdf = WaitForPdf(printer->pageLayout(), printer->pageRanges());
    if (const QString problem = Unprintable(pdf); !problem.isEmpty()) {
        if (OnFailure)
            OnFailure(problem);
        return false;
    }
    return WriteFile(printer->outputFileName(), pdf);
}

void TPrintHandler::PreparePreviewPages(const QPageLayout& layout, int dpi) {
    const int generation = ++FShownGeneration;
    FShownLayout = layout;
    FShownDpi = dpi;
    FShownPdf.clear();
    FShownPages.clear();
    FShownProblem.clear();
    if (FShownRenderer) {
        // Its thread ends after the page at hand; signals still queued are ignored by generation.
        FShownRenderer->Stop();
        FShownRenderer.release()->deleteLater();
    }
    SetBusy(true);
    RequestPdf(layout, {}, [this, generation, dpi](const QByteArray& pdf) {
        if (generation != FShownGeneration)
            return;
        FShownProblem = Unprintable(pdf);
        if (!FShownProblem.isEmpty()) {
            PreviewPagesEnded(generation, false);
            return;
        }
        FShownPdf = pdf;
        FShownRenderer = std::make_unique<TPdfPageRenderer>(pdf, dpi, true);
        connect(FShownRenderer.get(), &TPdfPageRenderer::PageReady, this,
                [this, generation](int index, int count, const QImage& page) {
                    if (generation == FShownGeneration)
                        PreviewPageReady(index, count, page);
                });
        connect(FShownRenderer.get(), &TPdfPageRenderer::Finished, this,
                [this, generation](bool ok) { PreviewPagesEnded(generation, ok); });
        FShownRenderer->Start();
    });
}

void TPrintHandler::PreviewPageReady(int index, int count, const QImage& page) {
    FShownPages.append(QPixmap::fromImage(page));
    // The first page at once; the rest together when all are there.
    if (index == 0 && count > 1)
        UpdatePreview();
}

void TPrintHandler::PreviewPagesEnded(int generation, bool ok) {
    if (generation != FShownGeneration)
        return;
    if (!ok && FShownPages.isEmpty() && FShownProblem.isEmpty())
        FShownProblem = kPrintFailed;
    SetBusy(false);
    UpdatePreview();
}

void TPrintHandler::UpdatePreview() {
    // While the preview's print command runs, its printer is busy; the dialog closes after it.
    if (FPreviewWidget && !FPrinting)
        FPreviewWidget->updatePreview();
}

void TPrintHandler::PaintPreview(QPrinter* printer) {
    // The preview's print command asks through the same signal, with the printer's own engine.
    if (!printer->paintEngine() || printer->paintEngine()->type() != QPaintEngine::Picture) {
        FPrinting = true;
        PrintDocument(printer);
        FPrinting = false;
        return;
    }
    const QPageLayout layout = printer->pageLayout();
    if (!FShownLayout.isEquivalentTo(layout) || FShownDpi != printer->resolution())
        PreparePreviewPages(layout, printer->resolution());
    if (!FShownProblem.isEmpty()) {
        PaintFailure(printer, FShownProblem);
        return;
    }
    // While the engine lays the pages out the preview stays empty; it is updated as they come.
    if (FShownPages.isEmpty())
        return;
    const QRectF paper = PaperRect(*printer);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // Kept in the preview's recording: the pages are scaled smoothly at every zoom.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < FShownPages.size(); ++i) {
        if (i > 0)
            printer->newPage();
        painter.drawPixmap(paper, FShownPages[i], QRectF(FShownPages[i].rect()));
    }
    painter.end();
}

void TPrintHandler::PrintPreview() {
    if (FInPreview || !FBrowser)
        return;
    FInPreview = true;
    if (FPreviewHook) {
        FPreviewHook(*this);
    } else {
        QPrinterInfo chosen = QPrinterInfo::printerInfo(FPrinterName);
        if (chosen.isNull())
            chosen = QPrinterInfo::defaultPrinter();
        QPrinter printer(chosen, QPrinter::HighResolution);
        printer.setResolution(kResolution);
        printer.setPageLayout(FPageLayout);
        printer.setFullPage(true);
        printer.setDocName(FBrowser->Page()->title());
        QPrintPreviewDialog preview(&printer, DialogParent());
        preview.setObjectName(QStringLiteral("dlgDruckvorschau"));
        preview.setWindowTitle(QStringLiteral("Druckvorschau"));
        preview.resize(900, 700);
        FPreviewWidget = preview.findChild<QPrintPreviewWidget*>();
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TPrintHandler::PaintPreview);
        // The engine lays the pages out while the preview opens; they show as they come.
        PreparePreviewPages(printer.pageLayout(), printer.resolution());
        preview.exec();
        FPreviewWidget = nullptr;
        ++FShownGeneration;
        FShownRenderer.reset();
        FShownPages.clear();
        FShownPdf.clear();
        FShownDpi = 0;
        SetBusy(false);
    }
    FInPreview = false;
}

void TPrintHandler::PageSetup() {
    TPageSetupDialog dialog(FPrinterSource ? FPrinterSource() : InstalledPrinters(), FPrinterName,
                            FPageLayout, DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    FPageLayout = EngineLayout(dialog.Layout());
    FPrinterName = dialog.PrinterName();
}

} // namespace hovlo::platform
