// Printing a long page (20 A4 pages) through the real engine, offscreen: the print preview from
// the command to its first page and to its last, printing into a PDF file, and printing as a
// printer gets it (pictures at 300 dpi, into a PDF file here). Besides the times it reports the
// longest stall of the user-interface thread (the longest gap between the ticks of a 10 ms timer
// while the operation ran), the program's resident memory with the whole preview shown, and the
// highest resident memory seen while printing.
#include "BenchMain.h"
#include "platform/Application.h"
#include "platform/TPrintHandler.h"
#include "platform/TWebBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kPages = 20;

// A support answer as long as kPages pages on A4 with 15 mm margins: headings, paragraphs and
// a table on every page.
QString LongPage() {
    QString html = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><title>Lange Seite</title>"
        "<style>body { font-family: sans-serif; font-size: 11pt; } td { border: 1px solid #888; }"
        " section { break-after: page; }</style></head><body>");
    for (int page = 1; page <= kPages; ++page) {
        html += QStringLiteral("<section><h2>Abschnitt %1</h2>").arg(page);
        for (int p = 0; p < 6; ++p)
            html += QStringLiteral("<p>Absatz %1 im Abschnitt %2: Bitte prüfen Sie die Angaben "
                                   "zu Ihrem Programm, der Version und dem Betriebssystem, bevor "
                                   "Sie das Formular an den Support senden.</p>")
                        .arg(p + 1)
                        .arg(page);
        html += QStringLiteral("<table>");
        for (int row = 0; row < 8; ++row)
            html += QStringLiteral("<tr><td>Zeile %1</td><td>Wert %2</td></tr>").arg(row).arg(page);
        html += QStringLiteral("</table></section>");
    }
    return html + QStringLiteral("</body></html>");
}

void WaitUntil(const bool& flag) {
    while (!flag)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

double ResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The longest gap between ticks of a 10 ms timer, and the highest resident memory seen at them,
// from construction on.
class StallMeter {
public:
    StallMeter() {
        FClock.start();
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            const qint64 now = FClock.elapsed();
            FLongest = std::max(FLongest, now - FLast);
            FLast = now;
            FPeak = std::max(FPeak, ResidentMegabytes());
        });
        FTimer.start();
    }
    qint64 Longest() const { return FLongest; }
    double Peak() const { return FPeak; }

private:
    QElapsedTimer FClock;
    QTimer FTimer;
    qint64 FLast = 0;
    qint64 FLongest = 0;
    double FPeak = 0;
};

struct LoadedBrowser {
    LoadedBrowser() {
        browser.resize(1024, 768);
        bool loaded = false;
        QObject::connect(&browser, &hovlo::platform::TWebBrowser::OnDocumentComplete,
                         [&] { loaded = true; });
        browser.View()->setHtml(LongPage(), QUrl(QStringLiteral("file:///bench/lang.html")));
        WaitUntil(loaded);
    }
    hovlo::platform::TWebBrowser browser;
};

void BM_PreviewLongPage(benchmark::State& state) {
    LoadedBrowser loaded;
    hovlo::platform::TPrintHandler handler(&loaded.browser);
    double firstPage = 0, allPages = 0, stall = 0, rssBefore = 0, rssShown = 0, peak = 0, pages = 0;
    for (auto _ : state) {
        rssBefore = ResidentMegabytes();
        QElapsedTimer clock;
        bool seenFirst = false;
        // Watches the open preview until it shows every page, then closes it.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* widget = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!widget)
                return;
            if (!seenFirst && widget->pageCount() > 0) {
                seenFirst = true;
                firstPage = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            }
            if (widget->pageCount() >= kPages) {
                allPages = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                pages = widget->pageCount();
                rssShown = ResidentMegabytes();
                watch.stop();
                dialog->reject();
            }
        });
        watch.start();
        StallMeter meter;
        clock.start();
        handler.PrintPreview();
        stall = static_cast<double>(meter.Longest());
        peak = meter.Peak();
    }
    state.counters["first_page_ms"] = firstPage;
    state.counters["all_pages_ms"] = allPages;
    state.counters["longest_stall_ms"] = stall;
    state.counters["pages"] = pages;
    state.counters["rss_before_mb"] = rssBefore;
    state.counters["rss_preview_mb"] = rssShown;
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_PreviewLongPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The print from the preview into a PDF file, as "print to file" does it (asPictures false), or
// as a printer gets it.
void PrintLongPage(benchmark::State& state, bool asPictures) {
    LoadedBrowser loaded;
    hovlo::platform::TPrintHandler handler(&loaded.browser);
    QTemporaryDir dir;
    double stall = 0, bytes = 0, peak = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(300);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("lang.pdf")));
        printer.setPageLayout(handler.PageLayout());
        StallMeter meter;
        if (!(asPictures ? handler.PrintAsPictures(&printer) : handler.PrintDocument(&printer)))
            state.SkipWithError("print failed");
        stall = static_cast<double>(meter.Longest());
        peak = meter.Peak();
        bytes = static_cast<double>(QFileInfo(printer.outputFileName()).size());
    }
    state.counters["longest_stall_ms"] = stall;
    state.counters["peak_rss_mb"] = peak;
    state.counters["file_kb"] = bytes / 1024.0;
}

void BM_PrintLongPageToPdfFile(benchmark::State& state) {
    PrintLongPage(state, false);
}
BENCHMARK(BM_PrintLongPageToPdfFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PrintLongPageAsPictures(benchmark::State& state) {
    PrintLongPage(state, true);
}
BENCHMARK(BM_PrintLongPageAsPictures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return hovlo::bench::RunBenchmarks(argc, argv);
}
