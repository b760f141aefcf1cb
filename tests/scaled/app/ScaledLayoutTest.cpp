// The main window's header and the message box at scale factor 2, as a desktop with a scaled
// screen shows them: the layout keeps its numbers in device-independent pixels, the pictures
// come at twice their size, and the screenshots (grabs at device pixels) show each part where
// those numbers put it, with no text cut off.
#include "qt/app/MainWindowFixture.h"

#include "controls/KitLook.h"
#include "controls/VeskButton.h"
#include "controls/VeskHTMLStaticText.h"
#include "data/IniFile.h"
#include "dialogs/uMessageBox.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

constexpr int kScale = 2;

// The rectangle of the pixels that differ from the image's top left pixel (the background).
QRect Ink(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A widget's picture at device pixels, as the screen shows it.
QImage Shot(QWidget* widget) {
    const QPixmap shot = widget->grab();
    EXPECT_EQ(shot.devicePixelRatio(), kScale);
    return shot.toImage();
}

// The text of a label is whole: its ink stays off the label's right and bottom edges.
void ExpectUnclipped(QWidget* label) {
    SCOPED_TRACE(label->objectName().toStdString());
    const QImage shot = Shot(label);
    ASSERT_EQ(shot.size(), label->size() * kScale);
    const QRect ink = Ink(shot);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.right(), shot.width() - 1);
    EXPECT_LT(ink.bottom(), shot.height() - 1);
}

TEST(AtScaleTwo, TheScreenIsScaled) {
    ASSERT_EQ(qApp->devicePixelRatio(), kScale);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
}

TEST(AtScaleTwo, HeaderKeepsItsNumbersAndShowsSharpPictures) {
    SetProfileFolderResolver([] { return std::string(HOVLO_FIXTURES_DIR "/app"); });
    auto window = testing::OpenMainWindow({"-FAX"});
    SetProfileFolderResolver({});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    window->setWindowState(Qt::WindowNoState);
    window->resize(1016, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->centralWidget()->width() == 1016; }, 5000));

    // The design arithmetic at a client width of 1016, in device-independent pixels.
    EXPECT_EQ(window->pnlImage->geometry(), QRect(0, 0, 1016, 92));
    EXPECT_EQ(window->lblProgTitle->geometry(), QRect(4, 0, 530, 29));
    EXPECT_EQ(window->lblProgTitle->font().pixelSize(), 21);
    EXPECT_EQ(window->lblKundennummer->geometry(), QRect(4, 30, 527, 19));
    EXPECT_EQ(window->lblHeaderText->geometry(), QRect(4, 55, 819, 36));
    EXPECT_EQ(window->pnlButtons->geometry(), QRect(0, 92, 1016, 34));

    // The banner is the picture drawn for two device pixels per point.
    const QPixmap banner = window->imgLogoFax->pixmap();
    EXPECT_EQ(banner.devicePixelRatio(), kScale);
    EXPECT_EQ(banner.size(), QSize(1152, 105) * kScale);
    EXPECT_EQ(window->mDrucken->icon().availableSizes(), QList<QSize>({{16, 16}, {32, 32}}));

    const QImage header = Shot(window->pnlImage);
    EXPECT_EQ(header.size(), QSize(1016, 92) * kScale);
    ExpectUnclipped(window->lblProgTitle);
    ExpectUnclipped(window->lblKundennummer);
}

TEST(AtScaleTwo, MessageBoxKeepsItsNumbersAndShowsThemAtDevicePixels) {
    TdlgMessageBox box;
    box.Prepare(QStringLiteral("Kurzer Text"), mbiInformation, mbbOk);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    // The numbers of the short box with an icon and one button.
    EXPECT_EQ(box.size(), QSize(250, 110));
    auto* ok = box.findChild<TVeskButton*>(QStringLiteral("Button1"));
    EXPECT_EQ(ok->geometry(), QRect(75, 74, 100, 25));
    auto* icon = box.findChild<QLabel*>(QStringLiteral("imgDlgImage"));
    EXPECT_EQ(icon->geometry(), QRect(10, 10, 32, 32));
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32) * kScale);
    auto* text = box.findChild<TVeskHTMLStaticText*>(QStringLiteral("lblInfoText"));
    EXPECT_EQ(text->x(), 52);

    // The screenshot shows each part at twice those numbers.
    const QImage shot = Shot(&box);
    EXPECT_EQ(shot.size(), QSize(250, 110) * kScale);
    const QRect iconInk = Ink(shot.copy(0, 0, 52 * kScale, 52 * kScale));
    EXPECT_TRUE(QRect(QPoint(10, 10) * kScale, QSize(32, 32) * kScale).contains(iconInk))
        << iconInk.x() << "," << iconInk.y() << " " << iconInk.width() << "x" << iconInk.height();
    // The button's outline, on the middle row of the button.
    const int row = (74 + 12) * kScale;
    int outline = -1;
    for (int x = 0; x < shot.width() && outline < 0; ++x)
        if (shot.pixelColor(x, row) == QColor(kKitButtonBorderColor))
            outline = x;
    EXPECT_EQ(outline, 75 * kScale);
    ExpectUnclipped(text);

    // A long text stops at 80 percent of the screen's width in device-independent pixels.
    TdlgMessageBox wide;
    wide.Prepare(QString(QStringLiteral("Ein sehr langer Text ohne Umbruch. ")).repeated(20),
                 mbiWarning, mbbOk);
    wide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wide));
    EXPECT_EQ(wide.width(), 1280 * 80 / 100);
    ExpectUnclipped(wide.findChild<TVeskHTMLStaticText*>(QStringLiteral("lblInfoText")));
}

} // namespace
} // namespace hovlo
