#pragma once
#include "persons/TDane.h"
#include "printing/PrintJob.h"

#include <QList>
#include <QString>

// Envelopes: the sender, the recipient and two notes, each in one quarter of the printable area.

// One envelope. True when the job started and ended (a preview too); a cancelled printer choice
// raises "Przerwano drukowanie.". The paper and orientation come from a JobPaperScope of the caller.
bool PrintEnvelope(const QString& recipient, const QString& sender, const QString& lowerLeftNote,
                   const QString& upperRightNote);

// The quarters of the content rectangle, in drawing order: lower-left note, upper-right note,
// sender, recipient.
struct EnvelopeQuarters {
    PixelRect lowerLeft, upperRight, sender, recipient;
};
EnvelopeQuarters ComputeEnvelopeQuarters(const PixelRect& content);

// The addressee as the envelope dialog's fields hold it.
struct EnvelopeAddressee {
    QString title;  // "Pan", "Pani", ...
    QString name;
    QString firm;
    QString address;
    QString code;
    QString town;
};
// The fields filled from a contractor: each of address, code and town from the correspondence
// address, else from the address; the title guessed from the name.
EnvelopeAddressee AddresseeOfContractor(const TDane& d);
// From a person record: the correspondence address as it is.
EnvelopeAddressee AddresseeOfRecord(const TDane& d);
// "Pani" when the name's first word ends in "a" (any letter case), else "Pan"; "Pan" for no name.
QString GuessTitle(const QString& name);
// The recipient block: title and name, the firm line, then address, code and town.
QString RecipientBlock(const EnvelopeAddressee& a);
// The journal's copy of the addressee: the name (without the title), firm and address, with the
// names derived as a base would derive them.
TDane JournalRecipientOf(const EnvelopeAddressee& a);

// Which block goes where. The addressee is always printed; the sender check box decides only
// about the sending party's block. A return shipment goes from the contractor to the user.
struct EnvelopeBlocks {
    QString recipient;
    QString sender;
};
EnvelopeBlocks ComposeEnvelopeBlocks(const QString& userBlock, const QString& addresseeBlock, bool printSender,
                                     bool returnShipment);

// The envelope formats offered when the printer names none (a PDF file), with the command line's
// names: C4, C5, B5, DL.
struct EnvelopeFormat {
    QString name;
    int pageSizeId;  // QPageSize::PageSizeId
};
const QList<EnvelopeFormat>& EnvelopeFormats();
int EnvelopePageSizeOf(const QString& name);  // -1 for an unknown name
// A paper size's name as the lists show it: the printer system's English "Envelope DL" becomes
// "Koperta DL"; other names stay as they are.
QString PaperSizeCaption(const QString& systemName);

// The upper-right note as the dialog proposes it.
QString DefaultUpperRightNote();
// The titles offered before the name.
const QStringList& EnvelopeTitles();

// A tax office as the addressee: no title or name, the office's name as the firm line.
EnvelopeAddressee AddresseeOfTaxOffice(const TDane& office);
