#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

// One request of the update at a time, over HTTPS only: a redirect to anything but https ends the
// request, as does a body larger than its limit. The caller waits in a local event loop, so the
// windows stay responsive; Abort (the wizard's "Z&amknij") ends the request from an event handler.
struct HttpsResult {
    bool ok = false;
    QString error;            // the reason, for the user and the report
    int status = 0;           // the HTTP status code
    qint64 received = 0;
    qint64 contentLength = -1;
    QByteArray body;          // GET into memory
    QByteArray sha256;        // of everything received
    QDateTime lastModified;   // HEAD and GET
    QList<QPair<QByteArray, QByteArray>> headers;
};

class UpdateTransfer {
public:
    // received, content length (-1 when unknown), milliseconds since the request started
    using Progress = std::function<void(qint64, qint64, qint64)>;

    explicit UpdateTransfer(const QString& familyKey);
    ~UpdateTransfer();
    UpdateTransfer(const UpdateTransfer&) = delete;
    UpdateTransfer& operator=(const UpdateTransfer&) = delete;

    // GET; the body goes to sink when given, otherwise into the result. More than limit bytes end
    // the request with an error.
    HttpsResult Get(const QUrl& url, qint64 limit, QIODevice* sink = nullptr, const Progress& progress = {});
    HttpsResult Head(const QUrl& url);
    void Abort();
    bool Busy() const { return reply_ != nullptr; }
    // Milliseconds without progress before a request gives up.
    void SetTimeout(int milliseconds) { timeout_ = milliseconds; }

private:
    HttpsResult Run(bool head, const QUrl& url, qint64 limit, QIODevice* sink, const Progress& progress);

    QString familyKey_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    QPointer<QNetworkReply> reply_;
    bool aborted_ = false;
    int timeout_ = 30000;
};

// The user agent and accept header of every request.
QByteArray UpdateUserAgent(const QString& familyKey);
inline constexpr const char* kUpdateAcceptHeader = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
