#include "payments/TDziennikItem.h"

#include "payments/DocumentKinds.h"
#include "persons/NameCase.h"
#include "persons/PersonTexts.h"
#include "persons/ShortenText.h"
#include "storage/ZunStream.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/MoneyText.h"

#include <QStringList>

namespace {
QString ShortNameOrName(const TDane& d) { return d.id.isEmpty() ? d.Nazwa : d.id; }

QString PartyText(const TDane& d, int length) { return EscapeMarkup(ShortenText(NameCase(ShortNameOrName(d)), length)); }
}  // namespace

TDziennikItem::TDziennikItem()
    : PaymentBlock(kPaymentBlockSize, '\0'), SlipBlock(kSlipBlockSize, '\0')
{
}

void TDziennikItem::Load(tZunStream& stream)
{
    TzunGenericItem::Load(stream);
    Issuer.Load(stream);
    Recipient.Load(stream);
    PaymentBlock = stream.ReadBytes(kPaymentBlockSize);
    SlipBlock = stream.ReadBytes(kSlipBlockSize);
}

void TDziennikItem::Store(tZunStream& stream) const
{
    TzunGenericItem::Store(stream);
    Issuer.Store(stream);
    Recipient.Store(stream);
    // Blocks set by a caller are cut or padded to their stored size, so the layout never shifts.
    stream.WriteFixed(PaymentBlock, kPaymentBlockSize);
    stream.WriteFixed(SlipBlock, kSlipBlockSize);
}

QString TDziennikItem::ExportString(QChar separator) const
{
    return TzunGenericItem::ExportString(separator) + Issuer.ExportString(separator) + separator
           + Recipient.ExportString(separator) + separator;
}

QString TDziennikItem::ExportTitleString(QChar separator) const
{
    const QString person = TDane::ExportTitleString(separator) + separator;
    return TzunGenericItem::ExportTitleString(separator) + person + person;
}

void TDziennikItem::AssignFrom(const TzunGenericItem* other)
{
    TzunGenericItem::AssignFrom(other);
    if (const auto* entry = dynamic_cast<const TDziennikItem*>(other)) {
        Issuer = entry->Issuer;
        Recipient = entry->Recipient;
        PaymentBlock = entry->PaymentBlock;
        SlipBlock = entry->SlipBlock;
    } else if (!other) {
        Issuer.Clear();
        Recipient.Clear();
        PaymentBlock.fill('\0', kPaymentBlockSize);
        SlipBlock.fill('\0', kSlipBlockSize);
    }
}

bool TDziennikItem::SameAs(const TzunGenericItem* other) const
{
    if (!TzunGenericItem::SameAs(other))
        return false;
    const auto* entry = dynamic_cast<const TDziennikItem*>(other);
    if (!entry)
        return true;
    return Issuer.SameAs(entry->Issuer) && Recipient.SameAs(entry->Recipient)
           && PaymentBlock.leftJustified(kPaymentBlockSize, '\0', true)
                  == entry->PaymentBlock.leftJustified(kPaymentBlockSize, '\0', true)
           && SlipBlock.leftJustified(kSlipBlockSize, '\0', true)
                  == entry->SlipBlock.leftJustified(kSlipBlockSize, '\0', true);
}

QString TDziennikItem::Description() const
{
    return KindIconMarkup(Kind()) + " "
           + QString("%1 -- %2 -- <b>%3</b><br>%4 dla <b>%5</b>, %6")
                 .arg(ShortDate(DocDate()), KindName(), MoneyText(Amount()), PartyText(Issuer, 24),
                      PartyText(Recipient, 48), EscapeMarkup(ShortenText(Title(), 90)));
}

QString TDziennikItem::KindName() const { return ::KindName(Kind()); }
QString TDziennikItem::Category() const { return KindCategory(Kind()); }
bool TDziennikItem::IsReprintableKind() const { return ::IsReprintableKind(Kind()); }
bool TDziennikItem::IsPaymentKind() const { return ::IsPaymentKind(Kind()); }

void TDziennikItem::MergeTotals(const TDziennikItem& other)
{
    if (!MergeEnabled())
        return;
    SetAmount(Amount() + other.Amount());
    SetCashOnDelivery(CashOnDelivery() + other.CashOnDelivery());
    SetPostage(Postage() + other.Postage());
    ++MergeCount;
    if (PersonContactText(Issuer) != PersonContactText(other.Issuer))
        Issuer.Clear();
    if (PersonContactText(Recipient) != PersonContactText(other.Recipient))
        Recipient.Clear();
    if (DocDate() != other.DocDate())
        SetDocDate(0);
    if (Kind() != other.Kind())
        SetKind(kKindMerged);
    if (Title() != other.Title())
        SetTitle({});
    if (Number() != other.Number())
        SetNumber({});
}

QString PersonContactText(const TDane& d)
{
    return QStringList{d.ImieNazwisko, d.Firma, d.Adres, d.Kod, d.Miasto, d.NIP, d.telefon, d.faks, d.email, d.Bank,
                       d.Konto}
        .join('\t');
}
