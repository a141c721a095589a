#include "UpdateRules.h"

#include <QRegularExpression>
#include <QStringList>

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.size() > 120 || name.startsWith('.') || name.endsWith('.') || name.endsWith(' '))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c == QChar(0x7f) || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

bool IsUpdatableExtension(const QString& name)
{
    static const QStringList extensions{"dat", "nip", "csv", "tsv", "txt", "frm"};
    const int dot = name.lastIndexOf('.');
    return dot > 0 && extensions.contains(name.mid(dot + 1).toLower());
}

QString RefusedNameReason(const QString& name)
{
    if (!IsPlainFileName(name))
        return "nazwa pliku nie jest zwykłą nazwą (foldery, \"..\" i znaki specjalne są niedozwolone)";
    if (!IsUpdatableExtension(name))
        return "aktualizacja obejmuje tylko pliki danych (.dat, .nip, .csv, .tsv, .txt, .frm); program "
               "aktualizuje się razem ze swoim pakietem";
    return {};
}

bool IsPlainServerPath(const QString& path)
{
    if (path.isEmpty() || path.size() > 400 || path.startsWith('/'))
        return false;
    static const QRegularExpression allowed("^[A-Za-z0-9._~!$&'()*+,;=@%/-]+$");
    if (!allowed.match(path).hasMatch() || path.contains(':'))
        return false;
    for (const QString& segment : path.split('/')) {
        if (segment.isEmpty() || segment == "." || segment == "..")
            return false;
    }
    return true;
}

bool IsAcceptedMirrorHost(const QString& host)
{
    static const QRegularExpression pattern("^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)*\\.pl$");
    return host.size() <= 253 && pattern.match(host).hasMatch();
}

bool IsHttpsUrl(const QUrl& url)
{
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

QUrl UpdateFileUrl(const QUrl& serverBase, const QString& mirrorHost, const QString& path)
{
    if (!IsPlainServerPath(path))
        return {};
    QUrl url;
    if (!mirrorHost.isEmpty() && IsAcceptedMirrorHost(mirrorHost)) {
        url = QUrl("https://" + mirrorHost + "/" + path, QUrl::StrictMode);
    } else {
        QUrl base = serverBase;
        if (!base.path().endsWith('/'))
            base.setPath(base.path() + '/');
        url = base.resolved(QUrl(path, QUrl::StrictMode));
    }
    return IsHttpsUrl(url) ? url : QUrl();
}
