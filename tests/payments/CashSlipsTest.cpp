#include "PersonsJournalFixture.h"

#include "PdfWords.h"
#include "RunCli.h"
#include "payments/CashSlips.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/SlipNumbering.h"
#include "payments/SlipBooks.h"
#include "payments/ui/PaymentReprints.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "platform/Errors.h"
#include "platform/FileUtils.h"
#include "platform/RootFolder.h"
#include "platform/Settings.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <QPageSize>
#include <QFile>
#include <QProcess>

#include <QtEndian>

namespace {

// The print option "KP3" for one test.
struct Kp3Scope {
    explicit Kp3Scope(bool on) : old(CurrentPrintSettings().kp3) { CurrentPrintSettings().kp3 = on; }
    ~Kp3Scope() { CurrentPrintSettings().kp3 = old; }
    bool old;
};

class CashSlipTest : public PersonsJournalTest {
protected:
    // A slip of the day, numbered as the dialog numbers it.
    static CashSlip Slip(bool kw, double date = Day(2024, 3, 15))
    {
        CashSlip s;
        s.kw = kw;
        s.cashier = SampleIssuer();
        s.hasCashier = true;
        s.client = SampleRecipient();
        s.title = "zwrot zaliczki za delegację";
        s.amount = Zl(1234, 56);
        s.date = date;
        s.counter = NextSlipCounter(kw);
        s.numberText = SlipNumberText(kw, s.counter, date);
        s.reportNumber = ProposedCashReportNumber();
        s.position = ProposedCashReportPosition();
        return s;
    }
};
}  // namespace

TEST(SlipBlock, LayoutAndRoundTrip)
{
    const QByteArray block = EncodeSlipBlock({7, 3, 12, "KP/7/2002", "plan A"});
    ASSERT_EQ(block.size(), 92);
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData()), 7);
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData() + 4), 3);
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData() + 8), 12);
    EXPECT_EQ(block.mid(12, 10), QByteArray("\x09KP/7/2002"));
    EXPECT_EQ(block.mid(25, 7), QByteArray("\x06plan A"));
    EXPECT_EQ(block.mid(32), QByteArray(60, '\0'));
    const SlipBlockData back = DecodeSlipBlock(block);
    EXPECT_EQ(back.counter, 7);
    EXPECT_EQ(back.reportNumber, 3);
    EXPECT_EQ(back.position, 12);
    EXPECT_EQ(back.numberText, "KP/7/2002");
    EXPECT_EQ(back.planText, "plan A");
}

TEST(SlipBlock, LongNumberKeepsTwelveCharactersAndDamagedBlocksReadSafely)
{
    EXPECT_EQ(DecodeSlipBlock(EncodeSlipBlock({1, 0, 0, "KP/123456/2024/KASA", {}})).numberText, "KP/123456/20");
    QByteArray damaged(92, '\0');
    damaged[12] = char(200);  // a length running past the number's 12 characters
    damaged[25] = char(255);
    EXPECT_EQ(DecodeSlipBlock(damaged).numberText.size(), 12);
    EXPECT_EQ(DecodeSlipBlock(damaged).planText.size(), 66);
    const SlipBlockData empty = DecodeSlipBlock(QByteArray(5, '\x01'));
    EXPECT_EQ(empty.reportNumber, 0);
    EXPECT_TRUE(empty.numberText.isEmpty());
}

TEST(SlipNumbering, DefaultsYearsAndSeparateCounters)
{
    const double march2002 = Day(2002, 3, 5);
    EXPECT_EQ(NextSlipCounter(false), 1);
    EXPECT_EQ(SlipNumberText(false, 1, march2002), "KP/1/2002");
    EXPECT_EQ(SlipNumberText(false, 1, Day(2003, 1, 2)), "KP/1/2003");
    CommitSlipCounter(false, 1);
    EXPECT_EQ(NextSlipCounter(false), 2);
    EXPECT_EQ(NextSlipCounter(true), 1);
    EXPECT_EQ(SlipNumberText(true, 1, march2002), "KW/1/2002");
    EXPECT_EQ(ReadSharedInt(kNumberingSection, "OstatniNumerKP", -1), 1);  // in the settings at once
}

TEST(SlipNumbering, CountersNeverMoveBackwardsAndFormatsComeFromTheSettings)
{
    CommitSlipCounter(true, 9);
    CommitSlipCounter(true, 4);
    EXPECT_EQ(NextSlipCounter(true), 10);
    WriteNumbering(SlipNumberingRow(false), {"\"KASA-\"yy\"-\"", "\"/\"mm", 41});
    EXPECT_EQ(SlipNumberText(false, 42, Day(2024, 3, 15)), "KASA-24-42/03");
    EXPECT_EQ(NumberingRows().size(), 11);
    EXPECT_EQ(ReadNumbering(NumberingRows()[0]).prefix, "\"FV/\"");
}

TEST_F(CashSlipTest, ChecksStopWithTheirMessages)
{
    struct Case {
        const char* what;
        std::function<void(CashSlip&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"no cashier", [](CashSlip& s) { s.hasCashier = false; }, "Musisz wybrać kasjera!"},
        {"no client", [](CashSlip& s) { s.client.Nazwa = "  "; }, "Musisz podać nazwę kontrahenta!"},
        {"no title", [](CashSlip& s) { s.title.clear(); }, "Musisz podać tytuł płatności!"},
        {"negative amount", [](CashSlip& s) { s.amount = -Zl(1); }, "Musisz podać kwotę wpłaty/wypłaty!"},
    };
    for (const Case& c : cases) {
        CashSlip slip = Slip(false);
        c.spoil(slip);
        try {
            IssueCashSlip(slip, false);
            ADD_FAILURE() << c.what;
        } catch (const ZunError& e) {
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.message))) << c.what;
        }
    }
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(NextSlipCounter(false), 1);
    CashSlip zero = Slip(false);
    zero.amount = Money();
    EXPECT_NE(IssueCashSlip(zero, false), nullptr);  // 0 is accepted
}

TEST_F(CashSlipTest, SavedWithoutPrintingIsOneEntryInJournalAndCashReport)
{
    const CashSlip slip = Slip(false);
    EXPECT_EQ(slip.numberText, "KP/1/2024");
    EXPECT_EQ(slip.position, 1);  // the first slip of the report
    TDziennikItem* entry = IssueCashSlip(slip, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Script().History().isEmpty());  // no printer was asked
    ASSERT_EQ(JournalBase().Count(), 1);
    ASSERT_EQ(CashReportBase().Count(), 1);
    EXPECT_EQ(JournalBase().Get(0), CashReportBase().Get(0));
    EXPECT_EQ(entry->Kind(), kKindKP);
    EXPECT_EQ(entry->Number(), "KP/1/2024");
    EXPECT_EQ(entry->Amount(), Zl(1234, 56));
    EXPECT_TRUE(entry->Cash());
    EXPECT_EQ(entry->Issuer.Nazwa, SampleIssuer().Nazwa);
    EXPECT_EQ(entry->Recipient.Nazwa, "JAN KOWALSKI");
    EXPECT_TRUE(entry->Recipient.id.isEmpty());  // the client as the slip names it, not the whole record
    const SlipBlockData block = DecodeSlipBlock(entry->SlipBlock);
    EXPECT_EQ(block.counter, 1);
    EXPECT_EQ(block.reportNumber, 1);
    EXPECT_EQ(block.position, 1);
    EXPECT_EQ(NextSlipCounter(false), 2);
    EXPECT_EQ(NextSlipCounter(true), 1);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 1);
    EXPECT_EQ(Reread(kCashReportBaseKind)->Count(), 1);

    const CashSlip second = Slip(true);
    EXPECT_EQ(second.numberText, "KW/1/2024");
    EXPECT_EQ(second.position, 2);
    CashSlip outside = second;
    outside.inCashReport = false;
    const SlipBlockData none = DecodeSlipBlock(IssueCashSlip(outside, false)->SlipBlock);
    EXPECT_EQ(none.reportNumber, 0);
    EXPECT_EQ(none.position, 0);
    EXPECT_EQ(CashReportBase().Count(), 2);
}

TEST_F(CashSlipTest, PrintedKpHasTwoCopiesWithItsTexts)
{
    Kp3Scope two(false);
    const QString pdf = CurrentTestRoot().File("kp.pdf");
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, pdf));
    ASSERT_NE(IssueCashSlip(Slip(false), true), nullptr);
    EXPECT_EQ(LastJobPageCount(), 1);
    const QString text = PdfText(pdf);
    for (const char* expected :
         {"KP: Dowód wpłaty KP/1/2024", "1: Pokwitowanie", "2: Polecenie księgowania", "wpłacający:",
          "JAN KOWALSKI", "Raport kasowy nr 1 , poz. 1", "Plan kasowy: ___", "zwrot zaliczki za delegację",
          "1 234,56 zł", "RAZEM:", "Kwotę otrzymałem:", "Anna Lipa", "piątek, 15 marca 2024",
          "słownie zł: jeden tysiąc dwieście trzydzieści cztery"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    for (const char* absent : {"3: Pokwitowanie dodatkowe", "osobiście znany", "Kwituję odbiór"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_EQ(text.count("Pokwitowanie"), 1);
}

TEST_F(CashSlipTest, KwWithThreeCopiesAmountAndDateHiddenAndFullNumber)
{
    Kp3Scope three(true);
    WriteNumbering(SlipNumberingRow(true), {"\"KW/KASA-GŁÓWNA/\"", "\"/\"yyyy", 0});
    CashSlip slip = Slip(true);
    slip.printAmount = false;
    slip.printDate = false;
    slip.inCashReport = false;
    EXPECT_EQ(slip.numberText, "KW/KASA-GŁÓWNA/1/2024");
    const QString pdf = CurrentTestRoot().File("kw.pdf");
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, pdf));
    TDziennikItem* entry = IssueCashSlip(slip, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Number(), "KW/KASA-GŁÓWNA/1/2024");
    const QString text = PdfText(pdf);
    for (const char* expected :
         {"KW: Zlecenie wypłaty KW/KASA-GŁÓWNA/1/2024", "1: Dowód wypłaty", "2: Polecenie księgowania",
          "3: Pokwitowanie dodatkowe", "wypłacający:", "osobiście znany", "Otrzymał:", "Jan Kowalski",
          "Kwituję odbiór powyższej kwoty w gotówce.", "data wystawienia: -", "Raport kasowy nr 0 , poz. 0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("1 234,56")) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("tysiąc")));
    EXPECT_EQ(text.count(QString::fromUtf8("Kwituję odbiór")), 3);
}

TEST_F(CashSlipTest, PreviewRecordsNothingAndCancelledPrintAdvancesNothing)
{
    Script().Answer(Choice(PrinterChoice::Action::Preview));
    try {
        IssueCashSlip(Slip(false), true);
        ADD_FAILURE() << "a preview counted as printed";
    } catch (const ZunError& e) {
        EXPECT_TRUE(e.Text().contains(QString::fromUtf8("Nie udało się wydrukować!")));
    }
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(CashReportBase().Count(), 0);
    EXPECT_EQ(NextSlipCounter(false), 1);

    Script().Answer(Choice(PrinterChoice::Action::Cancel));
    EXPECT_THROW(IssueCashSlip(Slip(false), true), ZunError);
    EXPECT_EQ(JournalBase().Count(), 0);
    EXPECT_EQ(NextSlipCounter(false), 1);

    // Saving without printing after a preview is not a preview.
    Script().Answer(Choice(PrinterChoice::Action::Preview));
    EXPECT_THROW(IssueCashSlip(Slip(false), true), ZunError);
    ASSERT_TRUE(PreviewMode());
    EXPECT_NE(IssueCashSlip(Slip(false), false), nullptr);
    EXPECT_EQ(CashReportBase().Count(), 1);
    EXPECT_EQ(NextSlipCounter(false), 2);
}

TEST_F(CashSlipTest, CliRefusesToSaveOverADamagedCashReport)
{
    CloseAllBases();
    const QStringList slip{"slip", "KW", "x.pdf", "--cashier", "1", "--client-name", "Jan Nowak", "--title", "zaliczka",
                           "--amount", "100", "--date", "2024-03-01", "--no-print"};
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QString out, err;
    ASSERT_EQ(RunCli(slip, &out, &err), 0) << err.toStdString();
    // One flipped bit in the type number of the report's first entry.
    const QString report = DataFolder() + DefaultFileNameOfKind(kCashReportBaseKind);
    QByteArray damaged = bytesOf(report);
    ASSERT_GT(damaged.size(), 8);
    damaged[6] = char(damaged[6] ^ 0x01);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();

    EXPECT_EQ(RunCli(slip, &out, &err), 1);
    EXPECT_TRUE(err.contains(QString::fromUtf8("Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię "
                                                 "zapasową.\n")))
        << err.toStdString();
    EXPECT_TRUE(err.contains("Nie zapisuję pliku " + report)) << err.toStdString();
    EXPECT_EQ(bytesOf(report), damaged);
    const QStringList copies = QDir(ProgramFolderPath()).entryList({"_akz_*Raport kasowy.dat.akz"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(bytesOf(ProgramFolderPath() + copies.first()), damaged);
}

TEST_F(CashSlipTest, JournalPrintsASlipAgainWithItsOwnNumberAndDate)
{
    InstallSlipAndBulkListReprints();
    CashSlip slip = Slip(true, Day(2023, 12, 29));
    slip.numberText = "KW/NR-BARDZO-DLUGI/1/2023";
    TDziennikItem* entry = IssueCashSlip(slip, false);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(CanReprintEntry(entry));
    const QString pdf = CurrentTestRoot().File("again.pdf");
    Script().Answer(Choice(PrinterChoice::Action::SavePdf, pdf));
    ReprintEntry(entry);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("KW/NR-BARDZO-DLUGI/1/2023")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("piątek, 29 grudnia 2023"))) << text.toStdString();
    EXPECT_EQ(JournalBase().Count(), 1);  // the journal stays as it was
    UnregisterJournalReprinter(kKindKP);
    UnregisterJournalReprinter(kKindKW);
    UnregisterJournalReprinter(kKindBulkList);
}

TEST_F(CashSlipTest, CliNumbersPrintsAndRecords)
{
    CloseAllBases();
    const QString pdf = CurrentTestRoot().File("cli-kp.pdf");
    QString out, err;
    ASSERT_EQ(RunCli({"slip", "KP", pdf, "--cashier", "1", "--client-name", "Jan Nowak", "--client-city", "Kraków",
                      "--title", "wpłata za fakturę 7/2024", "--amount", "250,50", "--date", "2024-03-01"},
                     &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(out, "KP/1/2024\n");
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Jan Nowak")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("250,50 zł"))) << text.toStdString();

    ASSERT_EQ(RunCli({"slip", "KP", pdf + "-2", "--cashier", "1", "--client-name", "Jan Nowak", "--title", "x",
                      "--amount", "10", "--date", "2024-12-31", "--no-print"},
                     &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(out, "KP/2/2024\n");
    EXPECT_FALSE(QFile::exists(pdf + "-2"));
    const auto journal = Reread(kJournalBaseKind);
    ASSERT_EQ(journal->Count(), 2);
    EXPECT_EQ(Reread(kCashReportBaseKind)->Count(), 2);

    struct Bad {
        QStringList args;
        int code;
    };
    const Bad bad[] = {
        {{"slip", "KX", pdf, "--cashier", "1", "--client-name", "A", "--title", "t", "--amount", "1"}, 2},
        {{"slip", "KW", pdf, "--client-name", "A", "--title", "t", "--amount", "1"}, 2},
        {{"slip", "KW", pdf, "--cashier", "1", "--client-name", "A", "--title", "t", "--amount", "1", "--date",
          "2024-02-30"},
         2},
        {{"slip", "KW", pdf, "--cashier", "5", "--client-name", "A", "--title", "t", "--amount", "1"}, 1},
        {{"slip", "KW", pdf, "--cashier", "1", "--client-name", "A", "--title", "", "--amount", "1"}, 1},
        {{"slip", "KW", pdf, "--cashier", "1", "--client-name", "A", "--title", "t", "--amount", "-5"}, 1},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(RunCli(b.args, &out, &err), b.code) << b.args.join(' ').toStdString();
        EXPECT_FALSE(err.isEmpty());
    }
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 2);
}

// Another copy of the program recorded a slip while this one stood with its bases read: the next
// slip here lands on top without any question, although both copies had read (and so written anew)
// the entries they share.
TEST_F(CashSlipTest, ASlipRecordedMeanwhileIsKeptWithoutAQuestion)
{
    CashSlip first = Slip(false);
    ASSERT_NE(IssueCashSlip(first, false), nullptr);
    // This copy starts again and reads its entries from the files, as the slip dialog does.
    CloseAllBases();
    OpenStartupBases();
    ASSERT_GT(ProposedCashReportNumber(), 0);
    ASSERT_EQ(JournalBase().Count(), 1);
    const CashSlip proposed = Slip(false);  // the dialog proposes its number when it opens
    ASSERT_EQ(proposed.numberText, "KP/2/2024");

    // The other copy: reads both bases, hands their first entries out and adds a slip of its own
    // (the same record in both, as the program shares it).
    for (int kind : {kJournalBaseKind, kCashReportBaseKind}) {
        tZunList other;
        ASSERT_TRUE(other.LoadFromFile(DataFolder() + DefaultFileNameOfKind(kind), false));
        auto copy = std::make_shared<TDziennikItem>();
        copy->AssignFrom(other.GetAs<TDziennikItem>(0));
        copy->SetNumber("KP/2/2024");
        SlipBlockData block = DecodeSlipBlock(copy->SlipBlock);
        block.counter = 2;  // its counter file is not touched: the number is in the bases alone
        copy->SlipBlock = EncodeSlipBlock(block);
        other.Add(copy);
        ASSERT_TRUE(other.SaveToFile(DataFolder() + DefaultFileNameOfKind(kind), false));
    }

    TDziennikItem* second = IssueCashSlip(proposed, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Number(), "KP/3/2024") << "the number the other copy gave is not given again";
    // The only word said: the number proposed was taken meanwhile.
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_EQ(Script().LastText(),
              "Numer KP/2/2024 nadał w międzyczasie inny program; ten dokument ma numer KP/3/2024.");
    for (int kind : {kJournalBaseKind, kCashReportBaseKind}) {
        const auto base = Reread(kind);
        QStringList numbers;
        for (int k = 0; k < base->Count(); ++k)
            numbers << base->ViewAs<TDziennikItem>(k)->Number();
        numbers.sort();
        EXPECT_EQ(numbers, (QStringList{"KP/1/2024", "KP/2/2024", "KP/3/2024"})) << DefaultFileNameOfKind(kind).toStdString();
    }
}

TEST_F(CashSlipTest, EveryNameStaysUnderItsOwnLabelOnEveryPaper)
{
    Kp3Scope two(false);
    const QString issuer = QString::fromUtf8("Zofia Wójcik-Konstantynopolitańczykiewiczowa");
    const QString client = QString::fromUtf8("Grzegorz Brzęczyszczykiewicz-Chrząszczyżewoszycki");
    struct Paper {
        QPageSize::PageSizeId id;
        double width;  // mm
    };
    for (const Paper paper : {Paper{QPageSize::A4, 210}, Paper{QPageSize::A5, 148}, Paper{QPageSize::Letter, 215.9}}) {
        for (const bool kw : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(int(paper.id)).arg(kw ? "KW" : "KP").toStdString());
            CashSlip slip = Slip(kw);
            slip.cashier.ImieNazwisko = issuer;
            slip.client.ImieNazwisko = client;
            const QString pdf = CurrentTestRoot().File(QString("slip-%1-%2.pdf").arg(int(paper.id)).arg(kw));
            {
                JobPaperScope scope({int(paper.id), false, -1});
                Script().Answer(Choice(PrinterChoice::Action::SavePdf, pdf));
                ASSERT_NE(IssueCashSlip(slip, true), nullptr);
            }
            const QList<PdfWord> words = PdfWords(pdf);
            // The first copy's labels, left to right; each column ends where the next label begins.
            const auto label = [&](const QString& text) {
                for (const PdfWord& w : words)
                    if (w.text == text)
                        return w;
                ADD_FAILURE() << text.toStdString();
                return PdfWord{};
            };
            const QList<PdfWord> labels{label(QString::fromUtf8("Wystawił:")), label(QString::fromUtf8("Gł.")),
                                        label(QString::fromUtf8("Zatwierdził:")),
                                        label(QString::fromUtf8(kw ? "Otrzymał:" : "Kwotę"))};
            // The signatures end where the KW's receipt line or, at the latest, the copy ends.
            double end = labels[0].bottom + 25;
            for (const PdfWord& w : words)
                if (w.text == QString::fromUtf8("Kwituję") && w.top > labels[0].bottom)
                    end = std::min(end, w.top);
            const auto expectUnder = [&](int column, const QString& name) {
                const PdfWord& head = labels[column];
                const double right = column == 3 ? paper.width : labels[column + 1].left;
                QString found;
                for (const PdfWord& w : words) {
                    const bool inColumn = w.left >= head.left - 0.5 && (column == 3 || w.left < right);
                    if (w.top <= head.bottom || w.top >= end || !inColumn || !name.contains(w.text))
                        continue;
                    found += w.text;
                    EXPECT_LT(w.right, right) << w.text.toStdString();
                }
                EXPECT_EQ(found, QString(name).remove(' ')) << "the whole name, in its column";
            };
            expectUnder(0, issuer);
            expectUnder(3, kw ? client : issuer);
        }
    }
}

// A start after a crash between the two saves of a slip puts the slip into the base that lacks it,
// says so in the program's log and removes the marker; a marker of a running program is left alone.
TEST_F(CashSlipTest, AStartAfterAnInterruptedRecordingMendsTheBooks)
{
    ASSERT_NE(IssueCashSlip(Slip(false), false), nullptr);
    // The journal as a crash after the cash report's save leaves it: without the slip.
    JournalBase().Delete(0);
    Script().Yes();  // the much smaller journal
    ASSERT_TRUE(JournalBase().Save());
    ASSERT_EQ(CashReportBase().Count(), 1);
    const QString running = DataFolder() + ".zapis-kasowy." + QString::number(QCoreApplication::applicationPid());
    QFile(running).open(QIODevice::WriteOnly);
    MendSlipBooksAfterInterruption();
    EXPECT_EQ(JournalBase().Count(), 0) << "the marker's program still runs: its recording is not over";

    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForFinished());
    QFile::remove(running);
    const QString marker = DataFolder() + ".zapis-kasowy." + QString::number(ended.processId());
    QFile(marker).open(QIODevice::WriteOnly);
    MendSlipBooksAfterInterruption();
    ASSERT_EQ(Reread(kJournalBaseKind)->Count(), 1);
    EXPECT_EQ(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(0)->Number(), "KP/1/2024");
    EXPECT_TRUE(ProgramLogText().contains("KP/1/2024 był tylko w raporcie kasowym")) << ProgramLogText().toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}
