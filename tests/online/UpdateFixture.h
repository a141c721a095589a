#pragma once
#include "SignedLists.h"
#include "TestHttpsServer.h"

#include "online/AutoUpdate.h"
#include "online/UpdateTrust.h"
#include "platform/Cp1250.h"

#include <QFile>
#include <gtest/gtest.h>

// An update server on the loopback address that serves lists signed with the test's own key, with
// the program trusting that key and the test authority for the length of one test.
class UpdateFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Listening());
        SetUpdateTrustForTests(key.PublicKey(), TestHttpsServer::Authority());
        SetMainUpdateServer(server.Url("/aktualizacje/"));
    }
    void TearDown() override
    {
        SetUpdateTrustForTests({}, {});
        SetMainUpdateServer({});
    }

    void ServeList(const QByteArray& list) { server.SetRoute("/aktualizacje/a.zun", {200, list, {}, -1}); }
    void ServeFile(const QString& path, const QByteArray& body, qint64 announced = -1,
                   QList<QPair<QByteArray, QByteArray>> headers = {})
    {
        server.SetRoute("/aktualizacje/" + path, {200, body, headers, announced});
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString Report() { return FromCp1250(ReadFile(UpdateReportPath())); }

    TestHttpsServer server;
    TestSigningKey key;
};
