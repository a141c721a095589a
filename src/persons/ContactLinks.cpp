#include "persons/ContactLinks.h"

#include "platform/Messages.h"

namespace {
UrlOpener& Opener()
{
    static UrlOpener opener;
    return opener;
}

bool Open(const QUrl& url) { return Opener() && Opener()(url); }
}  // namespace

QUrl MailUrl(const QString& text)
{
    const QString address = text.trimmed();
    const QString lower = address.toLower();
    const bool valid = lower.size() > 3 && lower.contains('@') && lower.contains('.') && !lower.endsWith('.') &&
                       !lower.contains(' ') && !lower.contains(',') && !lower.contains('?') &&
                       !lower.contains('&') && !lower.contains(':') && !lower.contains('/') &&
                       lower.count('@') == 1 && !lower.startsWith('@') && !lower.endsWith('@');
    if (!valid)
        RaiseUserError("Wpisz poprawny adres email!");
    QUrl url;
    url.setScheme("mailto");
    url.setPath(address);
    return url;
}

QUrl WebUrl(const QString& text)
{
    const QString lower = text.trimmed().toLower();
    if (lower.size() < 4 || lower.contains(' ') || lower.contains(','))
        RaiseUserError("Wpisz poprawny adres strony internetowej!");
    const int colon = int(text.trimmed().indexOf("://"));
    const QString withScheme = colon < 0 ? "http://" + text.trimmed() : text.trimmed();
    const QUrl url(withScheme, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        RaiseUserError("Wpisz poprawny adres strony internetowej!");
    return url;
}

QUrl PhoneUrl(const QString& text)
{
    QString number;
    for (QChar c : text.trimmed())
        if (c.isDigit() || (c == '+' && number.isEmpty()))
            number += c;
    if (number.isEmpty() || number == "+")
        return QUrl();
    return QUrl("tel:" + number);
}

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void OpenMail(const QString& text) { Open(MailUrl(text)); }

void OpenWebPage(const QString& text) { Open(WebUrl(text)); }

void DialNumber(const QString& text, const QString& what)
{
    const QUrl url = PhoneUrl(text);
    if (!url.isValid())
        RaiseUserError("Wpisz numer, pod który mam zadzwonić!");
    if (!Open(url))
        Warn("*" + what + ": " + text.trimmed() + " – w systemie nie ma programu, który wybrałby ten numer; "
             "wybierz go ręcznie.");
}
