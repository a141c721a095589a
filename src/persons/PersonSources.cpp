#include "persons/PersonSources.h"

#include "persons/PersonTexts.h"
#include "platform/Messages.h"
#include "storage/TwinIndex.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/MarkupEscape.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {
JournalPersonsSource& Source()
{
    static JournalPersonsSource source;
    return source;
}
}  // namespace

void SetJournalPersonsSource(JournalPersonsSource source) { Source() = std::move(source); }
bool HasJournalPersonsSource() { return bool(Source()); }

QString SourcePersonLine(const TDane& d)
{
    return QString("<b>%1</b>: %2 • %3, %4 <b>%5</b> • %6")
        .arg(EscapeMarkup(d.id), EscapeMarkup(d.Nazwa), EscapeMarkup(d.Adres), EscapeMarkup(d.Kod),
             EscapeMarkup(d.Miasto), EscapeMarkup(d.NIP));
}

QList<TDane> PersonsOfBase(tZunList& base)
{
    QList<TDane> persons;
    for (int k = base.Count() - 1; k >= 0; --k)
        if (const auto* person = base.ViewAs<tZunItem>(k))
            persons << DaneOf(*person);
    return persons;
}

QList<TDane> PersonsOfJournal(bool issuers) { return Source() ? Source()(issuers) : QList<TDane>{}; }

int AddPersonsFrom(const QList<TDane>& source, tZunList& target, bool targetIsUsers)
{
    // One line per distinct person line, in the order met; then sorted.
    QStringList lines;
    QHash<QString, TDane> personOfLine;
    for (const TDane& d : source) {
        const QString line = SourcePersonLine(d);
        if (personOfLine.contains(line))
            continue;
        personOfLine.insert(line, d);
        lines << line;
    }
    if (lines.isEmpty())
        RaiseUserError(targetIsUsers ? "Nie ma z czego dodawać użytkowników: ta lista jest pusta."
                                     : "Nie ma z czego dodawać kontrahentów: ta lista jest pusta.");
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    std::sort(lines.begin(), lines.end(), [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });

    const QList<int> chosen =
        PickManyFromList(lines, targetIsUsers ? "Import użytkowników" : "Import kontrahentów",
                         targetIsUsers ? "Wybierz jednego lub kilku użytkowników" : "Wybierz jednego lub kilku kontrahentów");
    if (chosen.isEmpty())
        return 0;

    TwinIndex index;
    for (int k = 0; k < target.Count(); ++k)
        index.Add(target.View(k));
    std::vector<std::shared_ptr<tZunItem>> added;
    for (int line : chosen) {
        auto person = std::make_shared<tZunItem>();
        SetDane(*person, personOfLine.value(lines[line]));
        if (index.HasTwin(person.get()) &&
            Warn("Zignorować duplikat?\r\n" + ListDescription(*person)))
            continue;
        index.Add(person.get());
        added.push_back(std::move(person));
    }
    target.RequireRoomFor(int(added.size()));
    for (auto& person : added)
        target.Add(std::move(person));
    SaveAllBases();
    return int(added.size());
}
