#include "UpdateTrust.h"

#include <QFile>
#include <openssl/evp.h>

namespace {
// The maker's list-signing key. Only its public half lives here; lists are signed away from this
// code with the private half.
const unsigned char kBuiltInKey[32] = {0x4e, 0xb9, 0x42, 0x0f, 0x48, 0x98, 0x02, 0x7e, 0xf2, 0x1f, 0xe0,
                                       0x33, 0xb0, 0x78, 0xf0, 0xe1, 0x9f, 0x92, 0xe9, 0x53, 0x04, 0xf1,
                                       0xcc, 0x3b, 0x78, 0xcc, 0x84, 0xd8, 0x47, 0x60, 0x70, 0x10};

QByteArray& TestKey()
{
    static QByteArray key;
    return key;
}

QList<QSslCertificate>& TestAuthorities()
{
    static QList<QSslCertificate> authorities;
    return authorities;
}
}  // namespace

QByteArray UpdatePublicKey()
{
    if (!TestKey().isEmpty())
        return TestKey();
    return QByteArray(reinterpret_cast<const char*>(kBuiltInKey), sizeof kBuiltInKey);
}

QList<QSslCertificate> ExtraUpdateAuthorities() { return TestAuthorities(); }

void SetUpdateTrustForTests(const QByteArray& publicKey, const QList<QSslCertificate>& authorities)
{
    TestKey() = publicKey;
    TestAuthorities() = authorities;
}

QString ApplyTestTrustFromEnvironment()
{
#ifdef VENDROLA_UPDATE_TEST_SEAM
    QStringList notes;
    const QString keyFile = qEnvironmentVariable(kTestUpdateKeyVariable);
    if (!keyFile.isEmpty()) {
        QFile file(keyFile);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
            if (key.size() == 32) {
                TestKey() = key;
                notes << "klucz testowy z " + keyFile;
            }
        }
    }
    const QString caFile = qEnvironmentVariable(kTestUpdateCaVariable);
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (!certificates.isEmpty()) {
            TestAuthorities() = certificates;
            notes << "urząd certyfikacji testowy z " + caFile;
        }
    }
    return notes.isEmpty() ? QString() : "Uwaga: zaufanie testowe: " + notes.join(", ");
#else
    return {};
#endif
}

bool VerifyEd25519(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey)
{
    if (signature.size() != 64 || publicKey.size() != 32)
        return false;
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(publicKey.constData()), 32);
    if (!key)
        return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1 &&
              EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.constData()), 64,
                               reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return ok;
}
