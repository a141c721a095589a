// Electronic transfer orders: the Elixir-O and VideoTel lines for ordinary and hostile input, the
// refusals, and appending to the files in Windows-1250 with CRLF.
#include "JournalFixture.h"
#include "RunCli.h"
#include "ScriptedDialogs.h"

#include "payments/ElectronicText.h"
#include "payments/TransferExport.h"
#include "platform/Cp1250.h"
#include "platform/Errors.h"
#include "platform/RootFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
// The payer account is typed with blanks and the recipient's with a PL prefix; both must come out
// as 26 plain digits in every line.
const char* kPayerAccount = "61 1090 1014 0000 0712 1981 2874";
const char* kRecipientAccount = "PL27114020040000300201355387";

// Builds a kind 26 entry with both parties, their accounts, a title and an amount, dated 15 March
// 2024; the default amount is 1234.56 zł.
TDziennikItem Order(Money amount = Zl(1234, 56), const QString& title = "Faktura 1/2024")
{
    TDziennikItem e;
    e.SetKind(26);
    e.Issuer.Nazwa = "Biuro Lipa";
    e.Issuer.Adres = QString::fromUtf8("Długa 5");
    e.Issuer.Kod = "00-950";
    e.Issuer.Miasto = "Warszawa";
    e.Issuer.Konto = kPayerAccount;
    e.Recipient.Nazwa = "Jan Kowalski";
    e.Recipient.Adres = "Piotrkowska 1";
    e.Recipient.Kod = "90-001";
    e.Recipient.Miasto = QString::fromUtf8("Łódź");
    e.Recipient.Konto = kRecipientAccount;
    e.SetTitle(title);
    e.SetAmount(amount);
    e.SetDocDate(Day(2024, 3, 15));
    return e;
}

// Runs f and returns the text of a thrown ZunError without its leading %, or an empty text when
// nothing is thrown; other exceptions are not caught here and fail the test.
QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ZunError& e) {
        return e.Text().startsWith('%') ? e.Text().mid(1) : e.Text();  // the user-error marker
    }
    return {};
}

// A file that cannot be opened reads as empty bytes, so a missing file compares equal to an empty
// expectation.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening WriteOnly truncates, so the file holds exactly the given bytes; the ASSERT ends only
// this helper, not the calling test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The expected line for Order() carries the amount in grosze (123456) and the accounts as bare
// digits. Each party's four lines are joined by |, with blanks as _ and Polish letters folded to
// ASCII. The title comes as four |-separated lines, of which only the first is used.
const QString kOrdinaryElixir = QString::fromUtf8(
    "110,20240315,123456,10901014,0,\"61109010140000071219812874\",\"27114020040000300201355387\","
    "\"Biuro_Lipa||Dluga_5|00-950_Warszawa\",\"Jan_Kowalski||Piotrkowska_1|90-001_Lodz\",0,11402004,"
    "\"Faktura_1/2024|||\",\"\",\"\",\"51\"");
// The expected line for Order() with the key 1a2-3, which appears as 123, its digits only; the
// amount uses a dot, and the texts are quoted with their own letters and blanks.
const QString kOrdinaryVideoTel = QString::fromUtf8(
    "\"» brak bazy banków\" \"Jan Kowalski\" \"27114020040000300201355387\" 123 1234.56 \"» brak bazy banków\" "
    "\"Biuro Lipa\" \"61109010140000071219812874\" \"Faktura 1/2024\" \"PLN\" \"Jan Kowalski\" \"Jan Kowalski\" "
    "\"N\" \"\"");
}  // namespace

TEST(TransferExportTest, ElixirOLineOfAnOrdinaryOrder)
{
    EXPECT_EQ(ElixirOLine(Order()), kOrdinaryElixir);
    // The sort codes are digits 3-10 of the account, whatever separators it was typed with.
    TDziennikItem typed = Order();
    typed.Issuer.Konto = "61109010140000071219812874";
    typed.Recipient.Konto = "27 1140-2004 0000-3002 0135 5387";
    EXPECT_EQ(ElixirOLine(typed), kOrdinaryElixir);
}

// 129960 units round to 1300 grosze. A tab or a CR LF pair becomes one _, | becomes /, straight
// and typographic quotes become ', ñ becomes n, ü is kept and the emoji becomes ?. The long issuer
// name is broken after its last blank within 35 characters, filling the first two of that party's
// four lines.
TEST(TransferExportTest, ElixirOLineOfHostileTexts)
{
    TDziennikItem e = Order(Money::FromUnits(129960), QString::fromUtf8("Zapłata\tza „usługę” | 5"));
    e.Issuer.Nazwa = QString::fromUtf8("Przedsiębiorstwo Handlowo-Usługowe Kowalski i Wspólnicy");
    e.Issuer.Adres = "ul. \"Nowa\" 7|8";
    e.Recipient.Nazwa = QString::fromUtf8("Anna\r\nMüller");
    e.Recipient.Adres = QString::fromUtf8("Nuñez 3 🙂");
    EXPECT_EQ(ElixirOLine(e),
              QString::fromUtf8(
                  "110,20240315,1300,10901014,0,\"61109010140000071219812874\",\"27114020040000300201355387\","
                  "\"Przedsiebiorstwo_Handlowo-Uslugowe_|Kowalski_i_Wspolnicy|ul._'Nowa'_7/8|00-950_Warszawa\","
                  "\"Anna_Müller||Nunez_3_?|90-001_Lodz\",0,11402004,\"Zaplata_za_'usluge'_/_5|||\",\"\",\"\","
                  "\"51\""));
    // A title of 150 characters fills the four lines of 35 and the rest is left out.
    const QString title = QString(100, 'a') + QString(50, 'b');
    e.SetTitle(title);
    EXPECT_TRUE(ElixirOLine(e).contains('"' + title.left(35) + '|' + title.mid(35, 35) + '|' + title.mid(70, 35) +
                                        '|' + title.mid(105, 35) + "\","));
}

TEST(TransferExportTest, VideoTelLines)
{
    EXPECT_EQ(VideoTelLine(Order(), "1a2-3"), kOrdinaryVideoTel);
    struct Case {
        qint64 units;
        const char* amount;
    };
    // Amounts are in ten-thousandths of a złoty, rounded to grosze with halves going up: 120500
    // gives 12.05, 129960 gives 13.00 and 50 gives 0.01.
    for (const Case& c : {Case{120500, "12.05"}, Case{125000, "12.50"}, Case{129960, "13.00"}, Case{50, "0.01"}})
        EXPECT_TRUE(VideoTelLine(Order(Money::FromUnits(c.units)), "7").contains(QString(" 7 ") + c.amount + " "))
            << c.amount;

    // The title's quotes are doubled inside its quoted field and its CR LF becomes one blank; the
    // 80-character name without blanks is split into pieces of 34, 34 and 12 joined by blanks.
    TDziennikItem e = Order(Zl(1), QString::fromUtf8("Zapłata \"pilna\"\r\nna czas"));
    e.Recipient.Nazwa = QString(40, 'x') + QString(40, 'y');
    const QString line = VideoTelLine(e, "9");
    EXPECT_TRUE(line.contains(QString::fromUtf8("\"Zapłata \"\"pilna\"\" na czas\""))) << line.toStdString();
    const QString name = QString(34, 'x') + ' ' + QString(6, 'x') + QString(28, 'y') + ' ' + QString(12, 'y');
    EXPECT_TRUE(line.contains(" \"" + name + "\" \"N\" \"\"")) << line.toStdString();
    // Without a blank to break at, the 30-character name is cut back to half its length.
    EXPECT_TRUE(line.contains("\"PLN\" \"" + QString(15, 'x') + QChar(0x2026) + "\""));
}

// Each case changes one field of a valid order, and both line builders must refuse it with the
// same message. The cases are a missing or blank account, and a recipient account whose last digit
// no longer fits its check digits. Also refused are a payer account that is no full account number
// and amounts of zero, of 49 units (which round to 0.00) or below zero.
TEST(TransferExportTest, OrdersThatCannotBeSentAreRefused)
{
    struct Case {
        std::function<void(TDziennikItem&)> change;
        const char* message;
    };
    const Case cases[] = {
        {[](TDziennikItem& e) { e.Issuer.Konto.clear(); }, "Brak numeru rachunku zleceniodawcy!"},
        {[](TDziennikItem& e) { e.Recipient.Konto = "  "; }, "Brak numeru rachunku odbiorcy!"},
        {[](TDziennikItem& e) { e.Recipient.Konto = "27114020040000300201355388"; },
         "Nieprawidłowy numer rachunku odbiorcy!"},
        {[](TDziennikItem& e) { e.Issuer.Konto = "10901014-123456"; }, "Nieprawidłowy numer rachunku zleceniodawcy!"},
        {[](TDziennikItem& e) { e.SetAmount(Money()); }, "Kwota przelewu musi być większa od zera!"},
        {[](TDziennikItem& e) { e.SetAmount(Money::FromUnits(49)); }, "Kwota przelewu musi być większa od zera!"},
        {[](TDziennikItem& e) { e.SetAmount(-Zl(5)); }, "Kwota przelewu musi być większa od zera!"},
    };
    for (const Case& c : cases) {
        TDziennikItem e = Order();
        c.change(e);
        EXPECT_TRUE(ErrorOf([&] { ElixirOLine(e); }).startsWith(QString::fromUtf8(c.message))) << c.message;
        EXPECT_TRUE(ErrorOf([&] { VideoTelLine(e, "1"); }).startsWith(QString::fromUtf8(c.message))) << c.message;
    }
    // A key with no digits at all is refused, whereas 1a2-3 gave 123.
    EXPECT_EQ(ErrorOf([] { VideoTelLine(Order(), "brak"); }), "Brak klucza VideoTel!");
}

// Each append converts the text to Windows-1250, where ü is the single byte 0xFC, and ends it with
// CR LF.
TEST(TransferExportTest, LinesAreAppendedInWindows1250WithCrlf)
{
    const QString path = RootFolder() + "/przelewy.xir";
    AppendExportLine(path, QString::fromUtf8("pierwszy Müller"));
    EXPECT_EQ(ReadAll(path), QByteArray("pierwszy M\xFCller\r\n"));
    AppendExportLine(path, "drugi");
    EXPECT_EQ(ReadAll(path), QByteArray("pierwszy M\xFCller\r\ndrugi\r\n"));

    // A file whose last line has no line break gets one before the new line; nothing is rewritten.
    WriteAll(path, "stary");
    AppendExportLine(path, "nowy");
    EXPECT_EQ(ReadAll(path), QByteArray("stary\r\nnowy\r\n"));

    // A place that cannot be appended to is an error, and nothing is created or changed there.
    EXPECT_FALSE(ErrorOf([] { AppendExportLine(RootFolder(), "x"); }).isEmpty());
    // The root folder above is a directory, and this path lies in a folder that does not exist;
    // the folder is not created, and the earlier file keeps its two lines.
    const QString missing = RootFolder() + "/brak/plik.xir";
    EXPECT_TRUE(ErrorOf([&] { AppendExportLine(missing, "x"); }).startsWith(QString::fromUtf8("Nie mogę dopisać")));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(ReadAll(path), QByteArray("stary\r\nnowy\r\n"));
}

// The dialogs are scripted in order: an empty answer to the save dialog ends the export with its
// message, while a path makes it append the line and report the file.
TEST(TransferExportTest, ExportsAskForTheFileAndTheKey)
{
    const QString path = RootFolder() + "/zlecenia.imp";
    Script().Answer(QString());
    EXPECT_EQ(ErrorOf([] { ExportElixirO(Order()); }), "Plik Elixir-O: Nie wybrano lokalizacji.");
    Script().Clear();
    Script().Answer(RootFolder() + "/zlecenia.xir");
    EXPECT_TRUE(ExportElixirO(Order()));
    EXPECT_EQ(ReadAll(RootFolder() + "/zlecenia.xir"), ToCp1250(kOrdinaryElixir) + "\r\n");
    EXPECT_EQ(Script().LastText(), "<b>Dopisano zlecenie do pliku:</b><br>   " + RootFolder() + "/zlecenia.xir");

    // ExportVideoTel asks for the key first and the file second, so the answers are queued in that
    // order; the key prompt shows the order's title.
    Script().Answer(QString("1a2-3")).Answer(path);
    EXPECT_TRUE(ExportVideoTel(Order()));
    EXPECT_EQ(ReadAll(path), ToCp1250(kOrdinaryVideoTel) + "\r\n");
    const auto key = std::find_if(Script().History().begin(), Script().History().end(),
                                  [](const ScriptedDialogs::Shown& s) { return s.kind == "input"; });
    ASSERT_NE(key, Script().History().end());
    EXPECT_EQ(key->caption, QString::fromUtf8("Podaj klucz (liczba całkowita)"));
    EXPECT_EQ(key->input.prompt, "Faktura 1/2024");
    EXPECT_EQ(Script().LastOf("save").caption, "Plik VideoTel");
    // A refused order asks nothing.
    Script().Clear();
    // Validation runs before any dialog, so a refused order leaves the dialog history empty.
    TDziennikItem refused = Order();
    refused.Issuer.Konto.clear();
    EXPECT_EQ(ErrorOf([&] { ExportVideoTel(refused); }), "Brak numeru rachunku zleceniodawcy!");
    EXPECT_TRUE(Script().History().isEmpty());
}

TEST(TransferExportTest, CleaningKeepsWhatTheCodePageHolds)
{
    // Letters that Windows-1250 holds, such as é, ř and ß, are kept, ñ is folded to n and Ø
    // becomes ?; the second argument turns | into / and a double quote into '.
    EXPECT_EQ(CleanElectronicText(QString::fromUtf8("Ørsted ñ é ř ß"), false), QString::fromUtf8("?rsted n é ř ß"));
    EXPECT_EQ(CleanElectronicText("a|b\"c", false), "a|b\"c");
    EXPECT_EQ(CleanElectronicText("a|b\"c", true), "a/b'c");
    // ElectronicAccount drops the PL prefix and blanks, and a number of only 24 digits gives an
    // empty text.
    EXPECT_EQ(ElectronicAccount("PL 27 1140 2004 0000 3002 0135 5387"), "27114020040000300201355387");
    EXPECT_EQ(ElectronicAccount("1140 2004 0000 3002 0135 5387"), "");
}

namespace {
// These CLI options match Order(), so the command prints the same lines as the constants above; an
// altered or empty recipient account can be passed in.
QStringList OrderArgs(const QString& recipientAccount = kRecipientAccount)
{
    return {"--date", "2024-03-15", "--amount", "1234.56", "--title", "Faktura 1/2024", "--payer", "Biuro Lipa",
            "--payer-street", QString::fromUtf8("Długa 5"), "--payer-code", "00-950", "--payer-city", "Warszawa",
            "--payer-account", kPayerAccount, "--recipient", "Jan Kowalski", "--recipient-street", "Piotrkowska 1",
            "--recipient-code", "90-001", "--recipient-city", QString::fromUtf8("Łódź"), "--recipient-account",
            recipientAccount};
}
}  // namespace

TEST(TransferExportTest, CliAppendsOneLineAndEchoesIt)
{
    // The file name carries the process id so that separate runs do not share a file; it is
    // removed before and after.
    const QString path = QDir::temp().filePath("vendrola-cli-" + QString::number(QCoreApplication::applicationPid()) +
                                               ".xir");
    QFile::remove(path);
    QString out, err;
    // Each command appends its line to the same file and echoes it on stdout with a plain newline,
    // while the file gets CR LF in Windows-1250.
    ASSERT_EQ(RunCli(QStringList{"transfer-file", "elixir", path} + OrderArgs(), &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out, kOrdinaryElixir + "\n");
    ASSERT_EQ(RunCli(QStringList{"transfer-file", "videotel", path} + OrderArgs() + QStringList{"--key", "123"}, &out,
                     &err),
              0);
    EXPECT_EQ(out, kOrdinaryVideoTel + "\n");
    const QByteArray both = ToCp1250(kOrdinaryElixir) + "\r\n" + ToCp1250(kOrdinaryVideoTel) + "\r\n";
    EXPECT_EQ(ReadAll(path), both);

    // Refusals: stderr, exit 1, the file untouched.
    const QList<QStringList> refused{
        QStringList{"transfer-file", "videotel", path} + OrderArgs(),
        QStringList{"transfer-file", "elixir", path} + OrderArgs("27114020040000300201355388"),
        QStringList{"transfer-file", "elixir", path} + OrderArgs(""),
    };
    // The refused commands are a VideoTel command without --key, a recipient account with a wrong
    // check digit and an empty recipient account.
    for (const QStringList& args : refused) {
        EXPECT_EQ(RunCli(args, &out, &err), 1);
        EXPECT_FALSE(err.isEmpty());
        EXPECT_TRUE(out.isEmpty());
    }
    QStringList zero = QStringList{"transfer-file", "elixir", path} + OrderArgs();
    // Only the amount changes, to 0, which gives the exact refusal text on stderr; the file still
    // holds just the two earlier lines.
    zero[zero.indexOf("--amount") + 1] = "0";
    EXPECT_EQ(RunCli(zero, &out, &err), 1);
    EXPECT_EQ(err, QString::fromUtf8("Kwota przelewu musi być większa od zera!\n"));
    EXPECT_EQ(ReadAll(path), both);
    // An unknown format is a usage error, exit 2.
    EXPECT_EQ(RunCli({"transfer-file", "xml", path}, &out, &err), 2);
    QFile::remove(path);
}
