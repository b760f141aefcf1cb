// What a printed PDF file holds, read with poppler's tools as a user's viewer would see it: the
// size of every page, the bounding box of the ink on every page (from a grey rendering), and
// the text.
#pragma once

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

namespace hovlo::testing {

inline constexpr double kMmPerPoint = 25.4 / 72.0;

// Runs a poppler tool and returns its standard output; empty when it failed.
inline QString RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The size of every page in millimetres, in page order.
inline QList<QSizeF> PageSizesMm(const QString& pdf) {
    const QString info =
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("100000"), pdf});
    static const QRegularExpression line(
        QStringLiteral(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)"));
    QList<QSizeF> sizes;
    for (auto match = line.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPoint);
    }
    return sizes;
}

// The box around everything darker than light grey on every page, in millimetres from the
// paper's top left corner; a null box for an empty page.
inline QList<QRectF> InkBoxesMm(const QString& pdf) {
    constexpr int kDpi = 100;
    QTemporaryDir dir;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"),
                                              QString::number(kDpi), pdf, dir.filePath("p")});
    if (!render.waitForFinished(120000) || render.exitCode() != 0)
        return {};
    QList<QRectF> boxes;
    // pdftoppm pads the page numbers to one width, so the names sort in page order.
    for (const QString& name : QDir(dir.path()).entryList({"p-*.pgm"}, QDir::Files, QDir::Name)) {
        const QImage page = QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
        int left = page.width(), top = page.height(), right = -1, bottom = -1;
        for (int y = 0; y < page.height(); ++y) {
            const uchar* row = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                if (row[x] >= 160)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const double mm = 25.4 / kDpi;
        boxes.append(right < 0 ? QRectF()
                               : QRectF(QPointF(left * mm, top * mm),
                                        QPointF((right + 1) * mm, (bottom + 1) * mm)));
    }
    return boxes;
}

// The text of the document as a viewer extracts it, blanks and line breaks made single blanks.
inline QString PdfText(const QString& pdf) {
    return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

} // namespace hovlo::testing
