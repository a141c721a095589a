#include "PersonsFixture.h"
#include "TestRoot.h"

#include "persons/Clones.h"
#include "persons/DatabaseTabs.h"
#include "persons/MergeBase.h"
#include "persons/PersonBaseView.h"
#include "persons/PersonBases.h"
#include "persons/PersonLine.h"
#include "persons/PersonLists.h"
#include "persons/PersonSort.h"
#include "persons/PersonSources.h"
#include "persons/PersonTable.h"
#include "platform/Cp1250.h"
#include "platform/ShellFolders.h"
#include "storage/ZunItem.h"
#include "text/NumberWords.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {
std::shared_ptr<tZunItem> Person(const QString& id, const QString& name = {}, const QString& nip = {})
{
    auto person = std::make_shared<tZunItem>();
    TDane d;
    d.id = id;
    d.Nazwa = name.isEmpty() ? id : name;
    d.Firma = d.Nazwa;  // as a person read back from a file has it
    d.NIP = nip;
    SetDane(*person, d);
    return person;
}

QStringList Ids(tZunList& list)
{
    QStringList ids;
    for (int k = 0; k < list.Count(); ++k) {
        auto* person = list.GetAs<tZunItem>(k);
        ids << (person ? person->Value(tZunItem::Id) : QString("?"));
    }
    return ids;
}

QString WriteBaseFile(const QString& name, const std::vector<std::shared_ptr<ZunPersistent>>& items)
{
    tZunList list;
    for (const auto& item : items)
        list.Add(item);
    const QString file = CurrentTestRoot().File(name);
    EXPECT_TRUE(list.SaveToFile(file, false));
    return file;
}
}  // namespace

using PersonBaseTools = PersonsTest;

TEST_F(PersonBaseTools, CountsAgreeWithTheirNouns)
{
    const std::pair<int, QString> cases[] = {{0, "0 pozycji"},   {1, "1 pozycja"},   {3, "3 pozycje"},
                                             {5, "5 pozycji"},   {12, "12 pozycji"}, {14, "14 pozycji"},
                                             {22, "22 pozycje"}, {112, "112 pozycji"}, {1004, "1004 pozycje"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(ItemCountText(count), text);
    EXPECT_EQ(ItemCountObjectText(1), "1 pozycję");
    EXPECT_EQ(CloneCountsText(3, 1), "Przed kompaktowaniem w bazie były 3 pozycje, teraz jest 1 pozycja.");
    EXPECT_EQ(CloneCountsText(112, 22), "Przed kompaktowaniem w bazie było 112 pozycji, teraz są 22 pozycje.");
}

TEST_F(PersonBaseTools, ThreeEqualPersonsLeaveTheLastInItsPlace)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    for (const char* id : {"a", "X", "b", "x", "c", "x"})
        users->Add(Person(id, "Firma"));
    tZunItem* last = users->GetAs<tZunItem>(5);
    SetCurrentUser(users->GetAs<tZunItem>(1));

    Script().Yes().Yes();  // keep the result; the report of the kept file
    int rebuilds = 0;
    EXPECT_TRUE(RemoveNeedlessClones(*users, [&] { ++rebuilds; }));
    EXPECT_EQ(Ids(*users), (QStringList{"a", "b", "c", "x"}));
    EXPECT_EQ(users->Get(3), last);
    EXPECT_EQ(CurrentUser(), nullptr);  // the chosen clone left the base
    EXPECT_GE(rebuilds, 1);
    ASSERT_EQ(Script().History().size(), 2);
    EXPECT_EQ(Script().Texts()[0], "Przed kompaktowaniem w bazie było 6 pozycji, teraz są 4 pozycje. Czy tak zostawić?");
    // Reported only once both the removed persons and the base were written.
    const QString file = Script().History()[1].warning.body.section("\r\n", 0, 0);
    EXPECT_EQ(Script().History()[1].warning.heading, "Na wszelki wypadek usunięte elementy zapisałem w pliku:");
    EXPECT_EQ(file, ProgramFolder() + "20240315_103000usunięte.dat");
    tZunList removed;
    ASSERT_TRUE(removed.LoadFromFile(file, false));
    EXPECT_EQ(Ids(removed), (QStringList{"X", "x"}));
    CloseAllBases();
    tZunList* reread = OpenEmptyBase(kUsersKind);
    EXPECT_EQ(Ids(*reread), (QStringList{"a", "b", "c", "x"}));
}

TEST_F(PersonBaseTools, RefusedClonesComeBackAtTheEnd)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    for (const char* id : {"x", "a", "x", "x", "b"})
        users->Add(Person(id));
    Script().No();
    EXPECT_FALSE(RemoveNeedlessClones(*users, [] {}));
    EXPECT_EQ(Ids(*users), (QStringList{"a", "x", "b", "x", "x"}));

    users->FreeAll();
    users->Add(Person("a"));
    users->Add(Person("b"));
    EXPECT_THROW(RemoveNeedlessClones(*users, [] {}), ZunError);
    EXPECT_EQ(Script().LastText(), "Przed kompaktowaniem w bazie było 5 pozycji, teraz są 3 pozycje. Czy tak zostawić?");
}

TEST_F(PersonBaseTools, ClonesStayWhenTheBaseCannotBeSaved)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    for (const char* id : {"x", "a", "x"})
        users->Add(Person(id));
    ASSERT_TRUE(users->Save());
    // Another program wrote bytes that are no base over the file: the user keeps them, so the save fails.
    {
        QFile other(users->FileName);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("inny program");
    }
    Script().Yes().No().Yes();  // keep the result; refuse to overwrite; the emergency copy reported
    try {
        RemoveNeedlessClones(*users, [] {});
        ADD_FAILURE() << "no error";
    } catch (const ZunError& e) {
        EXPECT_TRUE(e.Text().contains("Nie usunąłem klonów")) << e.Text().toStdString();
    }
    EXPECT_EQ(Ids(*users), (QStringList{"x", "a", "x"}));
    for (const QString& text : Script().Texts())
        EXPECT_FALSE(text.startsWith("Na wszelki wypadek")) << text.toStdString();
    EXPECT_FALSE(QFile::exists(ProgramFolder() + "20240315_103000usunięte.dat"));
}

TEST_F(PersonBaseTools, CloneSearchIsNotQuadratic)
{
    // 10,000 persons: half of them pairs of clones, and one group of 1,000 equal persons.
    tZunList list;
    for (int k = 0; k < 4000; ++k)
        list.Add(Person(QString("p%1").arg(k / 2), "Firma", QString::number(k / 2)));
    for (int k = 0; k < 1000; ++k)
        list.Add(Person("same", "Firma"));
    for (int k = 0; k < 5000; ++k)
        list.Add(Person(QString("u%1").arg(k), "Firma"));
    QElapsedTimer timer;
    timer.start();
    const CloneRemoval removal = TakeOutClones(list);
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(removal.removed.size(), 2000u + 999u);
    EXPECT_EQ(list.Count(), 10000 - 2999);
    EXPECT_LT(ms, 6000) << "10,000 persons took " << ms << " ms";
}

TEST_F(PersonBaseTools, MergeOfTenThousandIsNotQuadratic)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    std::vector<std::shared_ptr<ZunPersistent>> other;
    for (int k = 0; k < 10000; ++k) {
        users->Add(Person(QString("p%1").arg(k), "Firma"));
        other.push_back(Person(QString(k % 2 ? "P%1" : "q%1").arg(k), "Firma"));  // every other one a duplicate
    }
    const QString file = WriteBaseFile("inni.dat", other);
    QElapsedTimer timer;
    timer.start();
    const MergeOutcome outcome = MergeBaseFile(*users, *DatabaseTabOfKind(kUsersKind), file, false);
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(outcome.duplicates, 5000);
    EXPECT_EQ(users->Count(), 15000);
    EXPECT_LT(ms, 6000) << "merging 10,000 persons into 10,000 took " << ms << " ms";
}

TEST_F(PersonBaseTools, PersonLinesSurviveTheirOwnSeparators)
{
    TDane d;
    d.id = "a1";
    d.Nazwa = "Firma\tz tabulatorem";
    d.Adres = "Długa 1\r\nlokal 2";
    d.www = "www.firma.pl";
    d.samochod = "WX 12345";  // not a field of the line
    const QString line = PersonLine(d);
    EXPECT_EQ(line.count('\t'), kPersonLineFields - 1);
    EXPECT_FALSE(line.contains('\r') || line.contains('\n'));
    const TDane back = ReadPersonLine(line);
    EXPECT_EQ(back.Nazwa, "Firma z tabulatorem");
    EXPECT_EQ(back.Adres, "Długa 1  lokal 2");
    EXPECT_EQ(back.www, "www.firma.pl");
    EXPECT_EQ(back.samochod, "");

    // Semicolons separate only when there are more than ten of them and no TAB.
    const QByteArray file = ToCp1250(QString("a;b;c\r\n  \r\n") + "x;Nazwa;;;;Kod;Łódź;;;;;;" + "\r\n" +
                                     "t\tu;v;w;x;y;z;1;2;3;4;5;6\n");
    auto persons = ReadPersonLines(file);
    ASSERT_EQ(persons.size(), 3u);
    EXPECT_EQ(persons[0]->Value(tZunItem::Id), "a;b;c");
    EXPECT_EQ(persons[1]->Value(tZunItem::Miasto), "Łódź");
    EXPECT_EQ(persons[2]->Value(tZunItem::Nazwa), "u;v;w;x;y;z;1;2;3;4;5;6");
    // UTF-8 files are read as such.
    EXPECT_EQ(ReadPersonLines(QString("Żółw\tŁąka").toUtf8())[0]->Value(tZunItem::Nazwa), "Łąka");
}

TEST_F(PersonBaseTools, SortByTextPutsLongerNumbersFirst)
{
    tZunList list;
    list.Add(Person("c", "ala", "5"));
    list.Add(Person("a", "Ćma", "1234"));
    list.Add(Person("b", "Bolek", "12"));
    list.Add(std::make_shared<tZunObject>());
    SortPersons(list, FindPersonSortKey("NIP"));
    EXPECT_EQ(Ids(list), (QStringList{"b", "a", "c", "?"}));
    SortPersons(list, FindPersonSortKey("Nazwa"));
    EXPECT_EQ(Ids(list), (QStringList{"c", "b", "a", "?"}));  // letter case ignored, Polish order
    EXPECT_EQ(FindPersonSortKey("miejscowość"), FindPersonSortKey("Miasto"));
    EXPECT_EQ(FindPersonSortKey("wzrost"), -1);
}

TEST_F(PersonBaseTools, SearchMovesAndDeletes)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    users->Add(Person("a", "Gdańsk Sp. z o.o."));
    users->Add(Person("b", "Sopot"));
    users->Add(Person("c", "Gdańsk"));
    Script().Answer(QString("GDAŃSK"));
    EXPECT_EQ(SearchPersonRow(*users), 0);
    EXPECT_EQ(LastPersonSearchText(), "GDAŃSK");
    EXPECT_EQ(FindPersonRow(*users, "gdańsk", 1), 2);
    Script().Answer(QString("Kraków"));
    EXPECT_THROW(SearchPersonRow(*users), ZunError);

    EXPECT_EQ(MovePerson(*users, 0, -1), 0);
    EXPECT_EQ(MovePerson(*users, 0, 1), 1);
    EXPECT_EQ(Ids(*users), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(MovePerson(*users, 2, 1), 2);

    SetCurrentUser(users->GetAs<tZunItem>(1));
    Script().No();
    EXPECT_FALSE(DeletePerson(*users, 1));
    Script().Yes();
    EXPECT_TRUE(DeletePerson(*users, 1));
    EXPECT_TRUE(Script().History().back().warning.body.startsWith("(a) Gdańsk Sp. z o.o."));
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_THROW(DeletePerson(*users, 5), ZunError);
    CloseAllBases();
    EXPECT_EQ(Ids(*OpenEmptyBase(kUsersKind)), (QStringList{"b", "c"}));
}

TEST_F(PersonBaseTools, RowsOfThePersonWindow)
{
    auto person = Person("<a>", "Kowalski & Syn", "123");
    person->Default = true;
    EXPECT_EQ(PersonRowText(person.get()),
              "<b>&lt;a&gt;</b>: Kowalski &amp; Syn<br>,  <b></b><br>NIP: 123 · REGON:  · PESEL: <br><b>· domyślny »</b>");
    EXPECT_EQ(PersonRowText(std::make_shared<tZunItem>().get()), "-</b>");
    EXPECT_EQ(PersonStatusText(2, 5), "element 2 z 5");
}

TEST_F(PersonBaseTools, TableExportsKeepLinesAndEscapeHtml)
{
    auto person = Person("a", "<b>Firma</b> & Co");
    TDane d = DaneOf(*person);
    d.Adres = "Długa\t1\r\n";
    SetDane(*person, d);
    const QList<const tZunItem*> persons{person.get()};

    const QString html = QString::fromUtf8(PersonTableFile(persons, TableFileKind::Html));
    EXPECT_TRUE(html.contains("<td>&lt;b&gt;Firma&lt;/b&gt; &amp; Co</td>"));
    EXPECT_FALSE(html.contains("<b>Firma"));
    EXPECT_TRUE(html.contains("<th>identyfikator</th>"));

    const QStringList text = FromCp1250(PersonTableFile(persons, TableFileKind::Text)).split("\r\n");
    ASSERT_EQ(text.size(), 3);  // the header, one person, the end
    EXPECT_EQ(text[1].count('\t'), 20);
    EXPECT_TRUE(text[1].contains("Długa 1  "));
    EXPECT_TRUE(FromCp1250(PersonTableFile(persons, TableFileKind::Csv)).contains("\"<b>Firma</b> & Co\"") == false);

    SetPersonTableCell(*person, 6, "Łódź");
    EXPECT_EQ(person->Value(tZunItem::Miasto), "Łódź");
    EXPECT_EQ(PersonTableRow(DaneOf(*person))[6], "Łódź");
}

TEST_F(PersonBaseTools, ImportAppendsOnlyWhatTheBaseCanHold)
{
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    const QString csv = CurrentTestRoot().File("osoby.txt");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ToCp1250(QString("a\tFirma A\r\nb\tFirma B\r\n")));
    file.close();

    // Looked at in the window (one removed there), then appended and saved at once.
    Script().Answer(csv).Yes();
    const int added = ImportPersonLines(*contractors, [](tZunList& imported) {
        EXPECT_EQ(imported.Count(), 2);
        imported.Delete(0);
    });
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Script().LastText(), "Czy dodać wszystkie wybrane elementy do listy?");
    CloseAllBases();
    contractors = OpenEmptyBase(kContractorsKind);
    EXPECT_EQ(Ids(*contractors), (QStringList{"b"}));

    // A base one record short of full refuses two before appending either.
    while (contractors->Count() < kShortListLimit - 1)
        contractors->Add(std::make_shared<tZunObject>());
    EXPECT_THROW(AppendPersonLines(*contractors, "x\r\ny\r\n"), ZunError);
    EXPECT_EQ(contractors->Count(), kShortListLimit - 1);
    EXPECT_EQ(AppendPersonLines(*contractors, "x\r\n"), 1);
}

// A file of more persons than a base holds is refused whole, however far beyond the limit it goes
// (the reader stops one person past it); a file of exactly as many fills an empty base.
TEST_F(PersonBaseTools, ImportOfMorePersonsThanABaseHoldsIsRefusedWhole)
{
    for (const int persons : {kShortListLimit, kShortListLimit + 1, 3 * kShortListLimit}) {
        SCOPED_TRACE(persons);
        QByteArray file;
        for (int k = 0; k < persons; ++k)
            file += "o" + QByteArray::number(k) + "\r\n";
        tZunList list;
        if (persons <= kShortListLimit) {
            EXPECT_EQ(AppendPersonLines(list, file), persons);
            EXPECT_EQ(list.Count(), persons);
        } else {
            EXPECT_THROW(AppendPersonLines(list, file), ZunError);
            EXPECT_EQ(list.Count(), 0);
        }
    }
}

TEST_F(PersonBaseTools, MergeCountsDuplicatesForeignRecordsAndEmptySlots)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    users->Add(Person("a"));
    users->Add(Person("b"));
    const QString other = WriteBaseFile("inni.dat", {Person("A"), Person("c"), nullptr,
                                                     std::make_shared<TzunGenericItem>(), Person("c"), Person("d")});
    const DatabaseTab& tab = *DatabaseTabOfKind(kUsersKind);

    Script().Yes();
    const MergeOutcome outcome = MergeBaseFile(*users, tab, other, true);
    EXPECT_EQ(Script().LastText(), "<b></b>Lista użytkowników zawiera aktualnie <b>2</b> pozycje.</b><br>   "
                                   "Czy dodać do nich <b>4</b> z pliku " + other + "?");
    EXPECT_EQ(Ids(*users), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(outcome.duplicates, 2);
    EXPECT_EQ(outcome.skipped, 2);
    EXPECT_EQ(outcome.message, "Baza użytkowników zawierała 2 pozycje, teraz zawiera ich 4. Pominiętych duplikatów: 2. "
                               "Pominiętych rekordów innego rodzaju i pustych miejsc: 2.");

    // Declined: nothing changes.
    Script().No();
    EXPECT_FALSE(MergeBaseFile(*users, tab, other, true).merged);
    EXPECT_EQ(users->Count(), 4);
}

TEST_F(PersonBaseTools, MergeRefusesWhatItCannotTake)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    users->Add(Person("a"));
    ASSERT_TRUE(users->Save());
    const DatabaseTab& tab = *DatabaseTabOfKind(kUsersKind);
    struct Case {
        QString file;
        QString error;
    };
    // The base's own file under another spelling of its path.
    const QString own = QFileInfo(users->FileName).absolutePath() + "/./" + QFileInfo(users->FileName).fileName();
    const QString link = CurrentTestRoot().File("dowiązanie.dat");
    QFile::link(users->FileName, link);
    const QString cabinet = CurrentTestRoot().File("zunkopia1.CAB");
    QFile(cabinet).open(QIODevice::WriteOnly);
    const QString damaged = CurrentTestRoot().File("uszkodzony.dat");
    {
        QFile f(damaged);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("\x02\x00\x02\x00\x00\x00", 6) + QByteArray("\xa5\x0f", 2) + QByteArray(20, '\0') +
                QByteArray("\x07\x00", 2));
    }
    const Case cases[] = {
        {own, "%Nie możesz zassać już wczytanej bazy użytkowników!"},
        {link, "%Nie możesz zassać już wczytanej bazy użytkowników!"},
        {cabinet, "%Ten plik jest kopią zapasową:"},
        {CurrentTestRoot().File("brak.dat"), "%Nie udało się odczytać pliku:"},
        {damaged, "%Nie udało się odczytać pliku:"},
        {WriteBaseFile("pusty.dat", {nullptr}), "%Plik jest pusty!"},
        {WriteBaseFile("obcy.dat", {std::make_shared<TzunGenericItem>(), Person("x")}),
         "%Ten plik nie zawiera użytkowników!"},
    };
    for (const Case& c : cases) {
        try {
            MergeBaseFile(*users, tab, c.file, false);
            ADD_FAILURE() << "merged " << c.file.toStdString();
        } catch (const ZunError& e) {
            EXPECT_TRUE(e.Text().startsWith(c.error)) << e.Text().toStdString();
        }
        EXPECT_EQ(users->Count(), 1) << c.file.toStdString();
    }
    EXPECT_TRUE(IsBackupCabinet("a.Zun"));
    EXPECT_FALSE(IsBackupCabinet("kopia.cab.dat"));
}

TEST_F(PersonBaseTools, MergeIntoAFullBaseAppendsNothing)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    while (users->Count() < kShortListLimit - 1)
        users->Add(std::make_shared<tZunObject>());
    const QString other = WriteBaseFile("inni.dat", {Person("a"), Person("b")});
    EXPECT_THROW(MergeBaseFile(*users, *DatabaseTabOfKind(kUsersKind), other, false), ZunError);
    EXPECT_EQ(users->Count(), kShortListLimit - 1);
}

TEST_F(PersonBaseTools, ClearingNeedsTheWordTheQuestionAndTheEmergencyCopy)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    users->Add(Person("a"));
    ASSERT_TRUE(users->Save());
    const DatabaseTab& tab = *DatabaseTabOfKind(kUsersKind);

    Script().Answer(QString("usuń"));
    EXPECT_THROW(ClearBaseOfTab(tab), ZunError);
    EXPECT_EQ(Script().History()[0].caption, "Wyczyścić bazę użytkowników?");
    EXPECT_EQ(Script().History()[0].text, kClearPrompt);
    Script().Answer(QString("WYCZYŚĆ")).No();
    EXPECT_FALSE(ClearBaseOfTab(tab));
    EXPECT_EQ(users->Count(), 1);

    // An emergency copy that cannot be written stops the clearing.
    const QString copy = users->FileName + ".akz.20240315.103000";
    QFile(copy).open(QIODevice::WriteOnly);
    Script().Clear();
    Script().Answer(QString("wyczyść")).Yes();
    EXPECT_THROW(ClearBaseOfTab(tab), ZunError);
    EXPECT_EQ(users->Count(), 1);

    QFile::remove(copy);
    SetCurrentUser(users->GetAs<tZunItem>(0));
    Script().Clear();
    Script().Answer(QString("wyczyść")).Yes().Yes().Yes();  // sure; the copy reported; the smaller file saved
    EXPECT_TRUE(ClearBaseOfTab(tab));
    EXPECT_EQ(users->Count(), 0);
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_TRUE(QFile::exists(copy));
    tZunList saved;
    ASSERT_TRUE(saved.LoadFromFile(users->FileName, false));
    EXPECT_EQ(saved.Count(), 0);
}

TEST_F(PersonBaseTools, PersonsFromAnotherBase)
{
    tZunList* users = OpenEmptyBase(kUsersKind);
    tZunList* contractors = OpenEmptyBase(kContractorsKind);
    users->Add(Person("b"));
    for (const char* id : {"a", "b", "c", "a"})
        contractors->Add(Person(id));
    Script().Answer(QList<int>{0, 1, 2}).Yes();  // all three; ignore the duplicate of "b"
    EXPECT_EQ(AddPersonsFrom(PersonsOfBase(*contractors), *users, true), 2);
    const auto& pick = Script().History()[0];
    EXPECT_EQ(pick.kind, "pickmany");
    EXPECT_EQ(pick.caption, "Import użytkowników");
    EXPECT_EQ(pick.text, "Wybierz jednego lub kilku użytkowników");
    EXPECT_EQ(pick.lines, (QStringList{"<b>a</b>: a • ,  <b></b> • ", "<b>b</b>: b • ,  <b></b> • ",
                                       "<b>c</b>: c • ,  <b></b> • "}));
    EXPECT_TRUE(Script().History()[1].text.startsWith("<b>Zignorować duplikat?</b>"));
    EXPECT_EQ(Ids(*users), (QStringList{"b", "a", "c"}));
    CloseAllBases();
    EXPECT_EQ(OpenEmptyBase(kUsersKind)->Count(), 3);
}
