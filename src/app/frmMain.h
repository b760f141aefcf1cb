// The main window: the picture header with title, customer line and header text, the button row
// with the mode combo box, the visible browser and the hidden print browser, and the menu. It owns
// the run state, starts the run's page when it is created and builds itself while the page loads,
// switches between the online page and the two offline templates, and, while it is the active
// window, filters the application's input so that F1 opens the help from anywhere in it and right
// clicks never reach the page.
// Created once by the program entry; the dialogs and the page units call into it.
#pragma once

#include "app/MainWindowLogic.h"
#include "app/RendererRecovery.h"
#include "app/RunState.h"
#include "controls/VeskButton.h"
#include "controls/VeskHTMLStaticText.h"
#include "controls/VeskLabel.h"
#include "controls/VeskPanel.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QLabel;

namespace hovlo {

namespace platform {
class TWebBrowser;
}
class TPrintCommand;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // Reads the process arguments (arguments[0] is the program path) and the configuration,
    // starts loading the page of a usable run and collects the field list. The window's controls
    // come with BuildWindow.
    explicit TFormMain(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The dialogs that live for the whole run; created by the program entry after this window.
    void SetDialogs(QDialog* formKundendaten, QDialog* dlgAbout);
    // The same, made at their first use: no start waits for a dialog nobody has opened yet.
    // What the makers return lives for the rest of the run.
    using TDialogMaker = std::function<QDialog*()>;
    void SetDialogs(TDialogMaker formKundendaten, TDialogMaker dlgAbout);

    const TRunState& RunState() const { return FRun; }

    // Builds the window's controls and menu, then runs Loaded and FormCreate, and handles what
    // the page asked for meanwhile (its completed load, its command links). Once only.
    void BuildWindow();
    // The program entry's start: builds and shows the window from the run loop, once the engine
    // has started the page and waits for its renderer process.
    void ShowWhenEngineWaits();

    // Switches to a mode: banner, combo index (without a change event) and the navigations.
    // Shows the mode's banner and combo box choice and, unless navigate is false, loads its page.
    void ShowPage(TPageMode mode, bool navigate = true);

    // The window's controls, owned by the window; named as their object names.
    TVeskPanel* pnlImage = nullptr;
    QLabel* imgLogoOnline = nullptr; // the banners: stretched pictures
    QLabel* imgLogoFax = nullptr;
    QLabel* imgLogoBrief = nullptr;
    TVeskLabel* lblKundennummer = nullptr;
    TVeskLabel* lblProgTitle = nullptr;
    TVeskHTMLStaticText* lblHeaderText = nullptr;
    TVeskPanel* VeskPanel1 = nullptr;
    TVeskPanel* VeskPanel2 = nullptr;
    platform::TWebBrowser* WebBrowser = nullptr;
    TVeskPanel* VeskPanel4 = nullptr;
    platform::TWebBrowser* WebPrint = nullptr;
    TVeskPanel* pnlButtons = nullptr;
    QLabel* imgBorder = nullptr;
    TVeskLabel* VeskLabel1 = nullptr;
    QComboBox* cmbVorlage = nullptr;
    TVeskButton* btnDatenEintragen = nullptr;
    TVeskButton* btnDrucken = nullptr;
    TVeskButton* btnIhreDaten = nullptr;
    QAction* mSeiteEinrichten = nullptr;
    QAction* mDrucken = nullptr;
    QAction* mBeenden = nullptr;
    QAction* mIESetup = nullptr;
    QAction* mHilfe = nullptr;
    QAction* mAbout = nullptr;

public slots:
    // Menu "&Beenden": ends the run.
    void mBeendenClick();
    // Button "&Ihre Daten..." and the page link: the your-data dialog, modally.
    void mKundendatenClick();
    // The commands that the printing and dialog units fill.
    void mDruckenClick();
    void mSeiteEinrichtenClick();
    void mHilfeClick();
    void mAboutClick();
    void mIESetupClick();
    void btnDatenEintragenClick();
    // A document of the visible browser has completed loading.
    void WebBrowserDocumentComplete();
    // A choice of the user in the mode combo box.
    void cmbVorlageChange(int index);
    // Every navigation of the visible browser: catches the page command links, and runs those
    // that come from one of the maker's own documents (initiator: the asking document's origin).
    void WebBrowserBeforeNavigate2(const QString& url, const QString& initiator, bool* cancel);
    // The visible browser's renderer has died: the page of the mode again, or the error page.
    void WebBrowserRendererTerminated();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillForm(const TFieldList& list);
    void ShowWindow();
    // Runs now when the window stands and nothing waits, else after what waits.
    void RunWhenBuilt(std::function<void()> action);
    void RunWaiting();
    void RunCommandLink(TCommandLink link);
    void CreateControls();
    void CreateMenu();
    void Loaded();
    // The command line and the configuration; a usable run starts loading its page.
    void ReadRun(const QStringList& arguments);
    void FormCreate();
    // Loads the mode's page in the visible browser, and in the print browser.
    void NavigateFor(TPageMode mode);
    // The print browser's page: held back while its first page is due, else loaded at once.
    void NavigatePrintBrowser(const QString& address);
    // Loads the held-back first page, unless printing has loaded one already.
    void StartPrintBrowser();
    // Makes the dialog at its first opening, then shows it modally.
    void OpenDialog(QDialog*& dialog, TDialogMaker& maker);
    bool ReadCommandLine(const QStringList& arguments);
    bool ReadSettings();
    void CollectCustomerData(TFieldList& list);
    void CollectSystemData(TFieldList& list);
    void ComposeCustomerLine();
    // Places the client area's panels after a size change (the form's alignments).
    void LayoutClient();
    void pnlImageResize();
    void FormActivate();
    void FormDeactivate();
    // The message hook: true when the event is swallowed.
    bool AppMessage(QWidget* target, QEvent* event);

    TRunState FRun;
    int FDesignWidth = 0; // 0 until Loaded has recorded the design geometry
    THeaderLabels FLabelDesign{};
    bool FHookInstalled = false;
    // The print browser's first page, held back until a moment after the visible browser's first
    // page has been handled (or the print command loads it itself); later ones go to it at once.
    QString FPrintPage;
    bool FPrintPageDue = false;
    bool FFaxAligned = false;    // once shown, the fax banner fills the header
    bool FLetterAligned = false; // likewise the letter banner
    QWidget* FClient = nullptr;
    QDialog* FFormKundendaten = nullptr;
    QDialog* FDlgAbout = nullptr;
    TDialogMaker FMakeFormKundendaten; // until the dialog has been made
    TDialogMaker FMakeDlgAbout;
    TPrintCommand* FPrintCommand = nullptr; // print and page setup
    TRendererDeaths FRendererDeaths;        // of the visible browser's renderer
    bool FBuilt = false;
    bool FShowWhenBuilt = false;           // the start waits to show the window
    bool FDocumentCompleteWaiting = false; // its handling is among what waits
    std::vector<std::function<void()>> FWhenBuilt; // what the page asked for before the window
};

} // namespace hovlo
