#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QSpinBox;

// "Opcje druków: przelewy i wpłaty": the switches of the bank forms, the fill and caption fonts and the
// sheet offsets of every pre-printed form's sections. "Ustaw opcje!" stores them.
class TeOpcjePrzelewow : public QDialog {
    Q_OBJECT

public:
    explicit TeOpcjePrzelewow(QWidget* parent = nullptr);

private:
    void Show();
    void Store();

    QList<QCheckBox*> switches_;
    QFontComboBox* fillFace_ = nullptr;
    QSpinBox* fillSize_ = nullptr;
    QFontComboBox* captionFace_ = nullptr;
    QSpinBox* captionSize_ = nullptr;
    QList<QDoubleSpinBox*> offsetsX_, offsetsY_;
};
