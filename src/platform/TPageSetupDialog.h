// The page-setup dialog ("Seite einrichten"): printer, paper size, orientation and margins in
// one window, in the words of Qt's own German print dialogs. It offers the printers CUPS knows
// and the paper sizes of the chosen one; without any printer it offers the common paper sizes,
// and the output goes to a PDF file from the preview. Used by TPrintHandler::PageSetup.
#pragma once

#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;

namespace hovlo::platform {

// One printer as page setup shows it.
struct TPrinterChoice {
    QString Name;
    bool Default = false;
    QList<QPageSize> PageSizes; // empty: the common sizes
    QPageSize DefaultPageSize;
};

// The printers CUPS knows, in its order.
QList<TPrinterChoice> InstalledPrinters();

class TPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // printer: the one chosen before (empty or unknown: the default printer, else the first).
    TPageSetupDialog(QList<TPrinterChoice> printers, const QString& printer,
                     const QPageLayout& layout, QWidget* parent = nullptr);

    // What the dialog shows now.
    QPageLayout Layout() const;
    // Empty when there is no printer.
    QString PrinterName() const;

private:
    // Offers the chosen printer's paper sizes, keeping the wanted one where it can.
    void FillPaper(const QPageSize& wanted);
    void PaperChanged();

    QList<TPrinterChoice> FPrinters;
    QGroupBox* grpDrucker;
    QComboBox* cmbDrucker;
    QComboBox* cmbPapier;
    QRadioButton* rbHochformat;
    QRadioButton* rbQuerformat;
    QDoubleSpinBox* edOben;
    QDoubleSpinBox* edLinks;
    QDoubleSpinBox* edRechts;
    QDoubleSpinBox* edUnten;
};

} // namespace hovlo::platform
