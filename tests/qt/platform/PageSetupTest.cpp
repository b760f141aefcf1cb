// Page setup: the printers (given here as CUPS would list them), the chosen printer's paper
// sizes, orientation and margins; the print handler keeps the choice for the run.
#include "platform/TPageSetupDialog.h"
#include "platform/TPrintHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace hovlo::testing {
namespace {

using platform::TPageSetupDialog;
using platform::TPrinterChoice;

QList<TPrinterChoice> Printers() {
    return {
        {QStringLiteral("Buero"),
         false,
         {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter), QPageSize(QPageSize::A5)},
         QPageSize(QPageSize::A4)},
        {QStringLiteral("Etiketten"),
         true,
         {QPageSize(QPageSize::A6), QPageSize(QPageSize::A5)},
         QPageSize(QPageSize::A6)},
    };
}

QPageLayout A4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

template <typename T> T* Child(QWidget& dialog, const char* name) {
    auto* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST(PageSetup, OffersThePaperOfTheChosenPrinter) {
    TPageSetupDialog dialog(Printers(), QString(), A4());
    auto* printer = Child<QComboBox>(dialog, "cmbDrucker");
    auto* paper = Child<QComboBox>(dialog, "cmbPapier");
    // The default printer first; it has no A4, so its own default paper.
    EXPECT_EQ(Items(printer), (QStringList{"Buero", "Etiketten"}));
    EXPECT_EQ(printer->currentText(), "Etiketten");
    EXPECT_EQ(Items(paper), (QStringList{"A6", "A5"}));
    EXPECT_EQ(paper->currentText(), "A6");

    printer->setCurrentText(QStringLiteral("Buero"));
    EXPECT_EQ(Items(paper), (QStringList{"A4", "Letter / ANSI A", "A5"}));
    EXPECT_EQ(paper->currentText(), "A4");
    // A paper both printers take stays chosen across the change.
    paper->setCurrentText(QStringLiteral("A5"));
    printer->setCurrentText(QStringLiteral("Etiketten"));
    EXPECT_EQ(paper->currentText(), "A5");

    Child<QRadioButton>(dialog, "rbQuerformat")->setChecked(true);
    Child<QDoubleSpinBox>(dialog, "edLinks")->setValue(25);
    // A5's short side leaves at most 64 mm for one margin.
    Child<QDoubleSpinBox>(dialog, "edUnten")->setValue(90);
    const QPageLayout chosen = dialog.Layout();
    EXPECT_TRUE(chosen.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(chosen.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(chosen.margins(QPageLayout::Millimeter), QMarginsF(25, 15, 15, 64));
    EXPECT_EQ(dialog.PrinterName(), "Etiketten");
}

TEST(PageSetup, WithoutPrintersOffersTheCommonPaper) {
    TPageSetupDialog dialog({}, QStringLiteral("Buero"),
                            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                        QMarginsF(10, 20, 30, 40), QPageLayout::Millimeter));
    EXPECT_TRUE(Child<QGroupBox>(dialog, "grpDrucker")->isHidden());
    auto* paper = Child<QComboBox>(dialog, "cmbPapier");
    EXPECT_TRUE(Items(paper).contains("A4"));
    EXPECT_TRUE(Items(paper).contains("A5"));
    EXPECT_EQ(paper->currentText(), "Letter / ANSI A");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbQuerformat")->isChecked());
    EXPECT_EQ(dialog.Layout().margins(QPageLayout::Millimeter), QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(dialog.PrinterName(), QString());
}

TEST(PageSetup, ThePrintHandlerKeepsTheChoiceForTheRun) {
    platform::TPrintHandler handler(nullptr);
    handler.SetPrinterSource(Printers);
    // Answers the next page-setup dialog: either changes and confirms it, or reads and cancels.
    const auto answer = [](bool change, QString* printerShown) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<TPageSetupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            *printerShown = Child<QComboBox>(*dialog, "cmbDrucker")->currentText();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (!change) {
                buttons->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            Child<QComboBox>(*dialog, "cmbDrucker")->setCurrentText(QStringLiteral("Buero"));
            Child<QComboBox>(*dialog, "cmbPapier")->setCurrentText(QStringLiteral("A5"));
            Child<QRadioButton>(*dialog, "rbQuerformat")->setChecked(true);
            Child<QDoubleSpinBox>(*dialog, "edOben")->setValue(22.5);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
    };
    QString shown;
    answer(true, &shown);
    handler.PageSetup();
    EXPECT_EQ(shown, "Etiketten");
    const auto expectChoice = [&] {
        EXPECT_EQ(handler.PrinterName(), "Buero");
        EXPECT_TRUE(handler.PageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
        EXPECT_EQ(handler.PageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(handler.PageLayout().margins(QPageLayout::Millimeter),
                  QMarginsF(15, 22.5, 15, 15));
    };
    expectChoice();
    // The next page setup starts from the choice; cancelling keeps it.
    answer(false, &shown);
    handler.PageSetup();
    EXPECT_EQ(shown, "Buero");
    expectChoice();
}

} // namespace
} // namespace hovlo::testing
