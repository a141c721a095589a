#pragma once
#include "reports/ListSheets.h"
#include "reports/Report.h"

#include <QDialog>

class QChartView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

// "Raporty": the trip costs, the advances and the payments of the journal, each as a table with its
// total row and a chart beside it, over a period and for an employee and a destination; printed or
// saved as PDF through the print engine, saved as XLSX or CSV. The window remembers its choices.
class TeRaporty : public QDialog {
public:
    explicit TeRaporty(QWidget* parent = nullptr);

    ReportRequest Request() const;
    const Report& CurrentReport() const { return report_; }
    // Builds the report anew from the controls and shows it.
    void Recompute();
    QTableWidget* Table() const { return table_; }
    QChartView* ChartView() const { return chartView_; }

    void done(int result) override;

private:
    QWidget* BuildControls();
    void ShowReport();
    void SaveSheet(SheetFormat format);
    QList<QWidget*> RememberedControls() const;

    QComboBox* cbRaport_ = nullptr;
    QComboBox* cbWedlug_ = nullptr;
    QCheckBox* cbOkres_ = nullptr;
    QDateEdit* deOd_ = nullptr;
    QDateEdit* deDo_ = nullptr;
    QLineEdit* ePracownik_ = nullptr;
    QLineEdit* eMiejsce_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChartView* chartView_ = nullptr;
    Report report_;
    bool restoring_ = false;
};

// Opens the reports window modally and frees it when it closes.
void OpenReports(QWidget* parent = nullptr);
