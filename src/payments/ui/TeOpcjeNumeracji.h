#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "Numeracja dokumentów": the prefix, last counter and suffix of every numbered document of the
// family, each row with the number as it prints with today's date. "Ustaw opcje!" writes them all.
class TeOpcjeNumeracji : public QDialog {
public:
    explicit TeOpcjeNumeracji(QWidget* parent = nullptr);
    void accept() override;

private:
    struct RowFields {
        QLineEdit* prefix;
        QSpinBox* counter;
        QLineEdit* suffix;
        QLabel* preview;
    };
    void RefreshPreviews();
    QList<RowFields> rows_;
    QCheckBox* cbZeruj_ = nullptr;
};

// Opens the dialog; true when the settings were written.
bool OpenNumberingOptions(QWidget* parent = nullptr);
