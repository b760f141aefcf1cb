#include "platform/PdfPageRenderer.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QThread>

#include <algorithm>

namespace hovlo::platform {

namespace {

// The engine leaves the paper outside the printed area transparent; a printer needs white there,
// and opaque pictures print without a soft mask. Premultiplied, a pixel over white is the pixel
// plus what its alpha leaves uncovered, in every channel.
void FlattenOnWhite(QImage& image) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] += (255u - qAlpha(line[x])) * 0x01010101u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

} // namespace

int PdfPageCount(const QByteArray& pdf) {
    QByteArray data = pdf;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready ? std::max(0, document.pageCount()) : 0;
}

TPdfPageRenderer::TPdfPageRenderer(QByteArray pdf, int dpi, bool onWhite, TPageSink sink,
                                   QObject* parent)
    : QObject(parent), FPdf(std::move(pdf)), FDpi(dpi), FOnWhite(onWhite), FSink(std::move(sink)) {}

TPdfPageRenderer::~TPdfPageRenderer() {
    FStop = true;
    Wait();
    delete FThread;
}

void TPdfPageRenderer::Start() {
    if (FThread)
        return;
    FThread = QThread::create([this] { Run(); });
    FThread->start();
}

void TPdfPageRenderer::Wait() {
    if (FThread)
        FThread->wait();
}

void TPdfPageRenderer::Run() {
    // The signals are queued to the owner's thread: this object lives there.
    QByteArray data = FPdf;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    const int count = document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0;
    if (count <= 0) {
        emit Finished(false);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (FStop)
            return;
        const QSize pixels = (document.pagePointSize(i) * FDpi / 72.0).toSize();
        QImage page = document.render(i, pixels);
        if (page.isNull()) {
            emit Finished(false);
            return;
        }
        if (FOnWhite)
            FlattenOnWhite(page);
        if (!FSink) {
            emit PageReady(i, count, page);
        } else if (!FSink(i, count, page)) {
            emit Finished(false);
            return;
        }
    }
    emit Finished(true);
}

} // namespace hovlo::platform
