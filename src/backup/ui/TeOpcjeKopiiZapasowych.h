#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

// The backup options window: the large-copy and small-copy settings and the list of large copies
// to restore from. Closing it stores every setting.
class TeOpcjeKopiiZapasowych : public QDialog {
    Q_OBJECT
public:
    explicit TeOpcjeKopiiZapasowych(int page = 0, QWidget* parent = nullptr);
    void done(int result) override;
    // Fills the restore page's list from the backup folder.
    void RefreshCopies();

private:
    QWidget* LargePage();
    QWidget* SmallPage();
    QWidget* RestorePage();
    void StoreSettings();
    void SetFolder(const QString& folder);

    QTabWidget* pages_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QCheckBox* makeLarge_ = nullptr;
    QSpinBox* interval_ = nullptr;
    QRadioButton* pruneAuto_ = nullptr;
    QRadioButton* pruneAsk_ = nullptr;
    QRadioButton* pruneNever_ = nullptr;
    QSpinBox* largeAge_ = nullptr;
    QCheckBox* makeSmall_ = nullptr;
    QCheckBox* pruneSmall_ = nullptr;
    QSpinBox* smallAge_ = nullptr;
    QCheckBox* copyFirst_ = nullptr;
    QWidget* copiesBox_ = nullptr;
    QVBoxLayout* copies_ = nullptr;
};
