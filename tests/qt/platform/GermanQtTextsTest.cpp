// The windows that Qt itself provides speak German although the tests run as an English session
// (LANG=C, set by the test main): the print dialog, the print preview, Qt's page setup, the text
// fields' context menu; Hovlo's own page setup uses Qt's German words; numbers Qt shows have a
// decimal comma.
#include "platform/TPageSetupDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <gmock/gmock.h>

#include <memory>

namespace hovlo::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The text without accelerator marks and without the shortcut a menu shows after a tab.
std::string Plain(QString text) {
    return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).trimmed().toStdString();
}

// Every text a user reads in the window: its title, group titles, labels, buttons, the tool
// tips and texts of its actions and the text in spin boxes.
std::vector<std::string> ShownTexts(QWidget& window) {
    std::vector<std::string> texts{Plain(window.windowTitle())};
    for (auto* group : window.findChildren<QGroupBox*>())
        texts.push_back(Plain(group->title()));
    for (auto* label : window.findChildren<QLabel*>())
        texts.push_back(Plain(label->text()));
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        texts.push_back(Plain(button->text()));
        texts.push_back(Plain(button->toolTip()));
    }
    for (auto* action : window.findChildren<QAction*>()) {
        texts.push_back(Plain(action->text()));
        texts.push_back(Plain(action->toolTip()));
    }
    for (auto* box : window.findChildren<QAbstractSpinBox*>())
        texts.push_back(Plain(box->text()));
    return texts;
}

// The window shown, so that it has built everything it shows.
template <typename Dialog> std::vector<std::string> TextsOf(Dialog& dialog) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto texts = ShownTexts(dialog);
    dialog.close();
    return texts;
}

TEST(GermanQtTexts, PrintDialog) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    const auto texts = TextsOf(dialog);
    EXPECT_THAT(texts, IsSupersetOf({"Drucken", "Abbrechen", "Einstellungen >>", "Drucker",
                                     "Name:", "Bereich drucken", "Anzahl Exemplare:"}));
    EXPECT_THAT(texts, AllOf(Not(Contains("Print")), Not(Contains("Cancel")),
                             Not(Contains("Printer")), Not(Contains("Copies"))));
}

TEST(GermanQtTexts, PrintPreview) {
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer);
    const auto texts = TextsOf(dialog);
    EXPECT_THAT(texts,
                IsSupersetOf({"Druckvorschau", "Nächste Seite", "Vorige Seite", "Seite einrichten",
                              "Drucken", "Breite anpassen", "Hochformat", "Querformat"}));
    EXPECT_THAT(texts, AllOf(Not(Contains("Next page")), Not(Contains("Page setup")),
                             Not(Contains("Print")), Not(Contains("Close"))));
}

TEST(GermanQtTexts, QtPageSetupWithDecimalComma) {
    QPrinter printer;
    printer.setPageMargins(QMarginsF(12.5, 10, 10, 10), QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer);
    const auto texts = TextsOf(dialog);
    EXPECT_THAT(texts, IsSupersetOf({"Papier", "Seitengröße:", "Ausrichtung", "Hochformat",
                                     "Querformat", "Ränder", "Abbrechen"}));
    EXPECT_THAT(texts, AllOf(Not(Contains("Paper")), Not(Contains("Orientation")),
                             Not(Contains("Margins")), Not(Contains("Cancel"))));
    EXPECT_THAT(texts, Contains(::testing::StartsWith("12,5")));
}

TEST(GermanQtTexts, HovloPageSetupUsesQtsWords) {
    QPrinter printer;
    QPageSetupDialog qtDialog(&printer);
    const auto qtTexts = TextsOf(qtDialog);
    platform::TPageSetupDialog own({}, QString(),
                                   QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               QMarginsF(12.5, 15, 15, 15),
                                               QPageLayout::Millimeter));
    const auto texts = TextsOf(own);
    EXPECT_EQ(own.windowTitle(), QStringLiteral("Seite einrichten"));
    for (const char* word : {"Papier", "Seitengröße:", "Ausrichtung", "Hochformat", "Querformat",
                             "Ränder", "Abbrechen"}) {
        EXPECT_THAT(texts, Contains(word));
        EXPECT_THAT(qtTexts, Contains(word));
    }
    EXPECT_THAT(texts, Contains("12,5 mm"));
}

TEST(GermanQtTexts, TextFieldContextMenu) {
    QLineEdit field(QStringLiteral("Mustermann"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    std::vector<std::string> texts;
    for (QAction* action : menu->actions())
        texts.push_back(Plain(action->text()));
    EXPECT_THAT(texts, IsSupersetOf({"Kopieren", "Einfügen", "Alles auswählen"}));
    EXPECT_THAT(texts, Not(Contains("Copy")));
}

} // namespace
} // namespace hovlo::testing
