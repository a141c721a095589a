#pragma once
#include "payments/JournalSettings.h"

#include <QDialog>
#include <array>

class JournalModel;
class QAction;
class QCheckBox;
class TzunDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TDziennikItem;

// "Dziennik dokumentów": the journal of printed documents, filtered by kind, persons, title and date,
// with the number and the sum of the listed documents, the preview of the selected one, and the
// actions on it (delete, edit, mark as sent on a bulk list, print again) and on the list (print,
// save to a file). The filters are remembered when the window closes.
class TeDziennikFormika : public QDialog {
public:
    explicit TeDziennikFormika(QWidget* parent = nullptr);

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
    bool applying_ = false;  // filters being set: one rebuild at the end
    bool shown_ = false;
};

// Opens the journal window modally (the busy cursor while it is made).
void ShowJournal(QWidget* parent = nullptr);
