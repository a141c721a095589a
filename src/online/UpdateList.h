#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The list file "a.zun": an INI-style text in Windows-1250, signed as a whole. Its sections:
//   [Informacja]   Informacja=the announcement
//   [-serwery]     mirror name = host (only hosts ending in ".pl" are kept)
//   [<family key>] name=text in brackets;description;path on the server;size in bytes;SHA-256 (hex)
//                  and "<info>...=text shown under the update information"
//   [-podpis]      Ed25519=<base64 signature of every byte before this section's line>
// The signature section comes last; nothing after it is read.
inline constexpr const char* kUpdateListName = "a.zun";
inline constexpr const char* kSignatureSection = "[-podpis]";

struct UpdateFile {
    QString name;         // the name the file gets on this computer
    QString label;        // the short text shown in brackets (a version, a date)
    QString description;
    QString path;         // relative to the server's base URL
    qint64 size = 0;
    QByteArray sha256;    // 32 bytes
};

struct RefusedUpdateFile {
    QString name;
    QString reason;
};

struct UpdateMirror {
    QString name;
    QString host;
};

struct UpdateList {
    QString announcement;  // mark-up: line breaks as "<br>"
    QString updateInfo;
    QList<UpdateMirror> mirrors;
    QList<UpdateFile> files;
    QList<RefusedUpdateFile> refused;  // lines of the family's section that cannot be updated
};

// Fields of a list line: split at "=" and ";", the first separator of either kind ending a field.
QStringList SplitListFields(const QString& line);
// The announcement as shown: three spaces become two, every two spaces a line break, doubled
// breaks one.
QString AnnouncementMarkup(const QString& text);
// The signed part and the signature (decoded); false when the list carries no signature section.
bool SplitSignedList(const QByteArray& body, QByteArray* signedPart, QByteArray* signature);
// Reads the signed part of a list (never the signature check itself).
UpdateList ParseUpdateList(const QByteArray& signedPart, const QString& familyKey);

struct SignedListResult {
    bool ok = false;
    QString error;  // the message for the user and the report
    UpdateList list;
};
// Checks the size and the signature before reading anything, then reads the list; a list without
// an announcement or without files for the family is refused too.
SignedListResult ReadSignedUpdateList(const QByteArray& body, const QString& familyKey, const QByteArray& publicKey);

inline constexpr const char* kNoValidDataText = "Nie udało się pobrać prawidłowych danych!";
inline constexpr const char* kNoFilesText = "Nie ma żadnych plików do zaktualizowania!";
inline constexpr const char* kBadSignatureText =
    "Podpis listy plików się nie zgadza: lista nie pochodzi od producenta programu albo została zmieniona "
    "po drodze. Niczego nie pobrano.";
