#pragma once
#include "backup/Restore.h"

#include <QDialog>
#include <QList>

class QCheckBox;

// The restore window: one check-list line per file of a cabinet; a line's link restores that file,
// "Odtwórz zaznaczone pliki" the checked ones.
class TeZunCabRozpakuj : public QDialog {
    Q_OBJECT
public:
    explicit TeZunCabRozpakuj(const QString& cabinetPath, QWidget* parent = nullptr);
    int Restored() const { return restored_; }
    QCheckBox* LineBox(int index) const { return boxes_.value(index); }
    void RestoreLink(const QString& link);
    void RestoreChecked();

private:
    QString cabinetPath_;
    QList<RestoreLine> lines_;
    QList<QCheckBox*> boxes_;
    int restored_ = 0;
};
