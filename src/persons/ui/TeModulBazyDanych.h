#pragma once
#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTabWidget;
struct DatabaseTab;

// "Wewnętrzne bazy danych": one tab per base with its description and its maintenance actions
// (editing, export, clearing, adding persons from other bases, merging another file).
class TeModulBazyDanych : public QDialog {
    Q_OBJECT

public:
    explicit TeModulBazyDanych(QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tsBazy_; }
    QLabel* InfoLabel(int tab) const { return info_.value(tab); }
    // Every tab's description again (after any action that changed a base).
    void RefreshDescriptions();

private:
    QWidget* MakePage(const DatabaseTab& tab);
    QPushButton* Button(const QString& caption, const QString& name, std::function<void()> action, bool enabled = true);

    QTabWidget* tsBazy_;
    QList<QLabel*> info_;
};

// The database editor, modal.
void OpenDatabaseEditor(QWidget* parent = nullptr);
