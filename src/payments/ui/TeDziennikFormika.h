#pragma once
#include "payments/JournalSettings.h"

#include <QDialog>
#include <array>
#include <memory>

class JournalModel;
class QAction;
class QCheckBox;
class QComboBox;
class TzunDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TDziennikItem;
class tZunList;

// "Dziennik dokumentów": the journal of printed documents, filtered by kind, persons, title and date,
// with the number and the sum of the listed documents, the preview of the selected one, and the
// actions on it (delete, edit, mark as sent on a bulk list, print again) and on the list (print,
// save to a file). The filters are remembered when the window closes. It shows the journal or, read
// only, the archive of a past year (the same filters, sums, printing, export and printing again), and
// moves the entries of past years to their archives.
class TeDziennikFormika : public QDialog {
public:
    explicit TeDziennikFormika(QWidget* parent = nullptr);
    ~TeDziennikFormika() override;

    // The archive of a year in place of the journal; 0: the journal again.
    void ShowYear(int year);
    int ShownYear() const { return archiveYear_; }
    // "Przenieś do archiwum...": the user chooses the years; the list follows.
    void MoveToArchive();

    // Rebuilds the list from the journal base with the window's filters.
    void RefreshJournalList();
    const TDziennikItem* SelectedEntry() const;
    // The selected entry for an action that may change it (the journal hands it out for change).
    TDziennikItem* SelectedForChange() const;
    void SelectEntry(const TDziennikItem* entry);
    JournalModel& Model() const { return *model_; }
    QMenu& Menu() const { return *menu_; }

    // The actions of the menu and the buttons.
    void DeleteSelected();
    void EditSelected();
    void EditPaymentOfSelected();
    void MarkSelectedOnBulkList();
    void ReprintSelected();
    void PrintList();
    void SaveToFile();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* BuildFilterPanel();
    QWidget* BuildListArea();
    void BuildMenu();
    void ApplySettings(const JournalWindowSettings& settings);
    JournalWindowSettings CurrentSettings() const;
    void SelectionChanged();
    void ShowContextMenu(const QPoint& at);
    void FillYears();
    tZunList& ShownBase() const;

    std::array<QCheckBox*, size_t(KindFilterGroup::Count)> groupBoxes_{};
    QLineEdit* eWDAnych_ = nullptr;
    QLineEdit* eWTresci_ = nullptr;
    TzunDateEdit* deDziennikOd_ = nullptr;
    TzunDateEdit* deDziennikDo_ = nullptr;
    QCheckBox* cbSkracaj_ = nullptr;
    QLabel* lbZawartosc_ = nullptr;
    QPushButton* bWydrukujJeszczeRaz_ = nullptr;
    QTableView* sgDZiennik_ = nullptr;
    QLabel* lbSuma_ = nullptr;
    JournalModel* model_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* miUsun_ = nullptr;
    QAction* miEdytujPrzelew_ = nullptr;
    QAction* miEdytuj_ = nullptr;
    QAction* miZbiorowka_ = nullptr;
    QAction* miArchiwum_ = nullptr;
    QComboBox* cbRok_ = nullptr;        // the journal, then the archives by year
    std::unique_ptr<tZunList> archive_;  // the archive shown, read only
    int archiveYear_ = 0;
    bool applying_ = false;  // filters being set: one rebuild at the end
    bool shown_ = false;
};

// Opens the journal window modally (the busy cursor while it is made).
void ShowJournal(QWidget* parent = nullptr);
