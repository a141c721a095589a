#include "PersonsJournalFixture.h"

#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QFile>
#include <QProcess>

void PersonsJournalTest::SetUp()
{
    JournalTest::SetUp();
    RegisterPersonsModule();
    constexpr int kBulkListBaseKind = 29;  // "Zbiorówka.dat", opened at start-up
    for (int kind : {kUsersKind, kContractorsKind, kBulkListBaseKind}) {
        QFile empty(DataFolder() + DefaultFileNameOfKind(kind));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.write(QByteArray(6, '\0'));
    }
    OpenStartupBases();
    for (auto [base, dane] : {std::pair{UsersBase(), SampleIssuer()}, std::pair{ContractorsBase(), SampleRecipient()}}) {
        auto item = std::make_shared<tZunItem>();
        SetDane(*item, dane);
        base->Add(std::move(item));
        ASSERT_TRUE(base->Save());
    }
}

PrinterChoice Choice(PrinterChoice::Action action, const QString& pdf)
{
    PrinterChoice c;
    c.action = action;
    c.pdfPath = pdf;
    return c;
}

QString PdfText(const QString& path, bool layout)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << "-layout";
    p.start("pdftotext", args << path << "-");
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
