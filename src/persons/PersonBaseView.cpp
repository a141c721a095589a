#include "persons/PersonBaseView.h"

#include "persons/PersonTexts.h"
#include "platform/Messages.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupEscape.h"
#include "text/MarkupHtml.h"

QString PersonRowText(const ZunPersistent* item)
{
    auto* person = dynamic_cast<const tZunItem*>(item);
    if (!person)
        return "-</b>";
    const TDane d = DaneOf(*person);
    QString row;
    if (!d.id.isEmpty() || !d.Nazwa.isEmpty() || !d.Adres.isEmpty() || !d.Kod.isEmpty() || !d.Miasto.isEmpty())
        row = QString("<b>%1</b>: %2<br>%3, %4 <b>%5</b><br>NIP: %6 · REGON: %7 · PESEL: %8")
                  .arg(EscapeMarkup(d.id), EscapeMarkup(d.Nazwa), EscapeMarkup(d.Adres), EscapeMarkup(d.Kod),
                       EscapeMarkup(d.Miasto), EscapeMarkup(d.NIP), EscapeMarkup(d.Regon), EscapeMarkup(d.PEsel));
    else
        row = "-";
    if (person->Default)
        row += "<br><b>· domyślny »";
    return row + "</b>";
}

QString PersonDetailsText(const tZunItem* person)
{
    if (!person)
        return {};
    return "<br><hr><br>" + ListDescription(*person) + "<br>" + ContactsText(DaneOf(*person));
}

QString PersonStatusText(int selected, int count) { return QString("element %1 z %2").arg(selected).arg(count); }

QString& LastPersonSearchText()
{
    static QString text;
    return text;
}

int FindPersonRow(tZunList& list, const QString& text, int from)
{
    for (int k = qMax(0, from); k < list.Count(); ++k)
        if (MarkupPlainText(PersonRowText(list.View(k))).contains(text, Qt::CaseInsensitive))
            return k;
    return -1;
}

int SearchPersonRow(tZunList& list)
{
    const QString wanted = InputText("Wyszukaj", "Podaj szukany ciąg znaków", LastPersonSearchText());
    LastPersonSearchText() = wanted;
    if (wanted.isEmpty())
        return -1;
    const int row = FindPersonRow(list, wanted);
    if (row < 0)
        RaiseUserError("Nic nie znalazłem!");
    return row;
}

int MovePerson(tZunList& list, int index, int delta)
{
    const int target = index + delta;
    if (index < 0 || index >= list.Count() || target < 0 || target >= list.Count())
        return index;
    list.Insert(target, list.Take(index));
    list.Save();
    return target;
}

tZunItem* SelectedPerson(tZunList& list, int index)
{
    auto* person = index >= 0 && index < list.Count() ? list.GetAs<tZunItem>(index) : nullptr;
    if (!person)
        RaiseUserError("Nie zaznaczyłeś żadnego elementu!");
    return person;
}

bool DeletePerson(tZunList& list, int index)
{
    tZunItem* person = SelectedPerson(list, index);
    if (!Warn("Czy chcesz usunąć ten element z bazy?\r\n" + OneLineText(DaneOf(*person))))
        return false;
    list.Delete(index);
    list.Save();
    return true;
}
