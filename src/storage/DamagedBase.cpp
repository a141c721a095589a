// A base file found damaged when it was read: the check that its body ends where the file does,
// what the list remembers of the damage, and the one question before a save writes over it.
#include "storage/ZunList.h"

#include "platform/FileUtils.h"
#include "platform/Messages.h"
#include "platform/Plural.h"
#include "storage/EzunException.h"

#include <QFileInfo>

namespace {
constexpr const char* kUnreadableHeading = "Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową.\r\n";
// What the user types to write over a damaged file: a word, so that nobody at the keyboard (the
// command line, a message left to time out) ever confirms it.
constexpr const char* kOverwriteWord = "zapisz";

QStringList& Refusals()
{
    static QStringList refusals;
    return refusals;
}
}  // namespace

const QStringList& DamagedBaseRefusals() { return Refusals(); }

QString tZunList::DamageWarning() const { return damage_ ? kUnreadableHeading + damage_->reason : QString(); }

void tZunList::LoadWholeFile(tZunStream& stream, const QString& fileName)
{
    const size_t before = items_.size();
    LoadFromStream(stream);
    // A count damaged downwards leaves records behind the body; so does anything appended to the file.
    if (stream.Remaining() > 0)
        throw EzunException(QString("W pliku %1 po ostatniej odczytanej pozycji (odczytano %2) zostało jeszcze %3, "
                                    "których licznik pozycji nie obejmuje: licznik jest uszkodzony albo do pliku "
                                    "dopisano obce dane.")
                                .arg(fileName, ItemCountObjectText(qint64(items_.size() - before)),
                                     CountText(stream.Remaining(), "bajt", "bajty", "bajtów")));
}

void tZunList::NoteReading(const QString& fileName, const QString& damage, bool copied)
{
    if (!damage.isEmpty())
        damage_ = Damage{fileName, damage, copied};
    else if (damage_ && SameFile(damage_->file, fileName))
        damage_.reset();
}

bool tZunList::ConfirmSaveOverDamaged(const QString& fileName)
{
    // A deferred base is read when the save would not keep its file as it is, so that what the
    // reading finds counts here.
    if (Unloaded && !(SameFile(fileName, FileName) && QFileInfo(fileName).isFile()))
        EnsureLoaded();
    if (!damage_ || !SameFile(fileName, damage_->file))
        return true;
    if (!damage_->copied)
        damage_->copied = CopyUnreadableFile(damage_->file);
    const QString prompt =
        QString("Plik %1 był uszkodzony, gdy go odczytywałem:\r\n%2\r\nZapis zastąpi go %3, które udało się "
                "odczytać; resztę jego danych zachowuje tylko awaryjna kopia _akz_ w folderze programu.\r\n"
                "Aby mimo to zapisać bazę, wpisz słowo: %4")
            .arg(damage_->file, damage_->reason, ItemCountObjectText(qint64(items_.size())), kOverwriteWord);
    if (damage_->copied &&
        InputText("Uszkodzony plik bazy danych", prompt, QString()).trimmed().compare(kOverwriteWord, Qt::CaseInsensitive) == 0) {
        damage_.reset();
        return true;
    }
    LastStorageError() = DamageWarning() + "\r\nNie zapisuję pliku " + damage_->file +
                         ", aby nie stracić danych, których nie udało się odczytać" +
                         (damage_->copied ? QString(".") : QString(" (nie udało się też wykonać kopii awaryjnej)."));
    if (!Refusals().contains(LastStorageError()))
        Refusals() << LastStorageError();
    return false;
}
