#pragma once
#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QTableView;
class TDelegacja;
class TDelegacjaZagraniczna;
class TripListModel;

// "Delegacje krajowe", the trip list: every trip of the trip base, and of the foreign trip base, in a
// grid with its dates, people, places, money and country, filtered by kind ("wszystkie / krajowe /
// zagraniczne", remembered), and every action on a trip. Actions that need a trip take the selected
// one; on a foreign trip editing, settling, printing and paying go to its own window and documents.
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
    // The foreign trip of the current row, handed out for change; none for a domestic or empty row.
    TDelegacjaZagraniczna* SelectedForeignTrip() const;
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
    QComboBox* cbRodzaj_ = nullptr;  // which kinds of trips are listed
    QMenu* menu_ = nullptr;
    QString summary_;
};

// Opens the trip list modally, maximised, and frees it when it closes.
void OpenTripList();
