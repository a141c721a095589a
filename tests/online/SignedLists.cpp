#include "SignedLists.h"

#include "platform/Cp1250.h"

#include <QCryptographicHash>
#include <openssl/evp.h>

TestSigningKey::TestSigningKey()
{
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* key = nullptr;
    if (context && EVP_PKEY_keygen_init(context) == 1)
        EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    key_ = key;
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

QByteArray TestSigningKey::PublicKey() const
{
    QByteArray raw(32, '\0');
    size_t length = 32;
    EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(key_), reinterpret_cast<unsigned char*>(raw.data()), &length);
    return raw;
}

QByteArray TestSigningKey::Sign(const QByteArray& message) const
{
    QByteArray signature(64, '\0');
    size_t length = 64;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_));
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
    EVP_MD_CTX_free(context);
    return signature;
}

QByteArray TestSigningKey::Signed(const QByteArray& list) const
{
    return list + "[-podpis]\r\nEd25519=" + Sign(list).toBase64() + "\r\n";
}

QByteArray ListLine(const QString& name, const QString& path, const QByteArray& content, const QString& label,
                    const QString& description)
{
    return ToCp1250(QString("%1=%2;%3;%4;%5;%6")
                        .arg(name, label, description, path, QString::number(content.size()),
                             QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex())));
}

QByteArray ListText(const QList<QByteArray>& fileLines, const QByteArray& mirrors)
{
    QByteArray text = ToCp1250(u"[Informacja]\r\nInformacja=Nowe tabele   odsetek  i banków.\r\n[-serwery]\r\n") + mirrors +
                      "[Rivazedur]\r\n<info>=Aktualizacja z marca\r\n";
    for (const QByteArray& line : fileLines)
        text += line + "\r\n";
    return text;
}
