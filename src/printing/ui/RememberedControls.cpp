#include "printing/ui/RememberedControls.h"

#include "platform/Settings.h"
#include "text/ui/LengthLimit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {
QString Name(const QWidget* w, const char* property) { return w->objectName() + "." + property; }

// Lines are kept one value each after their count, so no value holds a line break.
QStringList ReadLines(const QString& section, const QString& name, bool* found)
{
    const int count = ReadSettingInt(section, name + ".Count", -1);
    *found = count >= 0;
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << ReadSetting(section, name + "." + QString::number(i), {});
    return lines;
}
}  // namespace

void RestoreControls(const QString& section, const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->isEditable()) {
                const QString text = ReadSetting(section, Name(w, "Text"), combo->currentText());
                combo->setCurrentText(CutToLimitOf(w, text));
            } else {
                const int index = ReadSettingInt(section, Name(w, "ItemIndex"), combo->currentIndex());
                if (index >= 0 && index < combo->count())
                    combo->setCurrentIndex(index);
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setChecked(ReadSettingBool(section, Name(w, "Checked"), button->isChecked()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(CutToLimitOf(w, ReadSetting(section, Name(w, "Text"), edit->text())));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            bool found = false;
            const QStringList lines = ReadLines(section, Name(w, "Lines"), &found);
            if (found)
                memo->setPlainText(lines.join('\n'));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const QString page = ReadSetting(section, Name(w, "ActivePage"), {});
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName() == page)
                    tabs->setCurrentIndex(i);
        }
    }
}

void StoreControls(const QString& section, const QList<QWidget*>& controls)
{
    for (QWidget* w : controls) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->isEditable())
                WriteSetting(section, Name(w, "Text"), CutToLimitOf(w, combo->currentText()));
            else
                WriteSettingInt(section, Name(w, "ItemIndex"), combo->currentIndex());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            WriteSettingBool(section, Name(w, "Checked"), button->isChecked());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            WriteSetting(section, Name(w, "Text"), CutToLimitOf(w, edit->text()));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            const QStringList lines = memo->toPlainText().split('\n');
            WriteSettingInt(section, Name(w, "Lines") + ".Count", int(lines.size()));
            for (int i = 0; i < lines.size(); ++i)
                WriteSetting(section, Name(w, "Lines") + "." + QString::number(i), lines[i]);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            if (tabs->currentWidget())
                WriteSetting(section, Name(w, "ActivePage"), tabs->currentWidget()->objectName());
        }
    }
}
