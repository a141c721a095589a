#include "ContactMessage.h"

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "printing/MarkupPrinter.h"
#include "text/DateText.h"
#include "text/MarkupEscape.h"
#include "text/TextUtils.h"
#include "trips/MarkupToPlainText.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {
const QString kCrLf = "\r\n";

MailLauncher& Launcher()
{
    static MailLauncher launcher;
    return launcher;
}

bool DesktopMail(const QString& subject, const QString& body, const QUrl& mailto)
{
    if (!QStandardPaths::findExecutable("xdg-email").isEmpty())
        return QProcess::startDetached("xdg-email", {"--utf8", "--subject", subject, "--body", body, kSupportMailbox});
    return QDesktopServices::openUrl(mailto);
}

QString Rows(const QList<InfoRow>& rows)
{
    QString text;
    for (const InfoRow& row : rows) {
        if (!row.value.trimmed().isEmpty())
            text += QString("%1:   <b>%2</b><br>").arg(EscapeMarkup(row.header), EscapeMarkup(row.value.trimmed()));
    }
    return text;
}

QString ValueOf(const QList<InfoRow>& rows, int index) { return index < rows.size() ? rows[index].value.trimmed() : QString(); }
}  // namespace

QString ContactCategory(ContactTopic topic)
{
    switch (topic) {
    case ContactTopic::Technical:
        return "Kontakt techniczny";
    case ContactTopic::Wishes:
        return "Uwagi i życzenia";
    case ContactTopic::General:
        break;
    }
    return "Kontakt ogólny";
}

QStringList SenderLabels()
{
    return {"imię", "nazwisko", "e-mail", "firma", "stanowisko", "ulica", "kod pocztowy", "miejscowość",
            "telefon", "telefon komórkowy", "faks", "NIP", "strona WWW", "numer licencji", "uwagi"};
}

QString ComposeContactDocument(const ContactMessage& message, const QDate& date)
{
    // The date goes into the fixed frame before any user text is added, and nothing is expanded
    // afterwards, so placeholders typed by the user stay as typed.
    QString frame = "<br><center><titlefont>Vendrola: " + EscapeMarkup(message.category) + "<textfont><br>" +
                    "wygenerowano dnia: <b>[DATA]</b><br><left><hr>";
    ReplaceAllText("[DATA]", LongDate(DayNumber(date)), frame);
    QString body = EscapeMarkup(message.text);
    body.replace("\r\n", "\n");
    body.replace('\n', "<br>");
    return frame + kCrLf + "<left><textFont><b>Treść wiadomości:</b><br>" + body + "<hr>" + kCrLf +
           "<hr><textfont>wysyłający:<br>" + Rows(message.sender) + kCrLf + "<opisfont></i><hr>informacje techniczne:<br>" +
           Rows(message.technical);
}

QString TransliteratePolish(const QString& text)
{
    static const QString from = QString::fromUtf8("ĄąĆćĘęŁłŃńÓóŚśŹźŻż");
    static const QString to = "AaCcEeLlNnOoSsZzZz";
    QString result = text;
    for (QChar& c : result) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to[at];
    }
    return result;
}

QString ContactSubject(const QString& programName, const QString& category)
{
    return TransliteratePolish(programName + " - " + category);
}

QString ContactPlainText(const QString& document) { return MarkupToPlainText(document).trimmed(); }

bool IsAcceptableEmail(const QString& address)
{
    const QString a = address.trimmed().toLower();
    return a.size() > 3 && a.contains('@') && a.contains('.') && !a.contains(' ') && !a.contains(',') && !a.endsWith('.');
}

bool IsAcceptableContactValue(const QString& value)
{
    const QString v = value.trimmed();
    return v.size() >= 4 && !v.contains(' ') && !v.contains(',');
}

bool SenderAllowsPrint(const QList<InfoRow>& sender)
{
    return !ValueOf(sender, 0).isEmpty() && !ValueOf(sender, 1).isEmpty();
}

bool SenderAllowsMail(const QList<InfoRow>& sender)
{
    return SenderAllowsPrint(sender) && IsAcceptableEmail(ValueOf(sender, 2));
}

QUrl ContactMailUrl(const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme("mailto");
    url.setPath(kSupportMailbox);
    QUrlQuery query;
    query.addQueryItem("subject", QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    query.addQueryItem("body", QString::fromLatin1(QUrl::toPercentEncoding(body)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

void SetMailLauncher(MailLauncher launcher) { Launcher() = std::move(launcher); }

bool HandToMailClient(const QString& subject, const QString& body)
{
    const QUrl mailto = ContactMailUrl(subject, body);
    return Launcher() ? Launcher()(subject, body, mailto) : DesktopMail(subject, body, mailto);
}

QString ContactPrintHeading()
{
    return "<b>Vendrola, dział pomocy technicznej: " + QString(kMakerPostalAddress) + ", faks " + kMakerFax +
           ", e-mail " + kSupportMailbox + ", " + MakerWebSite() + "</b><br>";
}

bool PrintContactDocument(const QString& document)
{
    return PrintMarkupText("Wiadomość dla pomocy technicznej", ContactPrintHeading() + document, nullptr, false);
}
