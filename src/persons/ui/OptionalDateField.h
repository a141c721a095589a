#pragma once
#include <QDateEdit>

// A date that may be empty (no date), kept as a day-count value; the Delete key empties it.
class OptionalDateField : public QDateEdit {
public:
    explicit OptionalDateField(QWidget* parent = nullptr);
    double Value() const;  // day number, 0 for no date
    void SetValue(double dateTime);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
