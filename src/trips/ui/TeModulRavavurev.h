#pragma once
#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableView;
class TDelegacja;
class TripListModel;

// "Delegacje krajowe", the trip list: every trip of the trip base in a grid with its dates, people,
// places and money, and every action on a trip. Actions that need a trip take the selected one.
class TeModulRavavurev : public QDialog {
public:
    explicit TeModulRavavurev(QWidget* parent = nullptr);

    // Rebuilds the grid, the summary and the enabled state of the actions; the selected trip stays
    // selected when it is still listed.
    void RefreshTripList();
    // The trip of the current row; none, or with required the error "Nie zaznaczono żadnej
    // Delegacji!", when the row holds no trip.
    const TDelegacja* SelectedTrip(bool required) const;
    // The selected trip for an action that may change it (the trip base hands it out for change).
    TDelegacja* SelectedTripForChange() const;
    void SelectRow(int row);

    // The actions by object name ("bNowa", "bEdycja", ...), for the panel, the menu and the tests.
    QAction* Action(const QString& objectName) const;
    QTableView* Grid() const { return grid_; }
    QString Summary() const { return summary_; }
    QMenu* PopupMenu() const { return menu_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* AddAction(const QString& caption, const char* objectName, std::function<void()> run);
    QWidget* BuildPanel();
    QWidget* BuildListArea();
    void BuildMenu();
    void UpdateActions();
    void FitColumns();
    void OnDoubleClick();
    void EditSelected();
    void Settle();
    void PrintList();
    void Delete();

    TripListModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* lbPodsumowanie_ = nullptr;
    QCheckBox* cbWstecz_ = nullptr;
    QMenu* menu_ = nullptr;
    QString summary_;
};

// Opens the trip list modally, maximised, and frees it when it closes.
void OpenTripList();
