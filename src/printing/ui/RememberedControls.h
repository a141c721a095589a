#pragma once
#include <QList>
#include <QString>

class QWidget;

// The form-state store: the values of a window's controls kept in the registry under
// Software\ZUN\<section>, each named by the control and the property it restores
// ("cbKoperta.ItemIndex", "rbAdresat.Checked", "eAdresatKod.Text", "mPrawy.Lines", "pcCo.ActivePage").
// Combo boxes keep their index (an editable one its text), check boxes and radio buttons their
// check mark, edits their text, multi-line edits their lines, tab widgets their page. A text is kept
// and read back no longer than its field's limit (text/ui/LengthLimit.h): longer values of old
// settings are cut when read.
void RestoreControls(const QString& section, const QList<QWidget*>& controls);
void StoreControls(const QString& section, const QList<QWidget*>& controls);
