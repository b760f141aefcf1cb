#include "controls/KitAccessibility.h"

#include "controls/VeskHTMLStaticText.h"
#include "controls/VeskLabel.h"
#include "controls/VeskPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace hovlo {

QString StripMnemonic(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 == caption.size())
                break; // a trailing marker marks nothing
            ++i;       // the marked character, or the second "&" of "&&"
        }
        text += caption[i];
    }
    return text;
}

void NotifyKitNameChanged(QWidget* control) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// A label: static text, or a link when a click hands a target to the shell. It labels the
// control its mnemonic focuses.
class TVeskLabelAccessible : public QAccessibleWidget {
public:
    explicit TVeskLabelAccessible(TVeskLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = IsLink();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return StripMnemonic(Label()->Caption());
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && Label()->FocusControl()) {
            if (QAccessibleInterface* target =
                    QAccessible::queryAccessibleInterface(Label()->FocusControl()))
                relations.append({target, QAccessible::Labelled});
        }
        return relations;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsLink())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && IsLink() && widget()->isEnabled())
            Label()->Click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    TVeskLabel* Label() const { return static_cast<TVeskLabel*>(widget()); }
    bool IsLink() const { return !Label()->ShellExecute().isEmpty(); }
};

namespace {

// One link inside an HTML text. It has no object of its own: the text's interface makes one per
// link and drops them when the text changes.
class THTMLLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    THTMLLinkAccessible(TVeskHTMLStaticText* label, int revision, THTMLLink link)
        : FLabel(label), FRevision(revision), FLink(std::move(link)) {}

    bool isValid() const override { return FLabel && FLabel->TextRevision() == FRevision; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FLabel ? FLabel->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(FLabel.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return FLink.Text;
        case QAccessible::Description:
            return FLink.Target;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!FLabel)
            return {};
        return QRect(FLabel->mapToGlobal(FLink.Bounds.topLeft()), FLink.Bounds.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.linked = true;
        if (!FLabel || !FLabel->isVisible())
            state.invisible = true;
        if (FLabel && !FLabel->isEnabled())
            state.disabled = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && isValid() && FLabel->isEnabled())
            FLabel->ActivateLink(FLink.Target);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TVeskHTMLStaticText> FLabel;
    int FRevision;
    THTMLLink FLink;
};

// An HTML text: static text read as its plain text, its links as children.
class THTMLTextAccessible : public QAccessibleWidget {
public:
    explicit THTMLTextAccessible(TVeskHTMLStaticText* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    ~THTMLTextAccessible() override { DropLinks(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Label()->PlainText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto& children = Children();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::accessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto& children = Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (QAccessible::accessibleInterface(children[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* link = child(i); link && link->rect().contains(x, y))
                return link;
        return nullptr;
    }

private:
    TVeskHTMLStaticText* Label() const { return static_cast<TVeskHTMLStaticText*>(widget()); }

    // The link children of the current text, made anew after each change of the text.
    const std::vector<QAccessible::Id>& Children() const {
        if (FRevision != Label()->TextRevision()) {
            DropLinks();
            FRevision = Label()->TextRevision();
            for (THTMLLink& link : Label()->Links())
                FChildren.push_back(QAccessible::registerAccessibleInterface(
                    new THTMLLinkAccessible(Label(), FRevision, std::move(link))));
        }
        return FChildren;
    }

    void DropLinks() const {
        for (QAccessible::Id id : FChildren)
            QAccessible::deleteAccessibleInterface(id);
        FChildren.clear();
    }

    mutable int FRevision = -1;
    mutable std::vector<QAccessible::Id> FChildren;
};

// A panel: a pane named by its caption (the kit's panels mostly show the single blank).
class TVeskPanelAccessible : public QAccessibleWidget {
public:
    explicit TVeskPanelAccessible(TVeskPanel* panel)
        : QAccessibleWidget(panel, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return StripMnemonic(static_cast<TVeskPanel*>(widget())->Caption()).trimmed();
        return QAccessibleWidget::text(t);
    }
};

// Asked with each class name of an object's ancestry, most derived first.
QAccessibleInterface* KitAccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("hovlo::TVeskLabel"))
        return new TVeskLabelAccessible(static_cast<TVeskLabel*>(object));
    if (key == QLatin1String("hovlo::TVeskHTMLStaticText"))
        return new THTMLTextAccessible(static_cast<TVeskHTMLStaticText*>(object));
    if (key == QLatin1String("hovlo::TVeskPanel"))
        return new TVeskPanelAccessible(static_cast<TVeskPanel*>(object));
    return nullptr;
}

} // namespace

void EnsureKitAccessibility() {
    static const bool installed = (QAccessible::installFactory(KitAccessibleFactory), true);
    (void)installed;
}

} // namespace hovlo
