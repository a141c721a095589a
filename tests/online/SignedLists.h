#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A list-signing key pair made for one test, and list files signed with it.
class TestSigningKey {
public:
    TestSigningKey();  // a fresh Ed25519 key pair
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    QByteArray PublicKey() const;  // 32 bytes
    QByteArray Sign(const QByteArray& message) const;
    // The list with its signature section appended.
    QByteArray Signed(const QByteArray& list) const;

private:
    void* key_ = nullptr;  // EVP_PKEY
};

// One file line of a list: name=label;description;path;size;sha256 of content.
QByteArray ListLine(const QString& name, const QString& path, const QByteArray& content, const QString& label = "2024.03",
                    const QString& description = "dane");
// A list with an announcement, a mirror section and the family "Rivazedur" with the given lines.
QByteArray ListText(const QList<QByteArray>& fileLines, const QByteArray& mirrors = {});
