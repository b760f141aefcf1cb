// Turns the pages of a PDF made by the engine into pictures, on a thread of its own, so that a
// long document does not freeze the window. Pages come out in order: through PageReady on the
// owner's thread (the preview keeps them), or into a page sink on the renderer's own thread
// (a printer takes each page as it is made, so only one is held at a time).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <atomic>
#include <functional>

class QThread;

namespace hovlo::platform {

// The number of pages of a PDF; 0 when it is none.
int PdfPageCount(const QByteArray& pdf);

class TPdfPageRenderer : public QObject {
    Q_OBJECT
public:
    // Takes a page on the renderer's thread; false ends the run.
    using TPageSink = std::function<bool(int index, int count, const QImage& page)>;

    // dpi: pixels per inch of the pictures. onWhite: pictures without transparency, the page's
    // background made white (what a printer needs). With a sink the pages go there instead of
    // PageReady.
    TPdfPageRenderer(QByteArray pdf, int dpi, bool onWhite, TPageSink sink = {},
                     QObject* parent = nullptr);
    // Stops the thread after the page it is working on and waits for it.
    ~TPdfPageRenderer() override;

    void Start();
    // Ends the thread after the page it is working on; nothing more comes.
    void Stop() { FStop = true; }
    // Returns when the thread has ended.
    void Wait();

signals:
    void PageReady(int index, int count, const QImage& page);
    // After the last page; false when the data is no readable PDF, has no page, or the sink
    // refused a page.
    void Finished(bool ok);

private:
    void Run();

    const QByteArray FPdf;
    const int FDpi;
    const bool FOnWhite;
    const TPageSink FSink;
    std::atomic<bool> FStop{false};
    QThread* FThread = nullptr;
};

} // namespace hovlo::platform
