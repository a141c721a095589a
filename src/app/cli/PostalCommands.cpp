// "envelope" and "address-page": an envelope or an address page printed to a PDF file with the
// choices of the envelope dialog and the address-page wizard; persons by their position in the
// users and contractors bases of the root folder.
#include "CliCommand.h"

#include "persons/PersonBases.h"
#include "persons/PersonLists.h"
#include "persons/PersonTexts.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "printing/AddressPage.h"
#include "printing/Envelope.h"
#include "printing/PrintJob.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSettingsStore.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>

void RegisterBaseReaders();  // ExportCommand.cpp

namespace {
int Envelope(const QStringList& args);
int AddressPage(const QStringList& args);

const CliCommand envelope{"envelope",
                          "envelope PLIK_WYNIKOWY.pdf (--contractor N | --to \"imię|firma|adres|kod|miasto\") [--sender N] "
                          "[--format C4|C5|B5|DL] [--title TEKST] [--return] [--no-sender]",
                          "Drukuje kopertę do pliku PDF (osoby według pozycji w bazie, od 1)", Envelope};
const CliCommand addressPage{"address-page", "address-page PLIK_WYNIKOWY.pdf --type N --button N [--contractor N] [--letter PLIK]",
                             "Drukuje stronę adresową do koperty z okienkiem do pliku PDF (typ koperty 0-4, "
                             "okienko 0-5)",
                             AddressPage};

void OpenBases()
{
    RegisterBaseReaders();
    SetCommandLineTask(true);
    OpenStartupBases();
    CreateRoleFonts();
    LoadPrintSettings();
}

// The person at a position from 1; a user-facing error when there is none.
const tZunItem& PersonAt(tZunList* base, const QString& position, const QString& what)
{
    bool ok = false;
    const int n = position.toInt(&ok);
    if (!base || !ok || n < 1 || n > base->Count() || !dynamic_cast<tZunItem*>(base->Get(n - 1)))
        RaiseUserError("W bazie " + what + " nie ma osoby numer " + position + ".");
    return *static_cast<tZunItem*>(base->Get(n - 1));
}

// The sender as the dialog preselects it: the last default user, else the first.
const tZunItem* DefaultSender()
{
    tZunList* users = UsersBase();
    if (!users)
        return nullptr;
    const QList<PersonListEntry> entries = PersonListEntries(*users, PersonListLook::LookUp);
    const int entry = PreselectedPersonEntry(entries, nullptr);
    return entry >= 0 ? entries[entry].person : nullptr;
}

template <typename Work>
int Guarded(Work work)
{
    try {
        return work();
    } catch (const ZunError& e) {
        ErrLine(e.Text().startsWith('%') ? e.Text().mid(1) : e.Text());
        return 1;
    }
}

int Finished(const QString& out)
{
    if (!JobPrinted()) {
        ErrLine("Nie udało się zapisać pliku " + out);
        return 1;
    }
    OutLine(out);
    return 0;
}

int Envelope(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString contractor = TakeOption(args, "--contractor");
    const QString to = TakeOption(args, "--to");
    const QString sender = TakeOption(args, "--sender");
    const QString format = TakeOption(args, "--format", "DL");
    const bool titleGiven = args.contains("--title");
    const QString title = TakeOption(args, "--title");
    const bool returnShipment = TakeFlag(args, "--return");
    const bool noSender = TakeFlag(args, "--no-sender");
    const int pageSize = EnvelopePageSizeOf(format);
    if (args.size() != 1 || contractor.isEmpty() == to.isEmpty() || pageSize < 0 ||
        (!to.isEmpty() && to.count('|') != 4))
        return UsageError(envelope);
    return Guarded([&] {
        OpenBases();
        EnvelopeAddressee addressee;
        if (!contractor.isEmpty()) {
            addressee = AddresseeOfContractor(DaneOf(PersonAt(ContractorsBase(), contractor, "kontrahentów")));
        } else {
            const QStringList parts = to.split('|');
            addressee = {GuessTitle(parts[0]), parts[0], parts[1], parts[2], parts[3], parts[4]};
        }
        addressee.town = addressee.town.toUpper();  // "zawsze WIELKIMI LITERAMI"
        if (titleGiven)
            addressee.title = title;
        const tZunItem* user = sender.isEmpty() ? DefaultSender() : &PersonAt(UsersBase(), sender, "użytkowników");
        if (!user)
            RaiseUserError("Wybierz użytkownika, czyli nadawcę!");
        const EnvelopeBlocks blocks =
            ComposeEnvelopeBlocks(AddressBlock(DaneOf(*user)), RecipientBlock(addressee), !noSender, returnShipment);
        const QString out = QFileInfo(args[0]).absoluteFilePath();
        {
            const JobPaperScope paper(JobPaper{pageSize, true, -1});
            const PdfOutputScope pdf(out);
            PrintEnvelope(blocks.recipient, blocks.sender, {}, DefaultUpperRightNote());
        }
        return Finished(out);
    });
}

int AddressPage(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString typeText = TakeOption(args, "--type");
    const QString buttonText = TakeOption(args, "--button");
    const QString contractor = TakeOption(args, "--contractor");
    const QString letterFile = TakeOption(args, "--letter");
    bool typeOk = false, buttonOk = false;
    const int type = typeText.toInt(&typeOk);
    const int button = buttonText.toInt(&buttonOk);
    if (args.size() != 1 || !typeOk || type < 0 || type > 4 || !buttonOk || button < 0 || button > 5)
        return UsageError(addressPage);
    return Guarded([&] {
        QString letter;
        if (!letterFile.isEmpty()) {
            // A letter of a few pages; a megabyte is no letter.
            constexpr qint64 kLetterLimit = qint64(1) << 20;
            letter = QString::fromUtf8(ReadChosenFile(letterFile, kLetterLimit));
            letter.replace("\r\n", "\n").replace("\n", "\r\n");
        }
        OpenBases();
        std::optional<TDane> addressee;
        if (!contractor.isEmpty())
            addressee = DaneOf(PersonAt(ContractorsBase(), contractor, "kontrahentów"));
        if (!letter.isEmpty()) {
            const tZunItem* user = DefaultSender();
            if (!user)
                RaiseUserError("Musisz wybrać użytkownika!");
            const TDane userData = DaneOf(*user);
            letter = PrepareLetter(&userData, addressee ? &*addressee : nullptr, letter);
        }
        const QString out = QFileInfo(args[0]).absoluteFilePath();
        {
            const PdfOutputScope pdf(out);
            PrintAddressPageForPerson(type, WindowPositionOf(type, button), addressee ? &*addressee : nullptr, true, {},
                                      {}, letter);
        }
        return Finished(out);
    });
}
}  // namespace
