#pragma once
#include "persons/TSkarboweDane.h"

#include <QDialog>
#include <QList>
#include <utility>

class OptionalDateField;
class QComboBox;
class QLineEdit;

// The tax data dialog: the names, the birth date and the address a person's tax forms need.
class TeEdycjaDanychSkarbowych : public QDialog {
    Q_OBJECT

public:
    explicit TeEdycjaDanychSkarbowych(QWidget* parent = nullptr);

    void Load(const TSkarboweDane& dane);
    // The loaded record with the dialog's fields; the texts the dialog does not show stay.
    TSkarboweDane Dane() const;
    QLineEdit* Field(TSkarboweDane::Member member) const;
    void accept() override;  // "Zastosuj i zamknij"

private:
    TSkarboweDane dane_;
    QComboBox* cbRodzaj_;
    OptionalDateField* eDataUrodzenia_;
    QList<std::pair<TSkarboweDane::Member, QLineEdit*>> edits_;
};
