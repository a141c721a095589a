#pragma once
#include "online/SystemInfo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The technical-contact message: one mark-up document made of the topic, the message, the
// sender's details and the technical rows, printed or handed to the user's own mail program, which
// sends it only when the user presses Send there. Everything the user typed goes in escaped, so a
// "[DATA]" or a "<b>" in a message reaches the maker exactly as typed.
inline constexpr const char* kSupportMailbox = "pomoc@vendrola.pl";
inline constexpr const char* kSupportName = "Pomoc techniczna programu Vendrola";
// The maker's address and fax for printed messages.
inline constexpr const char* kMakerPostalAddress = "Vendrola, skrytka pocztowa 1, 70-001 Szczecin";
inline constexpr const char* kMakerFax = "91 000 00 00";

enum class ContactTopic { Technical, Wishes, General };
QString ContactCategory(ContactTopic topic);  // "Kontakt techniczny", "Uwagi i życzenia", "Kontakt ogólny"

// The labels of the sender grid (15 rows); the first three are required.
QStringList SenderLabels();
inline constexpr int kRequiredSenderRows = 3;  // first name, last name, e-mail address

struct ContactMessage {
    QString category;
    QString text;             // the message, as typed (line breaks kept)
    QList<InfoRow> sender;    // rows with an empty value are left out
    QList<InfoRow> technical;
};

QString ComposeContactDocument(const ContactMessage& message, const QDate& date);
// Program name + " - " + category, in plain ASCII letters.
QString ContactSubject(const QString& programName, const QString& category);
// The document as plain text for the mail body.
QString ContactPlainText(const QString& document);
// Polish letters to plain ASCII ones (Ą→A, ł→l, ...).
QString TransliteratePolish(const QString& text);

// Address checks of the sender page: an e-mail address (lower case, trimmed) longer than 3
// characters with "@" and ".", no space or comma, not ending with "."; a telephone or fax of at
// least 4 characters with no space or comma.
bool IsAcceptableEmail(const QString& address);
bool IsAcceptableContactValue(const QString& value);
// Whether the sender rows allow e-mail delivery (the three required rows, a valid address) and
// printing (first and last name).
bool SenderAllowsMail(const QList<InfoRow>& sender);
bool SenderAllowsPrint(const QList<InfoRow>& sender);
// The error when no delivery was chosen.
inline constexpr const char* kNoDeliveryText =
    "%Wybierz formę przesłania informacji do pomocy technicznej!\r\nMasz do wyboru kilka opcji, najszybciej będzie internetem.";

// The "mailto:" address that opens the user's mail program with the message filled in.
QUrl ContactMailUrl(const QString& subject, const QString& body);
// Hands the message to the user's mail program (xdg-email, or the mailto: address through the
// desktop); true when the mail program was started. Tests replace the launcher.
using MailLauncher = std::function<bool(const QString& subject, const QString& body, const QUrl& mailto)>;
void SetMailLauncher(MailLauncher launcher);  // empty: the desktop's
bool HandToMailClient(const QString& subject, const QString& body);
inline constexpr const char* kMailHandedText =
    "Wiadomość została przekazana do Twojego programu pocztowego. Sprawdź ją i naciśnij tam „Wyślij”.\r\n"
    "Jeśli wszystko pójdzie OK i wiadomość do nas dotrze, spodziewaj się odpowiedzi w ciągu kilku lub kilkunastu dni.";
inline constexpr const char* kMailFailedText = "Nie udało się uruchomić programu pocztowego!";

// Printing: the heading with the maker's address, then the document, under "Wiadomość dla pomocy technicznej".
QString ContactPrintHeading();
bool PrintContactDocument(const QString& document);
inline constexpr const char* kPrintedText =
    "Wyślij wydruk do pomocy technicznej faksem lub pocztą. Adres i numer faksu znajdziesz na górze wydruku.\r\n"
    "Odpowiedź prześlemy tą samą drogą w ciągu kilkunastu dni.";
