#include "JournalFixture.h"

#include "payments/Journal.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunList.h"

#include <QFile>

double Day(int year, int month, int day) { return DayNumber(QDate(year, month, day)); }

TDane SampleIssuer()
{
    TDane d;
    d.id = "FIRMA";
    d.Nazwa = "Biuro Rachunkowe Lipa sp. z o.o.";
    d.Firma = d.Nazwa;
    d.ImieNazwisko = "Anna Lipa";
    d.Adres = "ul. Długa 5";
    d.Kod = "00-950";
    d.Miasto = "Warszawa";
    d.NIP = "526-000-12-46";
    return d;
}

TDane SampleRecipient()
{
    TDane d;
    d.id = "KOWALSKI";
    d.Nazwa = "JAN KOWALSKI";
    d.ImieNazwisko = "Jan Kowalski";
    d.Adres = "Polna 3";
    d.Kod = "80-001";
    d.Miasto = "Gdańsk";
    return d;
}

std::shared_ptr<TDziennikItem> SampleEntry(int kind, Money amount, double date, const QString& title)
{
    auto entry = std::make_shared<TDziennikItem>();
    entry->SetKind(kind);
    entry->Issuer = SampleIssuer();
    entry->Recipient = SampleRecipient();
    entry->SetTitle(title);
    entry->SetNumber("1/2024");
    entry->SetAmount(amount);
    entry->SetDocDate(date);
    entry->SetPrintAmount(!amount.IsZero());
    return entry;
}

void JournalTest::SetUp()
{
    CloseAllBases();
    ClearRecordClasses();
    RegisterStorageRecordClasses();
    RegisterPaymentsModule();
    ForgetBasePaths();
    for (const char* name : {"Dziennik Formika.dat", "Plan Formika.dat", "Raport kasowy.dat"}) {
        QFile empty(DataFolder() + QString::fromUtf8(name));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.write(QByteArray(6, '\0'));
    }
}

void JournalTest::TearDown() { CloseAllBases(); }

std::unique_ptr<tZunList> JournalTest::Reread(int kind)
{
    auto list = std::make_unique<tZunList>();
    QString error;
    EXPECT_TRUE(list->ParseFile(DataFolder() + DefaultFileNameOfKind(kind), &error)) << error.toStdString();
    return list;
}
