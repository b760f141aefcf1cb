// Turns the pages of a PDF made by the engine into pictures, on a thread of its own, so that a
// long document neither freezes the window nor has to be held as pictures all at once. Pages
// come out in order through PageReady on the owner's thread. Printing uses it for the preview
// (all pages kept) and for a printer (one page at a time: Taken() lets the next one be made).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSemaphore>

#include <atomic>

class QThread;

namespace hovlo::platform {

// The number of pages of a PDF; 0 when it is none.
int PdfPageCount(const QByteArray& pdf);

class TPdfPageRenderer : public QObject {
    Q_OBJECT
public:
    // dpi: pixels per inch of the pictures. onWhite: pictures without transparency, the page's
    // background made white (what a printer needs). ahead: how many pictures may wait to be
    // taken; 0 for no limit.
    TPdfPageRenderer(QByteArray pdf, int dpi, bool onWhite, int ahead, QObject* parent = nullptr);
    // Stops the thread after the page it is working on and waits for it.
    ~TPdfPageRenderer() override;

    void Start();
    // Ends the thread after the page it is working on; nothing more comes.
    void Stop() { FStop = true; }
    // The owner has taken a picture: with a limit, the next one may be made.
    void Taken();

signals:
    void PageReady(int index, int count, const QImage& page);
    // After the last page; false when the data is no readable PDF or has no page.
    void Finished(bool ok);

private:
    void Run();

    const QByteArray FPdf;
    const int FDpi;
    const bool FOnWhite;
    const bool FLimited;
    QSemaphore FRoom;
    std::atomic<bool> FStop{false};
    QThread* FThread = nullptr;
};

} // namespace hovlo::platform
