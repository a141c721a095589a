#pragma once
#include "payments/TransferList.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class TDziennikItem;
class TransferListModel;
class TzunDateEdit;

// "Przelewy": the printed and the planned payments, filtered by state, content and dates, grouped
// with subtotals when asked, and every action on a payment: new transfers, printing again,
// planning and cloning, the bank's confirmation, editing, deleting and the printed list.
class TeModulPrzelewy : public QDialog {
    Q_OBJECT

public:
    explicit TeModulPrzelewy(QWidget* parent = nullptr);
    ~TeModulPrzelewy() override;

    // Rebuilds the grid and the summary from the bases with the window's choices.
    void RefreshTransferList();
    // The payment of the selected row; the grouping message for a group row or no row.
    TDziennikItem* SelectedTransfer() const;
    void SelectRow(int row);
    TransferListModel& Model() const { return *model_; }
    QMenu& Menu() const { return *menu_; }
    TransferListOptions Options() const;

    // "Pokaż wszystkie": the three panels closed, the list rebuilt.
    void ShowAll();
    // Opens or closes a panel (0 content, 1 grouping, 2 dates) as a click on its label does.
    void TogglePanel(int panel);
    bool PanelOpen(int panel) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* BuildLeftPanel();
    QWidget* BuildContentPanel();
    QWidget* BuildGroupPanel();
    QWidget* BuildDatePanel();
    QWidget* BuildListArea();
    void BuildActions();
    QAction* MakeAction(const QString& caption, const QString& name, void (TeModulPrzelewy::*run)());
    void ApplySettings(const TransferWindowSettings& settings);
    TransferWindowSettings CurrentSettings() const;
    void ChoosePeriod(int index);
    void FocusChanged(QWidget* old, QWidget* now);

    // The actions.
    void NewTransfer();
    void NewTaxPayment();
    void NewZusPayment();
    void ShowJournalWindow();
    void PrintAgain();
    void PaySameToday();
    void PlanSame();
    void CloneAndPrint();
    void PrintNew();
    void MarkConfirmed();
    void EditSelected();
    void DeleteSelected();
    void PrintList();
    void ImportFromDbf();

    std::array<QRadioButton*, 4> states_{};
    std::array<QWidget*, 3> panels_{};
    QLineEdit* eTYtulem_ = nullptr;
    QLineEdit* eWystawca_ = nullptr;
    QLineEdit* eOdbiorca_ = nullptr;
    QComboBox* cbGrupujWedlug_ = nullptr;
    QCheckBox* cbSortuj_ = nullptr;
    QComboBox* cbOkres_ = nullptr;
    TzunDateEdit* deData1_ = nullptr;
    TzunDateEdit* deData2_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* lbOgolem_ = nullptr;
    TransferListModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    QList<QAction*> panelActions_;  // the left panel's labels
    bool shown_ = false;
};

// Opens the transfers window modally, maximised; true when it closed with OK.
bool OpenTransfersWindow();
