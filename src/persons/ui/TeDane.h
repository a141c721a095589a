#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QTextBrowser;
class QPushButton;
class QTableWidget;
class tZunItem;
class tZunList;

// The person database window: the persons of one list (a base, or a plain list of imported
// persons), added, copied, edited, deleted, sorted, moved, searched and rid of clones.
class TeDane : public QDialog {
    Q_OBJECT

public:
    TeDane(tZunList& list, const QString& caption, QWidget* parent = nullptr);

    QTableWidget* Table() const { return sgDane_; }
    QLabel* StatusLabel() const { return lbStatus_; }
    QTextBrowser* Details() const { return lbSzczegoly_; }
    int SelectedRow() const;
    void SelectRow(int row);
    void Rebuild();

    // The actions, as the buttons and the pop-up menu run them.
    void Edit();
    void AddNew();
    void AddCopy();
    void Delete();
    void Sort();
    void Move(int delta);
    void ShowAsTable();
    void RemoveClones();
    void Search();
    void CloseWindow();

    bool ClosedNormally() const { return closedNormally_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void Selected();
    QPushButton* AddButton(const QString& caption, const char* name, void (TeDane::*action)());
    QAction* AddMenuAction(const QString& caption, const QKeySequence& keys, void (TeDane::*action)());
    void Guarded(void (TeDane::*action)());

    tZunList& list_;
    QTableWidget* sgDane_;
    QLabel* lbStatus_;
    QTextBrowser* lbSzczegoly_;
    bool closedNormally_ = false;
};

// Opens the window modally; true when it was closed with "Zamknij" or Escape. False, without a
// window, for no list. The list is saved when the window closes.
bool OpenPersonBase(tZunList* list, const QString& caption, QWidget* parent = nullptr);
