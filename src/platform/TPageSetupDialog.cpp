#include "platform/TPageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace hovlo::platform {

namespace {

// Offered when no printer says what it takes.
QList<QPageSize> CommonPageSizes() {
    QList<QPageSize> sizes;
    for (auto id : {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter,
                    QPageSize::Legal, QPageSize::B5})
        sizes.append(QPageSize(id));
    return sizes;
}

} // namespace

QList<TPrinterChoice> InstalledPrinters() {
    QList<TPrinterChoice> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.append(TPrinterChoice{info.printerName(), info.isDefault(),
                                       info.supportedPageSizes(), info.defaultPageSize()});
    return printers;
}

TPageSetupDialog::TPageSetupDialog(QList<TPrinterChoice> printers, const QString& printer,
                                   const QPageLayout& layout, QWidget* parent)
    : QDialog(parent), FPrinters(std::move(printers)) {
    setObjectName(QStringLiteral("dlgSeiteEinrichten"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    auto* column = new QVBoxLayout(this);

    grpDrucker = new QGroupBox(QStringLiteral("Drucker"), this);
    grpDrucker->setObjectName(QStringLiteral("grpDrucker"));
    auto* printerForm = new QFormLayout(grpDrucker);
    cmbDrucker = new QComboBox(grpDrucker);
    cmbDrucker->setObjectName(QStringLiteral("cmbDrucker"));
    printerForm->addRow(QStringLiteral("&Name:"), cmbDrucker);
    column->addWidget(grpDrucker);

    auto* paperGroup = new QGroupBox(QStringLiteral("Papier"), this);
    paperGroup->setObjectName(QStringLiteral("grpPapier"));
    auto* paperForm = new QFormLayout(paperGroup);
    cmbPapier = new QComboBox(paperGroup);
    cmbPapier->setObjectName(QStringLiteral("cmbPapier"));
    paperForm->addRow(QStringLiteral("&Seitengröße:"), cmbPapier);
    column->addWidget(paperGroup);

    auto* orientationGroup = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    orientationGroup->setObjectName(QStringLiteral("grpAusrichtung"));
    auto* orientationColumn = new QVBoxLayout(orientationGroup);
    rbHochformat = new QRadioButton(QStringLiteral("&Hochformat"), orientationGroup);
    rbQuerformat = new QRadioButton(QStringLiteral("&Querformat"), orientationGroup);
    rbHochformat->setObjectName(QStringLiteral("rbHochformat"));
    rbQuerformat->setObjectName(QStringLiteral("rbQuerformat"));
    orientationColumn->addWidget(rbHochformat);
    orientationColumn->addWidget(rbQuerformat);
    (layout.orientation() == QPageLayout::Landscape ? rbQuerformat : rbHochformat)
        ->setChecked(true);
    column->addWidget(orientationGroup);

    auto* marginGroup = new QGroupBox(QStringLiteral("Ränder"), this);
    marginGroup->setObjectName(QStringLiteral("grpRaender"));
    auto* marginForm = new QFormLayout(marginGroup);
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    const auto marginBox = [&](const char* name, const char* label, qreal value) {
        auto* box = new QDoubleSpinBox(marginGroup);
        box->setObjectName(QString::fromLatin1(name));
        box->setDecimals(1);
        box->setRange(0, 100);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(value);
        marginForm->addRow(QString::fromUtf8(label), box);
        return box;
    };
    edOben = marginBox("edOben", "&Oberer Rand:", mm.top());
    edLinks = marginBox("edLinks", "&Linker Rand:", mm.left());
    edRechts = marginBox("edRechts", "&Rechter Rand:", mm.right());
    edUnten = marginBox("edUnten", "&Unterer Rand:", mm.bottom());
    column->addWidget(marginGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // The printer chosen before, else the default printer, else the first.
    int chosen = -1;
    for (int i = 0; i < FPrinters.size(); ++i) {
        cmbDrucker->addItem(FPrinters[i].Name);
        if (FPrinters[i].Name == printer || (chosen < 0 && FPrinters[i].Default))
            chosen = i;
    }
    grpDrucker->setVisible(!FPrinters.isEmpty());
    cmbDrucker->setCurrentIndex(FPrinters.isEmpty() ? -1 : std::max(chosen, 0));
    FillPaper(layout.pageSize());
    connect(cmbDrucker, &QComboBox::currentIndexChanged, this,
            [this] { FillPaper(cmbPapier->currentData().value<QPageSize>()); });
    connect(cmbPapier, &QComboBox::currentIndexChanged, this, &TPageSetupDialog::PaperChanged);
}

void TPageSetupDialog::FillPaper(const QPageSize& wanted) {
    const int index = cmbDrucker->currentIndex();
    const TPrinterChoice* printer = index >= 0 ? &FPrinters[index] : nullptr;
    const QList<QPageSize> sizes =
        printer && !printer->PageSizes.isEmpty() ? printer->PageSizes : CommonPageSizes();
    const QSignalBlocker quiet(cmbPapier);
    cmbPapier->clear();
    // The wanted size where the printer has it, else the printer's default, else the first.
    int keep = -1;
    int fallback = 0;
    for (const QPageSize& size : sizes) {
        cmbPapier->addItem(size.name(), QVariant::fromValue(size));
        if (keep < 0 && wanted.isValid() && size.isEquivalentTo(wanted))
            keep = cmbPapier->count() - 1;
        if (printer && size.isEquivalentTo(printer->DefaultPageSize))
            fallback = cmbPapier->count() - 1;
    }
    cmbPapier->setCurrentIndex(keep >= 0 ? keep : fallback);
    PaperChanged();
}

void TPageSetupDialog::PaperChanged() {
    // A margin may take at most a little less than half the paper's short side, so that
    // something is left to print on in either orientation.
    const QSizeF paper = cmbPapier->currentData().value<QPageSize>().size(QPageSize::Millimeter);
    const qreal most =
        std::min<qreal>(100, std::floor(std::min(paper.width(), paper.height()) / 2) - 10);
    for (QDoubleSpinBox* box : {edOben, edLinks, edRechts, edUnten})
        box->setMaximum(std::max<qreal>(most, 0));
}

QPageLayout TPageSetupDialog::Layout() const {
    const QPageSize size = cmbPapier->currentData().value<QPageSize>();
    return QPageLayout(
        size, rbQuerformat->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(edLinks->value(), edOben->value(), edRechts->value(), edUnten->value()),
        QPageLayout::Millimeter);
}

QString TPageSetupDialog::PrinterName() const {
    return cmbDrucker->currentIndex() >= 0 ? cmbDrucker->currentText() : QString();
}

} // namespace hovlo::platform
