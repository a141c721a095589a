#pragma once
#include <QLineEdit>

class QCalendarWidget;

// The program's date field. The user types day-month-year ("15-03-2024", "7-11-2024") and gets
// exactly that date; text that is not a date is marked in red with a hint and never stands for some
// other date. The field may be empty (no date); the Delete key empties it; the button at its end
// opens a calendar.
class TzunDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TzunDateEdit(QWidget* parent = nullptr);

    double Value() const;        // day number; 0 for no date and for text that is not a date
    void SetValue(double dateTime);  // the whole day of a date-time; 0 empties the field
    bool HoldsDate() const;      // a date or empty: false only for text that is not a date

    // The first field under a window whose text is not a date (none: nullptr). A window that stores
    // its fields calls this first, says which field is wrong and keeps the dialog open.
    static TzunDateEdit* FirstInvalid(QWidget* window);
    // Shows the message about the field, puts the focus on it; false when there was one.
    static bool RefuseInvalid(QWidget* window);

    // Never narrower than a whole date beside the calendar button.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The day number changed (0: the field became empty or stopped holding a date).
    void valueChanged(double day);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowState();
    void OpenCalendar();
    double lastValue_ = 0;
};
