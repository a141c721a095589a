#include "TestHttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>

class HttpsServerWorker : public QObject {
public:
    explicit HttpsServerWorker(TestHttpsServer* owner) : owner_(owner) {}

    quint16 Start()
    {
        server_ = new QSslServer(this);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificateChain(QSslCertificate::fromPath(DataFile("server.pem"), QSsl::Pem));
        QFile keyFile(DataFile("server-key.pem"));
        keyFile.open(QIODevice::ReadOnly);
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_->setSslConfiguration(tls);
        QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection())
                Serve(socket);
        });
        return server_->listen(QHostAddress::LocalHost, 0) ? server_->serverPort() : 0;
    }

    void Stop()
    {
        delete server_;
        server_ = nullptr;
    }

    static QString DataFile(const QString& name) { return QString(VENDROLA_TEST_DATA) + "/online/" + name; }

private:
    void Serve(QTcpSocket* socket)
    {
        socket->setParent(this);
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n") || buffer->size() > 65536)
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->clear();
            const QString method = QString::fromLatin1(requestLine.value(0));
            const QString path = QString::fromLatin1(requestLine.value(1));
            owner_->Record(method + " " + path);
            const TestRoute route = owner_->RouteFor(path);
            const qint64 length = route.announcedLength >= 0 ? route.announcedLength : route.body.size();
            QByteArray answer = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
            for (const auto& [name, value] : route.headers)
                answer += name + ": " + value + "\r\n";
            answer += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
            if (method != "HEAD")
                answer += route.body;
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }

    TestHttpsServer* owner_;
    QSslServer* server_ = nullptr;
};

TestHttpsServer::TestHttpsServer() : thread_(std::make_unique<QThread>())
{
    worker_ = new HttpsServerWorker(this);
    worker_->moveToThread(thread_.get());
    thread_->start();
    QMetaObject::invokeMethod(worker_, [this] { port_ = worker_->Start(); }, Qt::BlockingQueuedConnection);
}

TestHttpsServer::~TestHttpsServer()
{
    QMetaObject::invokeMethod(worker_, [this] {
        worker_->Stop();
        delete worker_;
    }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

void TestHttpsServer::SetRoute(const QString& path, const TestRoute& route)
{
    QMutexLocker lock(&mutex_);
    routes_[path] = route;
}

TestRoute TestHttpsServer::RouteFor(const QString& path) const
{
    QMutexLocker lock(&mutex_);
    return routes_.value(path, TestRoute{404, "nie ma", {}, -1});
}

void TestHttpsServer::Record(const QString& request)
{
    QMutexLocker lock(&mutex_);
    requests_ << request;
}

QStringList TestHttpsServer::Requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

QUrl TestHttpsServer::Url(const QString& path) const
{
    return QUrl("https://127.0.0.1:" + QString::number(port_) + path);
}

QString TestHttpsServer::AuthorityPath() { return HttpsServerWorker::DataFile("ca.pem"); }

QList<QSslCertificate> TestHttpsServer::Authority() { return QSslCertificate::fromPath(AuthorityPath(), QSsl::Pem); }
