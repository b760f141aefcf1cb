#include "app/frmMain.h"

#include "app/FieldList.h"
#include "app/PageCompletion.h"
#include "app/PageHandler.h"
#include "app/PageTrust.h"
#include "app/PrintCommand.h"
#include "controls/KitLook.h"
#include "controls/VeskButton.h"
#include "controls/VeskHTMLStaticText.h"
#include "controls/VeskLabel.h"
#include "controls/VeskPanel.h"
#include "data/SystemProbe.h"
#include "dialogs/uGlobal.h"
#include "platform/Application.h"
#include "platform/TWebBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <utility>

// The pictures live in a static library; referencing their initialiser keeps them linked in.
static void InitPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace hovlo {

namespace {

const QColor kWindowColour(238, 238, 238);
const QColor kTitleColour(85, 85, 85);
// clInactiveCaptionText of the classic desktop scheme; only seen while the page is not painted.
const QColor kBrowserPanelColour(216, 228, 248);

constexpr int kButtonRowHeight = 34;
// After the first page is handled, until the print browser loads its page.
constexpr std::chrono::milliseconds kPrintBrowserDelay{1000};
constexpr int kLabelLeft = 4;
// The window is built once the engine has left this thread alone that long after the page's
// navigation: its start is done and it waits for the renderer process. The cap bounds the wait.
constexpr std::chrono::milliseconds kEngineStartQuiet{2};
constexpr std::chrono::milliseconds kEngineStartCap{150};

// Two lines; the first ends in a blank.
const char* const kHeaderDesignHtml =
    "Bitte formulieren Sie ihre Problembeschreibung oder einzelne Suchbegriffe unter \"Ihre "
    "Frage\". Sollten Sie keine passende Lösung finden, \n"
    "können Sie anschließend eine eMail an den Support verfassen.";

QFont PixelFont(const char* family, int pixelHeight, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A flat panel (both bevels off) in the parent's colour.
TVeskPanel* NewPanel(const char* name, QWidget* parent) {
    auto* panel = new TVeskPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setBevelInner(bvNone);
    panel->setBevelOuter(bvNone);
    return panel;
}

// The resource a banner's picture comes from, kept on the label until it is first shown.
const char* const kPictureProperty = "hovloPicture";

// A stretched picture (TImage with Stretch), at the screen's pixel density; it is read from its
// resource when first shown (ShowBanner): only the mode's own banner of the three is needed at
// start.
QLabel* NewImage(const char* name, const char* resource, QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setProperty(kPictureProperty, QString::fromLatin1(resource));
    image->setScaledContents(true);
    return image;
}

void ShowBanner(QLabel* banner, bool visible) {
    if (visible && banner->pixmap().isNull())
        banner->setPixmap(KitPicture(banner->property(kPictureProperty).toString(),
                                     banner->devicePixelRatioF()));
    banner->setVisible(visible);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A transparent label without click focus and without image spacing.
TVeskLabel* NewLabel(const char* name, QWidget* parent, const QFont& font, const QColor& colour) {
    auto* label = new TVeskLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setTransparent(true);
    label->setClickFocus(false);
    label->setSpacing(0);
    SetTextColour(label, colour);
    return label;
}

TVeskButton* NewButton(const char* name, const QString& caption, QWidget* parent, int left) {
    auto* button = new TVeskButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCaption(caption);
    button->setFont(KitFont());
    button->setRoundColor(kWindowColour);
    button->setGeometry(left, 5, 100, 23);
    return button;
}

// The mode combo box. Its focus shows as a kit edit field's does, in its frame: the style marks
// it only after Tab, and faintly.
class TModeComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(kKitFocusFrameColor), 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
};

// Fills a panel with one child (the alignment "client").
void FillWith(QWidget* panel, QWidget* child) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

} // namespace

TFormMain::TFormMain(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
    // The page first: the engine's start and the page's load, which run in processes of their
    // own, go on while the window is built. The visible browser joins its panel there.
    WebBrowser = new platform::TWebBrowser(this);
    // The before-navigate flag is read when the signal returns: connect directly.
    connect(WebBrowser, &platform::TWebBrowser::OnBeforeNavigate2, this,
            &TFormMain::WebBrowserBeforeNavigate2, Qt::DirectConnection);
    connect(WebBrowser, &platform::TWebBrowser::OnDocumentComplete, this, [this] {
        // Before the window stands, handled once it does, once for all completions until then;
        // a finished page waits for nothing else.
        if (!std::exchange(FDocumentCompleteWaiting, true)) {
            RunWhenBuilt([this] {
                FDocumentCompleteWaiting = false;
                WebBrowserDocumentComplete();
            });
        }
        if (FShowWhenBuilt)
            ShowWindow();
    });
    connect(WebBrowser, &platform::TWebBrowser::OnRendererTerminated, this,
            &TFormMain::WebBrowserRendererTerminated);
    // The configuration replaces it with its own, also with an empty one.
    setWindowTitle(QString::fromUtf8(kDefaultCaption));
    ReadRun(arguments);
    CollectCustomerData(FRun.FFieldList);
    CollectSystemData(FRun.FFieldList);
    // With the field list complete, a local form is filled the moment it has been parsed.
    if (!platform::Terminated())
        hovlo::FillWhenParsed(*WebBrowser, FRun);
}

void TFormMain::BuildWindow() {
    if (FBuilt)
        return;
    InitPictures();
    CreateControls();
    CreateMenu();
    Loaded();
    FormCreate();
    FBuilt = true;
    // What the page asked for before the window stood, in its order, from the loop: after the
    // window has been shown (a command may open a modal dialog).
    if (!FWhenBuilt.empty())
        QTimer::singleShot(0, this, &TFormMain::RunWaiting);
}

void TFormMain::RunWaiting() {
    while (!FWhenBuilt.empty()) {
        const std::function<void()> action = std::move(FWhenBuilt.front());
        FWhenBuilt.erase(FWhenBuilt.begin());
        action();
    }
}

void TFormMain::ShowWhenEngineWaits() {
    // Right after the page's navigation the engine needs this thread for a moment (it starts
    // the renderer process and the load); then it waits for that process. The window is built
    // in that wait instead of holding up the engine's start: at the latest after the cap, or at
    // once when the page has finished first.
    FShowWhenBuilt = true;
    platform::WhenThreadQuiet(this, kEngineStartQuiet, kEngineStartCap, [this] { ShowWindow(); });
}

void TFormMain::ShowWindow() {
    if (!std::exchange(FShowWhenBuilt, false))
        return;
    BuildWindow();
    show();
}

void TFormMain::RunWhenBuilt(std::function<void()> action) {
    if (FBuilt && FWhenBuilt.empty())
        action();
    else
        FWhenBuilt.push_back(std::move(action));
}

TFormMain::~TFormMain() {
    if (FHookInstalled)
        qApp->removeEventFilter(this);
}

void TFormMain::SetDialogs(QDialog* formKundendaten, QDialog* dlgAbout) {
    const auto given = [](QDialog* dialog) -> TDialogMaker {
        if (!dialog)
            return {};
        return [dialog] { return dialog; };
    };
    SetDialogs(given(formKundendaten), given(dlgAbout));
}

void TFormMain::SetDialogs(TDialogMaker formKundendaten, TDialogMaker dlgAbout) {
    FFormKundendaten = nullptr;
    FDlgAbout = nullptr;
    FMakeFormKundendaten = std::move(formKundendaten);
    FMakeDlgAbout = std::move(dlgAbout);
}

void TFormMain::CreateControls() {
    setObjectName(QStringLiteral("FormMain"));
    setMinimumSize(575, 300);
    setFont(KitFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    palette.setColor(QPalette::Button, kWindowColour);
    setPalette(palette);

    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("FormMainClient"));
    setCentralWidget(FClient);
    FClient->installEventFilter(this);

    // The header: banners below, the three labels over them.
    pnlImage = NewPanel("pnlImage", FClient);
    pnlImage->setGeometry(0, 0, kDesignWidth, 105);
    imgLogoOnline = NewImage("imgLogoOnline", ":/pictures/LogoOnline.jpg", pnlImage);
    imgLogoOnline->setGeometry(0, 0, kDesignWidth, 105);
    imgLogoFax = NewImage("imgLogoFax", ":/pictures/LogoFax.jpg", pnlImage);
    imgLogoFax->setGeometry(628, 12, 113, 33);
    imgLogoFax->hide();
    imgLogoBrief = NewImage("imgLogoBrief", ":/pictures/LogoBrief.jpg", pnlImage);
    imgLogoBrief->setGeometry(756, 12, 137, 33);
    imgLogoBrief->hide();
    // A screen reader says what the banner shows: the program and its mode.
    imgLogoOnline->setAccessibleName(QStringLiteral("Hovlo Online-Support"));
    imgLogoFax->setAccessibleName(QStringLiteral("Hovlo Fax"));
    imgLogoBrief->setAccessibleName(QStringLiteral("Hovlo Brief"));

    lblKundennummer = NewLabel("lblKundennummer", pnlImage, PixelFont("Verdana", 16, true),
                               palette.color(QPalette::WindowText));
    lblKundennummer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgTitle = NewLabel("lblProgTitle", pnlImage, PixelFont("Verdana", 24, true), kTitleColour);
    lblProgTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgTitle->setCaption(QStringLiteral("Veskora Produkt"));
    lblHeaderText = new TVeskHTMLStaticText(pnlImage);
    lblHeaderText->setObjectName(QStringLiteral("lblHeaderText"));
    lblHeaderText->setFont(PixelFont("Verdana", 15));
    SetTextColour(lblHeaderText, Qt::white);
    lblHeaderText->setAutoScroll(false);
    lblHeaderText->setMiniScroll(false);
    lblHeaderText->setAutoSizing(false);
    lblHeaderText->setAutoSizeType(asVertical);
    lblHeaderText->setShadowOffset(1);
    lblHeaderText->setVAlignment(tvaTop);
    lblHeaderText->setTransparent(true);
    lblHeaderText->HTMLText().SetText(QString::fromUtf8(kHeaderDesignHtml));
    // A screen reader reads the header from the top: the title before the customer line.
    lblProgTitle->stackUnder(lblKundennummer);
    const THeaderLabels& design = kHeaderDesign;
    QWidget* const labels[] = {lblProgTitle, lblKundennummer, lblHeaderText};
    for (std::size_t i = 0; i < design.size(); ++i)
        labels[i]->setGeometry(kLabelLeft, design[i].Top, design[i].Width, design[i].Height);

    // The button row over the background strip.
    pnlButtons = NewPanel("pnlButtons", FClient);
    pnlButtons->setGeometry(0, 105, kDesignWidth, kButtonRowHeight);
    imgBorder = NewImage("imgBorder", ":/pictures/Border.jpg", pnlButtons);
    imgBorder->setGeometry(0, 0, kDesignWidth, kButtonRowHeight);
    VeskLabel1 = NewLabel("VeskLabel1", pnlButtons, KitFont(), palette.color(QPalette::WindowText));
    VeskLabel1->setCaption(QString::fromUtf8("Ü&bertragungsart:"));
    VeskLabel1->setGeometry(4, 7, 85, 21);
    cmbVorlage = new TModeComboBox(pnlButtons);
    cmbVorlage->setObjectName(QStringLiteral("cmbVorlage"));
    cmbVorlage->setEditable(false);
    cmbVorlage->addItems({QStringLiteral("FAQ / Onlineformular"), QStringLiteral("Fax (offline)"),
                          QStringLiteral("Brief (offline)")});
    cmbVorlage->setGeometry(92, 7, 140, 21);
    VeskLabel1->setFocusControl(cmbVorlage);
    btnDatenEintragen =
        NewButton("btnDatenEintragen", QString::fromUtf8("&Formular füllen"), pnlButtons, 240);
    btnDatenEintragen->hide();
    btnDrucken = NewButton("btnDrucken", QStringLiteral("D&rucken..."), pnlButtons, 348);
    btnDrucken->hide();
    btnIhreDaten = NewButton("btnIhreDaten", QStringLiteral("&Ihre Daten..."), pnlButtons, 1042);

    // The visible browser fills the rest; the print browser sits in a panel at the bottom.
    VeskPanel1 = NewPanel("VeskPanel1", FClient);
    VeskPanel2 = NewPanel("VeskPanel2", VeskPanel1);
    VeskPanel2->setColor(kBrowserPanelColour);
    FillWith(VeskPanel1, VeskPanel2);
    WebBrowser->setParent(VeskPanel2);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    FillWith(VeskPanel2, WebBrowser);
    VeskPanel4 = NewPanel("VeskPanel4", FClient);
    VeskPanel4->setGeometry(0, 363, kDesignWidth, 163);
    WebPrint = new platform::TWebBrowser(VeskPanel4);
    WebPrint->setObjectName(QStringLiteral("WebPrint"));
    FillWith(VeskPanel4, WebPrint);
    // The print browser takes no room: it must not swallow the focus when tabbing, nor any
    // other input (the view's own focus policy does not cover the engine's widget inside it).
    WebPrint->setEnabled(false);
    FPrintCommand = new TPrintCommand(WebBrowser, WebPrint, this);
    // Right clicks are filtered by the message hook; no browser shows its own menu either.
    WebBrowser->ViewWidget()->setContextMenuPolicy(Qt::NoContextMenu);
    WebPrint->ViewWidget()->setContextMenuPolicy(Qt::NoContextMenu);

    setTabOrder(WebBrowser->ViewWidget(), cmbVorlage);
    setTabOrder(cmbVorlage, btnDatenEintragen);
    setTabOrder(btnDatenEintragen, btnDrucken);
    setTabOrder(btnDrucken, btnIhreDaten);

    // activated: only a choice of the user, never the index that ShowPage sets.
    connect(cmbVorlage, &QComboBox::activated, this, &TFormMain::cmbVorlageChange);
    connect(btnDatenEintragen, &TVeskButton::clicked, this, &TFormMain::btnDatenEintragenClick);
    connect(btnDrucken, &TVeskButton::clicked, this, &TFormMain::mDruckenClick);
    connect(btnIhreDaten, &TVeskButton::clicked, this, &TFormMain::mKundendatenClick);
}

void TFormMain::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    bar->setFont(KitFont());
    // The flat light look of the design's menu: white lists, a grey icon column, framed
    // highlight.
    bar->setStyleSheet(QStringLiteral(
        "QMenuBar { background: #eeeeee; }"
        "QMenuBar::item { padding: 3px 7px; background: transparent; }"
        "QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
        "QMenu { background: #ffffff; border: 1px solid #8a8a8a; }"
        "QMenu::item { padding: 4px 24px 4px 30px; border: 1px solid transparent; }"
        "QMenu::item:selected { background: #c1d2ee; border: 1px solid #316ac5; color: black; }"
        "QMenu::icon { padding-left: 6px; }"
        "QMenu::separator { height: 1px; background: #c5c5c5; margin: 3px 2px 3px 30px; }"));

    const QIcon printerImage(QStringLiteral(":/pictures/Menu1.png"));
    const QIcon infoImage(QStringLiteral(":/pictures/Menu2.png"));
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // Queued: a command that opens a modal window must not keep the one who triggered it
        // waiting, and a screen reader's "press" on a menu item waits for its reply.
        connect(action, &QAction::triggered, this, slot, Qt::QueuedConnection);
        return action;
    };

    QMenu* datei = bar->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("mDatei"));
    mSeiteEinrichten = addItem(datei, "mSeiteEinrichten", QStringLiteral("Seite &einrichten..."),
                               &TFormMain::mSeiteEinrichtenClick);
    mDrucken = addItem(datei, "mDrucken", QStringLiteral("D&rucken..."), &TFormMain::mDruckenClick);
    mDrucken->setIcon(printerImage);
    datei->addSeparator();
    mBeenden = addItem(datei, "mBeenden", QStringLiteral("&Beenden"), &TFormMain::mBeendenClick);
    mBeenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu* extras = bar->addMenu(QStringLiteral("E&xtras"));
    extras->setObjectName(QStringLiteral("mExtras"));
    mIESetup = addItem(extras, "mIESetup", QStringLiteral("&Internet Einstellungen"),
                       &TFormMain::mIESetupClick);

    QMenu* hilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("mHilfeMenu"));
    mHilfe = addItem(hilfe, "mHilfe", QStringLiteral("Hovlo-&Hilfe"), &TFormMain::mHilfeClick);
    // Shown in the menu; the key itself is taken by the message hook (see AppMessage).
    mHilfe->setShortcut(QKeySequence(Qt::Key_F1));
    hilfe->addSeparator();
    mAbout = addItem(hilfe, "mAbout", QStringLiteral("&Info..."), &TFormMain::mAboutClick);
    mAbout->setIcon(infoImage);
}

void TFormMain::Loaded() {
    FDesignWidth = kDesignWidth;
    FLabelDesign = kHeaderDesign;

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const TWindowPlacement placement = InitialWindowPlacement(area.width(), area.height());
    resize(placement.Width, placement.Height);
    move(area.left() + placement.Left, area.top() + placement.Top);
    if (placement.Maximise) {
        // Posted: the window is maximised once the run loop runs, after it has been shown.
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() | Qt::WindowMaximized); },
            Qt::QueuedConnection);
    }

    btnIhreDaten->move(pnlButtons->width() - btnIhreDaten->width() - kRightButtonMargin,
                       btnIhreDaten->y());
    LayoutClient();
}

void TFormMain::ReadRun(const QStringList& arguments) {
    FRun.FFirstLoad = true;
    FRun.FPageMode = pmOnline;
    FRun.FCustomerIni = std::make_unique<TVeskIni>();
    FRun.FFieldList.clear();
    // The folder of the program file itself, also when started through a link.
    QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.endsWith(QLatin1Char('/')))
        exeDir += QLatin1Char('/');
    FRun.FExeDir = exeDir.toStdString();
    if (!ReadCommandLine(arguments))
        platform::Terminate();
    if (!ReadSettings())
        platform::Terminate();
    // A run that ends before its loop starts loads no page: nothing would show it, and an
    // unusable configuration sends nothing to the support server (nor starts the engine). A
    // usable one asks the print system (on a thread of its own) and starts loading at once; the
    // page is filled from the loop, once the field list is complete. The print browser waits
    // until a moment after the first page is handled: it is needed for printing only.
    if (!platform::Terminated()) {
        SystemProbe().Prepare();
        FPrintPageDue = true;
        FPrintPage = QStringLiteral("about:blank");
        NavigateFor(FRun.FPageMode);
    }
}

void TFormMain::FormCreate() {
    if (!platform::Terminated())
        ShowPage(FRun.FPageMode, false);
    ComposeCustomerLine();
    lblProgTitle->setCaption(QString::fromStdString(FRun.FProductName));
    VeskPanel4->resize(VeskPanel4->width(), 0);
    LayoutClient();
}

bool TFormMain::ReadCommandLine(const QStringList& arguments) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(arguments[i].toStdString());
    return hovlo::ReadCommandLine(FRun, args, QDir::currentPath().toStdString());
}

bool TFormMain::ReadSettings() {
    std::string caption;
    if (!hovlo::ReadSettings(FRun, &caption))
        return false;
    setWindowTitle(QString::fromStdString(caption));
    return true;
}

void TFormMain::CollectCustomerData(TFieldList& list) {
    hovlo::CollectCustomerData(list, FRun);
}

void TFormMain::CollectSystemData(TFieldList& list) {
    hovlo::CollectSystemData(list, SystemProbe());
}

void TFormMain::ComposeCustomerLine() {
    const TVeskIni& store = *FRun.FCustomerIni;
    lblKundennummer->setCaption(QString::fromStdString(
        CustomerLine(store.GetVorname(), store.GetNachname(), store.GetKundenNr())));
}

void TFormMain::LayoutClient() {
    if (FDesignWidth == 0)
        return;
    const int width = FClient->width();
    const int height = FClient->height();
    pnlImage->resize(width, pnlImage->height());
    pnlImageResize();
    const int headerBottom = pnlImage->height();
    pnlButtons->setGeometry(0, headerBottom, width, kButtonRowHeight);
    imgBorder->setGeometry(0, 0, width, kButtonRowHeight);
    btnIhreDaten->move(width - btnIhreDaten->width() - kRightButtonMargin, btnIhreDaten->y());
    const int printHeight = VeskPanel4->height();
    const int printTop = std::max(headerBottom + kButtonRowHeight, height - printHeight);
    VeskPanel4->setGeometry(0, printTop, width, printHeight);
    VeskPanel1->setGeometry(0, headerBottom + kButtonRowHeight, width,
                            std::max(0, printTop - headerBottom - kButtonRowHeight));
}

void TFormMain::pnlImageResize() {
    // Nothing is scaled before Loaded has recorded the design geometry.
    if (FDesignWidth == 0)
        return;
    // The picture's own proportions, whatever the screen's pixel density (read from the file's
    // header; the picture itself may not be loaded yet).
    static const QSize picture =
        QImageReader(imgLogoOnline->property(kPictureProperty).toString()).size();
    const THeaderLayout layout = ScaleHeader(pnlImage->width(), picture.width(), picture.height(),
                                             FDesignWidth, FLabelDesign);
    pnlImage->resize(pnlImage->width(), layout.Height);
    const QRect client = pnlImage->rect();
    imgLogoOnline->setGeometry(client);
    if (FFaxAligned)
        imgLogoFax->setGeometry(client);
    if (FLetterAligned)
        imgLogoBrief->setGeometry(client);
    QWidget* const labels[] = {lblProgTitle, lblKundennummer, lblHeaderText};
    for (std::size_t i = 0; i < layout.Labels.size(); ++i) {
        const TLabelBounds& bounds = layout.Labels[i];
        labels[i]->setGeometry(labels[i]->x(), bounds.Top, std::max(0, bounds.Width),
                               std::max(0, bounds.Height));
        QFont font = labels[i]->font();
        // A font height is negative (a character height); Qt needs at least one pixel.
        font.setPixelSize(std::max(1, -bounds.FontHeight));
        labels[i]->setFont(font);
    }
}

void TFormMain::ShowPage(TPageMode mode, bool navigate) {
    FRun.FPageMode = mode;
    ShowBanner(imgLogoOnline, mode == pmOnline);
    ShowBanner(imgLogoBrief, mode == pmLetter);
    ShowBanner(imgLogoFax, mode == pmFax);
    {
        const QSignalBlocker noChangeEvent(cmbVorlage);
        cmbVorlage->setCurrentIndex(mode);
    }
    switch (mode) {
    case pmOnline:
        imgLogoOnline->setGeometry(pnlImage->rect());
        break;
    case pmFax:
        FFaxAligned = true;
        imgLogoFax->setGeometry(pnlImage->rect());
        break;
    case pmLetter:
        FLetterAligned = true;
        imgLogoBrief->setGeometry(pnlImage->rect());
        break;
    }
    if (navigate)
        NavigateFor(mode);
}

void TFormMain::NavigateFor(TPageMode mode) {
    switch (mode) {
    case pmOnline:
        WebBrowser->Navigate(QString::fromStdString(OnlineSupportAddress(FRun.FProductId)));
        break;
    case pmFax:
        WebBrowser->Navigate(QString::fromStdString(FRun.FFaxTemplate));
        NavigatePrintBrowser(QString::fromStdString(FRun.FFaxTemplate));
        break;
    case pmLetter:
        WebBrowser->Navigate(QString::fromStdString(FRun.FLetterTemplate));
        NavigatePrintBrowser(QString::fromStdString(FRun.FLetterTemplate));
        break;
    }
}

void TFormMain::NavigatePrintBrowser(const QString& address) {
    if (FPrintPageDue)
        FPrintPage = address;
    else
        WebPrint->Navigate(address);
}

void TFormMain::StartPrintBrowser() {
    if (!FPrintPageDue)
        return;
    FPrintPageDue = false;
    WebPrint->Navigate(FPrintPage);
}

void TFormMain::cmbVorlageChange(int index) {
    if (const auto mode = PageModeForIndex(index))
        ShowPage(*mode);
}

void TFormMain::WebBrowserBeforeNavigate2(const QString& url, const QString& initiator,
                                          bool* cancel) {
    const TCommandLink link = FindCommandLink(url.toStdString());
    if (link == clNone)
        return;
    *cancel = true;
    // A command starts programs and opens the customer's data: only the maker's own documents
    // may give one. A link in a foreign page or frame, or in a sandboxed frame, just ends.
    if (!IsTrustedDocument(initiator.toStdString()))
        return;
    // The action runs from the event loop's next turn: starting a navigation or a modal dialog
    // inside the engine's navigation request re-enters the engine while it is deciding.
    // Before the window stands, it waits for the window.
    QTimer::singleShot(0, this,
                       [this, link] { RunWhenBuilt([this, link] { RunCommandLink(link); }); });
}

void TFormMain::RunCommandLink(TCommandLink link) {
    switch (link) {
    case clFax:
        ShowPage(pmFax);
        break;
    case clBrief:
        ShowPage(pmLetter);
        break;
    case clMeineDaten:
        mKundendatenClick();
        break;
    case clIESetup:
        mIESetupClick();
        break;
    case clNone:
        break;
    }
}

void TFormMain::WebBrowserRendererTerminated() {
    // A run that is ending loads nothing more.
    if (platform::Terminated())
        return;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    QString address;
    switch (DecideRendererRecovery(FRendererDeaths, now)) {
    case rrReload:
        // Only the visible browser: the print browser gets a new renderer with its next print.
        if (FRun.FPageMode == pmOnline)
            address = QString::fromStdString(OnlineSupportAddress(FRun.FProductId));
        else
            address = QString::fromStdString(FRun.FPageMode == pmFax ? FRun.FFaxTemplate
                                                                     : FRun.FLetterTemplate);
        break;
    case rrErrorPage:
        address = QString::fromStdString(FRun.FExeDir + kErrorPageName);
        break;
    case rrNothing:
        return;
    }
    // From the loop: the engine is still reporting the death when this runs.
    QTimer::singleShot(0, this, [this, address] { WebBrowser->Navigate(address); });
}

void TFormMain::WebBrowserDocumentComplete() {
    TPageCallbacks cb;
    cb.SetButtons = [this](bool fillVisible, bool printVisible) {
        btnDatenEintragen->setVisible(fillVisible);
        btnDrucken->setVisible(printVisible);
    };
    cb.SetHeaderText = [this](const QString& text) { lblHeaderText->HTMLText().SetText(text); };
    // The print browser's first load (a renderer process of its own) waits a moment more, so
    // that it does not compete with the first paint of the filled form.
    cb.Finished = [this] {
        QTimer::singleShot(kPrintBrowserDelay, this, &TFormMain::StartPrintBrowser);
    };
    HandleDocumentComplete(*WebBrowser, FRun, cb);
}

void TFormMain::FillForm(const TFieldList& list) {
    hovlo::FillForm(*WebBrowser, list);
}

void TFormMain::mBeendenClick() {
    platform::Terminate();
}

void TFormMain::mKundendatenClick() {
    OpenDialog(FFormKundendaten, FMakeFormKundendaten);
}

void TFormMain::OpenDialog(QDialog*& dialog, TDialogMaker& maker) {
    if (!dialog && maker)
        dialog = std::exchange(maker, nullptr)();
    if (dialog)
        dialog->exec();
}

void TFormMain::mDruckenClick() {
    // The print command loads the print browser's page itself.
    FPrintPageDue = false;
    FPrintCommand->Print(FRun.FPageMode);
}

void TFormMain::mSeiteEinrichtenClick() {
    FPrintCommand->PageSetup(FRun.FPageMode);
}

void TFormMain::mHilfeClick() {
    ShowHelp();
}

void TFormMain::mAboutClick() {
    OpenDialog(FDlgAbout, FMakeDlgAbout);
}

void TFormMain::mIESetupClick() {
    RunIESetup();
}

void TFormMain::btnDatenEintragenClick() {
    FillForm(FRun.FFieldList);
}

bool TFormMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QMainWindow::event(event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // FormClose: the hook goes, and closing the main window ends the run.
    FormDeactivate();
    event->accept();
    platform::Terminate();
}

void TFormMain::FormActivate() {
    if (FHookInstalled)
        return;
    qApp->installEventFilter(this);
    FHookInstalled = true;
}

void TFormMain::FormDeactivate() {
    if (!FHookInstalled)
        return;
    qApp->removeEventFilter(this);
    FHookInstalled = false;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FClient && event->type() == QEvent::Resize) {
        LayoutClient();
        return false;
    }
    if (!FHookInstalled)
        return false;
    // The event type first: the engine's own objects (built without type information) see
    // other events through this filter too, and are never looked at.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // The engine's objects see the same input after the widget that holds them; a widget is
    // told by its address alone, so that nothing of theirs is called.
    const QWidgetList widgets = QApplication::allWidgets();
    const auto widget = std::find_if(widgets.begin(), widgets.end(), [watched](QWidget* w) {
        return static_cast<QObject*>(w) == watched;
    });
    if (widget == widgets.end())
        return false;
    return AppMessage(*widget, event);
}

bool TFormMain::AppMessage(QWidget* target, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Right clicks never reach the page (or any other control of the window).
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
               target->window() == this;
    case QEvent::ContextMenu:
        return target->window() == this;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+F1 is a system key and no help request.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & Qt::AltModifier) ||
            target->window() != this)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Claimed here so that the key press follows (the menu shortcut does not fire).
            event->accept();
            return true;
        }
        mHilfe->trigger();
        return true;
    }
    default:
        return false;
    }
}

} // namespace hovlo
