// What the kit's painted controls tell a screen reader, read through Qt's accessibility
// interfaces (the same ones the AT-SPI bridge serves).
#include "controls/KitAccessibility.h"
#include "FakeShell.h"
#include "controls/VeskEdit.h"
#include "controls/VeskHTMLStaticText.h"
#include "controls/VeskLabel.h"
#include "controls/VeskPanel.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

using test::TFakeShell;

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}

// The objects a control says it labels.
QList<QAccessibleInterface*> Labelled(QObject* label) {
    QList<QAccessibleInterface*> targets;
    for (const auto& [target, relation] : Accessible(label)->relations(QAccessible::Labelled))
        targets.append(target);
    return targets;
}

TEST(KitAccessibility, StripsMnemonicMarkersFromCaptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Ok", "Ok"},
        {"Ü&bertragungsart:", "Übertragungsart:"},
        {"Haus && Hof", "Haus & Hof"},
        {"&&&Ja", "&Ja"},
        {"Ende&", "Ende"},
        {"ohne", "ohne"},
        {"", ""},
    };
    for (const auto& [caption, spoken] : cases)
        EXPECT_EQ(StripMnemonic(QString::fromUtf8(caption)), QString::fromUtf8(spoken)) << caption;
}

TEST(KitAccessibility, LabelReadsAsStaticTextAndNamesItsFocusControl) {
    QWidget form;
    auto* label = new TVeskLabel(&form);
    auto* first = new TVeskEdit(&form);
    auto* second = new TVeskEdit(&form);
    label->setCaption(QStringLiteral("&Vorname:"));
    EXPECT_EQ(Accessible(label)->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(label), "Vorname:");

    label->setFocusControl(first);
    EXPECT_EQ(Name(first), "Vorname:");
    EXPECT_EQ(Labelled(label), QList<QAccessibleInterface*>{Accessible(first)});
    label->setCaption(QStringLiteral("&Nachname:"));
    EXPECT_EQ(Name(label), "Nachname:");
    EXPECT_EQ(Name(first), "Nachname:");

    // A name the form gave a control itself stays; the control left behind loses the label's.
    second->setAccessibleName(QStringLiteral("Zweitname"));
    label->setFocusControl(second);
    EXPECT_EQ(first->accessibleName(), "");
    EXPECT_EQ(Name(second), "Zweitname");
    label->setFocusControl(nullptr);
    EXPECT_EQ(Name(second), "Zweitname");
    EXPECT_TRUE(Labelled(label).isEmpty());
}

TEST(KitAccessibility, LabelWithATargetIsALinkThatPressOpens) {
    TFakeShell shell;
    TVeskLabel label;
    label.setCaption(QStringLiteral("info@vk.example"));
    EXPECT_TRUE(Accessible(&label)->actionInterface()->actionNames().isEmpty());
    label.setShellExecute(QStringLiteral("mailto:info@vk.example"));
    QAccessibleInterface* iface = Accessible(&label);
    EXPECT_EQ(iface->role(), QAccessible::Link);
    EXPECT_TRUE(iface->state().linked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].file, "mailto:info@vk.example");
}

TEST(KitAccessibility, HtmlTextReadsAsPlainTextWithItsLinksAsChildren) {
    TFakeShell shell;
    QWidget form;
    form.resize(400, 100);
    auto* lbl = new TVeskHTMLStaticText(&form);
    lbl->setGeometry(10, 10, 380, 60);
    lbl->HTMLText().Add(QStringLiteral(
        "Bitte <b>lesen</b> Sie die <a href=\"Anleitung.pdf\">An<i>leitung</i></a><br>oder "
        "schreiben Sie an <a href=\"mailto:info@vk.example\">den Service</a>."));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QAccessibleInterface* iface = Accessible(lbl);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name),
              "Bitte lesen Sie die Anleitung\noder schreiben Sie an den Service.");
    ASSERT_EQ(iface->childCount(), 2);
    struct Link {
        const char* name;
        const char* target;
    };
    const Link links[] = {{"Anleitung", "Anleitung.pdf"},
                          {"den Service", "mailto:info@vk.example"}};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* link = iface->child(i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), links[i].name);
        EXPECT_EQ(link->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(link), i);
        // The link's place on the screen is where the click would find it.
        const QRect onScreen = link->rect();
        ASSERT_FALSE(onScreen.isEmpty());
        EXPECT_TRUE(iface->rect().contains(onScreen));
        EXPECT_EQ(lbl->AnchorAt(lbl->mapFromGlobal(onScreen.center())), links[i].target);
        EXPECT_EQ(iface->childAt(onScreen.center().x(), onScreen.center().y()), link);
        // Pressing it is a click on it.
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_EQ(shell.calls.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(shell.calls.back().file, links[i].target);
    }

    // A new text brings new children; the old ones are gone.
    const QAccessible::Id oldLink = QAccessible::uniqueId(iface->child(0));
    lbl->HTMLText().SetText(QStringLiteral("Ohne Verweis"));
    EXPECT_EQ(iface->text(QAccessible::Name), "Ohne Verweis");
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(oldLink), nullptr);
}

TEST(KitAccessibility, PanelIsAPaneNamedByItsCaption) {
    TVeskPanel panel;
    EXPECT_EQ(Accessible(&panel)->role(), QAccessible::Pane);
    EXPECT_EQ(Name(&panel), ""); // the stored single blank says nothing
    panel.setCaption(QStringLiteral("&Adresse"));
    EXPECT_EQ(Name(&panel), "Adresse");
}

} // namespace
} // namespace hovlo
