#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QThread;
class HttpsServerWorker;

// What the server answers on one path.
struct TestRoute {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // e.g. Location, Last-Modified
    qint64 announcedLength = -1;                   // > body size: the connection ends early
};

// An HTTPS server on 127.0.0.1 (a port the system picks), with the certificate of
// tests/data/online signed by the test authority there. It runs in a thread of its own, so a test
// may wait for a child process that talks to it; it stops when destroyed. Answers one request per
// connection ("Connection: close"); unknown paths get 404.
class TestHttpsServer {
public:
    TestHttpsServer();
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    bool Listening() const { return port_ > 0; }
    void SetRoute(const QString& path, const TestRoute& route);
    QUrl Url(const QString& path = "/") const;
    QStringList Requests() const;  // "GET /a.zun", in order

    static QString AuthorityPath();
    static QList<QSslCertificate> Authority();

    // Used by the worker thread.
    TestRoute RouteFor(const QString& path) const;
    void Record(const QString& request);

private:
    mutable QMutex mutex_;
    QMap<QString, TestRoute> routes_;
    QStringList requests_;
    std::unique_ptr<QThread> thread_;
    HttpsServerWorker* worker_ = nullptr;
    quint16 port_ = 0;
};
