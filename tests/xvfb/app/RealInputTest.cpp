// The main window under real X input (xdotool on an Xvfb display): F1 with the focus in a page
// field runs the help command, typed keys reach the field, a right click into the page reaches
// neither the page nor shows a menu, the menus' and the button row's Alt keys work from inside
// the page, Tab and Shift+Tab leave the page and come back, Escape closes every dialog, and
// Alt+F4 ends the run.
#include "qt/app/MainWindowFixture.h"

#include "controls/VeskButton.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmKundendaten.h"
#include "dialogs/uMessageBox.h"
#include "platform/Application.h"
#include "platform/TWebBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace hovlo {
namespace {

using testing::RunScript;

bool XDoTool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

class RealInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
        window = testing::OpenMainWindow({"-FAX"});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QString id = QString::number(window->winId());
        XDoTool({"windowfocus", "--sync", id});
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return window->WebBrowser->ReadyState() == 4 &&
                       window->WebBrowser->LocationURL().endsWith("/app/Fax.html");
            },
            20000));
    }

    // The page input recorded so far (see the fixture's template).
    QStringList Seen() {
        return RunScript(page(), QStringLiteral("window.seen.join(',')"))
            .toString()
            .split(',', Qt::SkipEmptyParts);
    }
    QWebEngineView* page() { return window->WebBrowser->View(); }

    // Screen position of the text field of the fax template.
    QPoint FieldOnScreen() {
        const QJsonObject box =
            QJsonDocument::fromJson(
                RunScript(page(), QStringLiteral("JSON.stringify(document.getElementById('field')"
                                                 ".getBoundingClientRect())"))
                    .toString()
                    .toUtf8())
                .object();
        return page()->mapToGlobal(
            QPoint(qRound(box["left"].toDouble()) + 10,
                   qRound(box["top"].toDouble() + box["height"].toDouble() / 2)));
    }

    // (No --sync: xdotool waits for a move that never comes when the pointer is already there.)
    bool ClickAt(const QPoint& point, int button) {
        if (!XDoTool({"mousemove", QString::number(point.x()), QString::number(point.y())}))
            return false;
        QTest::qWait(100);
        return XDoTool({"click", QString::number(button)});
    }

    testing::TModalCloser closer;
    std::unique_ptr<TFormMain> window;
};

TEST_F(RealInput, F1InAPageFieldRunsTheHelpAndOtherKeysReachThePage) {
    QSignalSpy help(window->mHilfe, &QAction::triggered);
    ASSERT_TRUE(ClickAt(FieldOnScreen(), 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Seen().contains("down:0"); }, 5000));
    ASSERT_TRUE(XDoTool({"type", "--delay", "50", "ab"}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return RunScript(page(), "document.getElementById('field').value").toString() == "ab";
        },
        5000));

    ASSERT_TRUE(XDoTool({"key", "F1"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return help.count() == 1; }, 5000));
    ASSERT_TRUE(XDoTool({"key", "Delete"}));
    QTest::qWait(300);
    const QStringList seen = Seen();
    EXPECT_TRUE(seen.contains("key:a") && seen.contains("key:b") && seen.contains("key:Delete"))
        << seen.join(' ').toStdString();
    EXPECT_FALSE(seen.contains("key:F1")) << seen.join(' ').toStdString();
    EXPECT_EQ(help.count(), 1);
}

TEST_F(RealInput, ARightClickIntoThePageShowsNoMenu) {
    const QPoint field = FieldOnScreen();
    ASSERT_TRUE(ClickAt(field, 3));
    QTest::qWait(500);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const QStringList afterRight = Seen();
    EXPECT_FALSE(afterRight.contains("down:2")) << afterRight.join(' ').toStdString();
    EXPECT_FALSE(afterRight.contains("menu")) << afterRight.join(' ').toStdString();
    // The page does take the left button: the input arrives, only the right one is held back.
    ASSERT_TRUE(ClickAt(field, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Seen().contains("down:0"); }, 5000));
}

// What the page does with Tab: the element that has the focus there, or "" outside the page.
QString ActiveElement(QWebEngineView* view) {
    return RunScript(view, QStringLiteral("document.hasFocus() ? document.activeElement.id : ''"))
        .toString();
}

TEST_F(RealInput, MnemonicsReachMenusAndTheButtonRowFromInsideThePage) {
    testing::TRecordingDialog yourData;
    window->SetDialogs(&yourData, nullptr);
    // A page whose marker shows the two page buttons; their commands are not wanted here, only
    // that the keys reach them.
    window->WebBrowser->Navigate(testing::AppFixture("FaxWithButtons.html"));
    for (TVeskButton* button : {window->btnDatenEintragen, window->btnDrucken}) {
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, 10000));
        QObject::disconnect(button, nullptr, window.get(), nullptr);
    }
    QSignalSpy fill(window->btnDatenEintragen, &QPushButton::clicked);
    QSignalSpy print(window->btnDrucken, &QPushButton::clicked);

    struct Case {
        const char* keys;
        std::function<bool()> reached;
    };
    auto menuOpen = [](const char* name) {
        return [name] {
            QWidget* popup = QApplication::activePopupWidget();
            return popup && popup->objectName() == QLatin1String(name);
        };
    };
    const Case cases[] = {
        {"alt+d", menuOpen("mDatei")},
        {"alt+x", menuOpen("mExtras")},
        {"alt+h", menuOpen("mHilfeMenu")},
        {"alt+b", [&] { return QApplication::focusWidget() == window->cmbVorlage; }},
        {"alt+i", [&] { return yourData.Shown == 1; }},
        {"alt+f", [&] { return fill.count() == 1; }},
        {"alt+r", [&] { return print.count() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_TRUE(ClickAt(FieldOnScreen(), 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ActiveElement(page()) == "field"; }, 5000));
        ASSERT_TRUE(XDoTool({"key", c.keys}));
        EXPECT_TRUE(QTest::qWaitFor(c.reached, 5000));
        if (QApplication::activePopupWidget()) {
            XDoTool({"key", "Escape"});
            XDoTool({"key", "Escape"}); // the first leaves the menu bar highlighted
            EXPECT_TRUE(
                QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000));
        }
    }
}

TEST_F(RealInput, TabAndShiftTabLeaveThePageForTheButtonRowAndComeBack) {
    ASSERT_TRUE(ClickAt(FieldOnScreen(), 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ActiveElement(page()) == "field"; }, 5000));
    QWidget* view = page();
    auto inPage = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == view || view->isAncestorOf(focus));
    };
    // Through the page's own elements, then out into the button row.
    auto where = [&] { return inPage() ? ActiveElement(page()) : QStringLiteral("(out)"); };
    QStringList visited;
    QString last = QStringLiteral("field");
    while (last != QLatin1String("(out)") && visited.size() < 10) {
        ASSERT_TRUE(XDoTool({"key", "Tab"}));
        // A Tab that changes nothing shows as a repeated place in the list below.
        (void)QTest::qWaitFor([&] { return where() != last; }, 5000);
        last = where();
        visited << last;
    }
    EXPECT_EQ(visited, QStringList({"brief", "faxform", "meinedaten", "ordinary", "(out)"}));
    EXPECT_EQ(QApplication::focusWidget(), window->cmbVorlage);

    // Shift+Tab goes back to the page's last element.
    ASSERT_TRUE(XDoTool({"key", "shift+Tab"}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return inPage() && ActiveElement(page()) == "ordinary"; }, 5000));

    // From the last button of the row, Tab comes round to the page's first element.
    window->btnIhreDaten->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->btnIhreDaten->hasFocus(); }, 5000));
    ASSERT_TRUE(XDoTool({"key", "Tab"}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return inPage() && ActiveElement(page()) == "field"; }, 5000));
}

TEST_F(RealInput, EscapeClosesEveryDialog) {
    closer.Stop(); // the dialogs are closed by the key here
    TFormKundendaten yourData(window.get());
    TdlgAbout about(window.get());
    window->SetDialogs(&yourData, &about);
    // A modal dialog runs its own loop: Escape is pressed from inside it, in the first dialog
    // that becomes the active window.
    QString escaped;
    QTimer presser;
    presser.setInterval(100);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (escaped.isEmpty() && dialog && dialog->isActiveWindow()) {
            escaped = dialog->windowTitle();
            XDoTool({"key", "Escape"});
        }
    });
    presser.start();

    int boxResult = -1;
    struct Case {
        QString title;
        std::function<void()> open;
    };
    const Case cases[] = {
        {QStringLiteral("Ihre Daten"),
         [] {
             XDoTool({"key", "alt+i"});
         }},
        {QString::fromUtf8("Info über Hovlo"),
         [] {
             XDoTool({"key", "alt+h"});
             EXPECT_TRUE(QTest::qWaitFor(
                 [] { return QApplication::activePopupWidget() != nullptr; }, 5000));
             XDoTool({"key", "i"});
         }},
        {QStringLiteral("Hovlo"),
         [&] {
             QTimer::singleShot(0, [&] {
                 boxResult = ShowMessageBox(QStringLiteral("Text"), mbiInformation, mbbOk);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        escaped.clear();
        // Without a window manager nobody gives the window the keyboard back after a dialog.
        XDoTool({"windowfocus", "--sync", QString::number(window->winId())});
        ASSERT_TRUE(ClickAt(FieldOnScreen(), 1));
        c.open();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !escaped.isEmpty() && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_EQ(escaped, c.title);
    }
    EXPECT_EQ(boxResult, mrOk);
}

// Last: the run's end request stays set for the rest of the program.
TEST_F(RealInput, AltF4EndsTheRun) {
    ASSERT_FALSE(platform::Terminated());
    ASSERT_TRUE(XDoTool({"key", "alt+F4"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return platform::Terminated(); }, 5000));
}

} // namespace
} // namespace hovlo
