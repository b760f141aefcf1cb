// Every window as a screen reader reads it through Qt's accessibility interfaces: the roles and
// names of what is shown, and which label names which field. (The AT-SPI walk in
// tests/a11y does the same over D-Bus with the real program.)
#include "qt/app/MainWindowFixture.h"

#include "controls/VeskEdit.h"
#include "controls/VeskHTMLStaticText.h"
#include "data/IniFile.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmKundendaten.h"
#include "dialogs/uMessageBox.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>
#include <QTextDocument>
#include <QWebEngineView>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// "role name" of everything shown below an interface, in tree order. The page inside the browser
// is the engine's (its objects are built without type information): the walk over AT-SPI reads
// it.
void CollectShown(QAccessibleInterface* iface, QStringList& out) {
    if (qobject_cast<QWebEngineView*>(iface->object()))
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        out << QStringLiteral("%1 %2").arg(child->role()).arg(child->text(QAccessible::Name));
        CollectShown(child, out);
    }
}

QStringList Shown(QWidget* window) {
    QStringList shown;
    CollectShown(Accessible(window), shown);
    return shown;
}

std::string Entry(QAccessible::Role role, const QString& name) {
    return QStringLiteral("%1 %2").arg(role).arg(name).toStdString();
}

std::vector<std::string> Entries(const QStringList& list) {
    std::vector<std::string> entries;
    for (const QString& s : list)
        entries.push_back(s.toStdString());
    return entries;
}

TEST(WindowsAccessibility, MainWindowReadsItsHeaderAndButtonRow) {
    SetProfileFolderResolver([] { return std::string(HOVLO_FIXTURES_DIR "/app"); });
    auto window = testing::OpenMainWindow({"-FAX"});
    SetProfileFolderResolver({});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    QTextDocument header;
    header.setHtml(window->lblHeaderText->HTMLText().Text());
    const QString headerText = header.toPlainText();
    ASSERT_TRUE(headerText.startsWith(QStringLiteral("Bitte formulieren Sie")));
    EXPECT_THAT(Entries(Shown(window.get())),
                IsSupersetOf({
                    Entry(QAccessible::Graphic, "Hovlo Fax"),
                    Entry(QAccessible::StaticText, "Testprodukt 2027"),
                    Entry(QAccessible::StaticText, "Max Muster, Kundennummer: 4711"),
                    Entry(QAccessible::StaticText, headerText),
                    Entry(QAccessible::StaticText, QString::fromUtf8("Übertragungsart:")),
                    Entry(QAccessible::ComboBox, "Fax (offline)"),
                    Entry(QAccessible::Button, "Ihre Daten..."),
                }));
    // The header reads from the top down.
    const QStringList shown = Shown(window.get());
    const auto at = [&](const QString& name) {
        return shown.indexOf(QStringLiteral("%1 %2").arg(QAccessible::StaticText).arg(name));
    };
    EXPECT_LT(at("Testprodukt 2027"), at("Max Muster, Kundennummer: 4711"));
    EXPECT_LT(at("Max Muster, Kundennummer: 4711"), at(headerText));
    // The hidden banners of the other modes are not read.
    EXPECT_THAT(Entries(Shown(window.get())),
                Not(Contains(Entry(QAccessible::Graphic, "Hovlo Online-Support"))));
    // "Übertragungsart:" labels the combo box.
    const auto relations = Accessible(window->VeskLabel1)->relations(QAccessible::Labelled);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations[0].first, Accessible(window->cmbVorlage));

    // A page's header text replaces the one that is read.
    window->lblHeaderText->HTMLText().SetText(QStringLiteral("Neuer <b>Kopf</b>"));
    EXPECT_THAT(Entries(Shown(window.get())),
                Contains(Entry(QAccessible::StaticText, "Neuer Kopf")));
}

TEST(WindowsAccessibility, YourDataDialogNamesEachFieldByItsLabel) {
    TFormKundendaten dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const std::pair<const char*, const char*> fields[] = {
        {"dfAnrede", "Anrede:"},
        {"dfKundennummer", "Kunden-Nr.:"},
        {"dfVorname", "Vorname:"},
        {"dfNachname", "Nachname:"},
        {"dfStrasse", "Strasse:"},
        {"dfOrt", "Plz/Ort:"},
        {"dfTelefon", "Telefon:"},
        {"dfFax", "Fax:"},
        {"dfEMail", "EMail:"},
        {"dfBetriebssystem", "Betriebssystem:"},
        {"dfSpeicherGesamt", "Arbeitsspeicher:"},
        {"dfSpeicherFrei", "davon frei:"},
        {"dfFestplatte", "Festplatte C:"},
        {"dfFestplatteFrei", "davon frei:"},
        {"dfDesktop", "Desktop:"},
        {"dfDrucker", "Drucker:"},
    };
    for (const auto& [field, label] : fields) {
        SCOPED_TRACE(field);
        QAccessibleInterface* iface = Accessible(dialog.Field(QString::fromLatin1(field)));
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(label));
        EXPECT_TRUE(iface->state().readOnly);
    }
    EXPECT_THAT(Entries(Shown(&dialog)),
                IsSupersetOf({Entry(QAccessible::Grouping, "Ihre Kundendaten"),
                              Entry(QAccessible::Grouping, "Ihre Systemdaten"),
                              Entry(QAccessible::StaticText, "Vorname:"),
                              Entry(QAccessible::Button, "Ok")}));
    EXPECT_EQ(Accessible(&dialog)->text(QAccessible::Name), "Ihre Daten");
}

TEST(WindowsAccessibility, MessageBoxIsAnAlertWithTextIconMeaningAndButtons) {
    const std::pair<TMessageBoxIcon, const char*> icons[] = {
        {mbiWarning, "Warnung"},    {mbiError, "Fehler"}, {mbiInformation, "Information"},
        {mbiConfirmation, "Frage"}, {mbiNone, ""},
    };
    for (const auto& [icon, meaning] : icons) {
        SCOPED_TRACE(meaning);
        TdlgMessageBox box;
        box.Prepare(QStringLiteral("Die Datei <b>fehlt</b>.<br>Trotzdem fortfahren?"), icon,
                    mbbYes | mbbNo);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QAccessibleInterface* iface = Accessible(&box);
        EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
        EXPECT_EQ(iface->text(QAccessible::Name), "Hovlo");
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(meaning));
        // Read in this order: icon, text, buttons; the measuring label is not read.
        QStringList expected;
        if (*meaning)
            expected << QStringLiteral("%1 %2").arg(QAccessible::Graphic).arg(meaning);
        expected << QStringLiteral("%1 Die Datei fehlt.\nTrotzdem fortfahren?")
                        .arg(QAccessible::StaticText)
                 << QStringLiteral("%1 Ja").arg(QAccessible::Button)
                 << QStringLiteral("%1 Nein").arg(QAccessible::Button);
        EXPECT_EQ(Shown(&box), expected);
    }
}

TEST(WindowsAccessibility, AboutBoxReadsEveryLineAndTheMailLink) {
    TdlgAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(Accessible(&about)->text(QAccessible::Name), QString::fromUtf8("Info über Hovlo"));
    const char* const lines[] = {"Veskora GmbH -  Hovlo", "Version", "Impressum:",
                                 "Veskora GmbH",          "Tel.:",   "0180 1234567",
                                 "(€ 0,12/Minute)",       "eMail:"};
    const QStringList shown = Shown(&about);
    for (const char* line : lines)
        EXPECT_THAT(Entries(shown),
                    Contains(Entry(QAccessible::StaticText, QString::fromUtf8(line))));
    EXPECT_THAT(Entries(shown),
                IsSupersetOf({Entry(QAccessible::Link, QLatin1String(kServiceEMail)),
                              Entry(QAccessible::Graphic, "Logo der Veskora GmbH"),
                              Entry(QAccessible::Button, "Ok")}));
}

} // namespace
} // namespace hovlo
