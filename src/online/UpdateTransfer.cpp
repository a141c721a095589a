#include "UpdateTransfer.h"

#include "UpdateRules.h"
#include "UpdateTrust.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

QByteArray UpdateUserAgent(const QString& familyKey) { return "ZU2002 " + familyKey.toUtf8(); }

UpdateTransfer::UpdateTransfer(const QString& familyKey)
    : familyKey_(familyKey), manager_(std::make_unique<QNetworkAccessManager>())
{
}

UpdateTransfer::~UpdateTransfer() { Abort(); }

void UpdateTransfer::Abort()
{
    aborted_ = true;
    if (reply_)
        reply_->abort();
}

HttpsResult UpdateTransfer::Get(const QUrl& url, qint64 limit, QIODevice* sink, const Progress& progress)
{
    return Run(false, url, limit, sink, progress);
}

HttpsResult UpdateTransfer::Head(const QUrl& url) { return Run(true, url, 0, nullptr, {}); }

HttpsResult UpdateTransfer::Run(bool head, const QUrl& url, qint64 limit, QIODevice* sink, const Progress& progress)
{
    HttpsResult result;
    if (!IsHttpsUrl(url)) {
        result.error = "adres " + url.toDisplayString() + " nie używa szyfrowanego połączenia HTTPS";
        return result;
    }
    aborted_ = false;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UpdateUserAgent(familyKey_));
    request.setRawHeader("Accept", kUpdateAcceptHeader);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeout_);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (const QList<QSslCertificate> extra = ExtraUpdateAuthorities(); !extra.isEmpty())
        tls.addCaCertificates(extra);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    QNetworkReply* reply = head ? manager_->head(request) : manager_->get(request);
    reply_ = reply;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QElapsedTimer clock;
    clock.start();
    QString failure;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& target) {
        if (!IsHttpsUrl(target)) {
            failure = "serwer przekierował pobieranie na adres bez szyfrowania (" + target.toDisplayString() +
                      "); przerwano";
            reply->abort();
            return;
        }
        Q_EMIT reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!failure.isEmpty() || status < 200 || status >= 300)
            return;  // an error page is no part of the file
        result.received += chunk.size();
        if (limit >= 0 && result.received > limit) {
            failure = "serwer wysłał więcej danych (" + QString::number(result.received) + " bajtów), niż zapowiada lista (" +
                      QString::number(limit) + ")";
            reply->abort();
            return;
        }
        hash.addData(chunk);
        if (sink) {
            if (sink->write(chunk) != chunk.size()) {
                failure = "nie udało się zapisać pobranych danych: " + sink->errorString();
                reply->abort();
                return;
            }
        } else {
            result.body.append(chunk);
        }
        if (progress) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            progress(result.received, length.isValid() ? length.toLongLong() : -1, clock.elapsed());
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    reply_ = nullptr;

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    result.contentLength = length.isValid() ? length.toLongLong() : -1;
    result.lastModified = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
    result.headers = reply->rawHeaderPairs();
    result.sha256 = hash.result();
    if (!failure.isEmpty()) {
        result.error = failure;
    } else if (aborted_) {
        result.error = "przerwano";
    } else if (result.status != 0 && (result.status < 200 || result.status >= 300)) {
        result.error = "serwer odpowiedział kodem " + QString::number(result.status);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = QString::number(int(reply->error())) + ": " + reply->errorString();
    } else {
        result.ok = true;
    }
    reply->deleteLater();
    return result;
}
