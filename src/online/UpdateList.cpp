#include "UpdateList.h"

#include "UpdateRules.h"
#include "UpdateTrust.h"
#include "platform/Cp1250.h"

#include <QRegularExpression>
#include <QSet>

namespace {
struct IniLine {
    QString section;  // lower case
    QString key;
    QString value;
    QString raw;
};

QList<IniLine> IniLines(const QString& text)
{
    QList<IniLine> lines;
    QString section;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        lines.append({section, line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), line});
    }
    return lines;
}

QString CheckFileLine(const UpdateFile& file, const QString& sizeText, const QString& hashText)
{
    if (QString reason = RefusedNameReason(file.name); !reason.isEmpty())
        return reason;
    if (!IsPlainServerPath(file.path))
        return "ścieżka pliku na serwerze nie jest zwykłą ścieżką względną";
    bool numeric = false;
    const qint64 size = sizeText.toLongLong(&numeric);
    if (!numeric || size <= 0)
        return "lista nie podaje rozmiaru pliku";
    if (size > kUpdateFileSizeLimit)
        return "plik jest większy niż dopuszczalne " + QString::number(kUpdateFileSizeLimit / (1024 * 1024)) + " MB";
    static const QRegularExpression hex("^[0-9a-fA-F]{64}$");
    if (!hex.match(hashText).hasMatch())
        return "lista nie podaje sumy kontrolnej SHA-256 pliku";
    return {};
}
}  // namespace

QStringList SplitListFields(const QString& line)
{
    static const QRegularExpression separators("[=;]");
    return line.split(separators);
}

QString AnnouncementMarkup(const QString& text)
{
    QString t = text;
    t.replace("   ", "  ");
    t.replace("  ", "<br>");
    while (t.contains("<br><br>"))
        t.replace("<br><br>", "<br>");
    return t;
}

bool SplitSignedList(const QByteArray& body, QByteArray* signedPart, QByteArray* signature)
{
    qsizetype at = -1;
    if (body.startsWith(kSignatureSection))
        at = 0;
    else if (const qsizetype found = body.lastIndexOf(QByteArray("\n") + kSignatureSection); found >= 0)
        at = found + 1;
    if (at < 0)
        return false;
    const QList<QByteArray> rest = body.mid(at + qsizetype(strlen(kSignatureSection))).split('\n');
    for (const QByteArray& line : rest) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.toLower().startsWith("ed25519=")) {
            *signedPart = body.left(at);
            *signature = QByteArray::fromBase64(trimmed.mid(8), QByteArray::AbortOnBase64DecodingErrors);
            return true;
        }
    }
    return false;
}

UpdateList ParseUpdateList(const QByteArray& signedPart, const QString& familyKey)
{
    UpdateList list;
    const QString family = familyKey.toLower();
    QSet<QString> names;
    for (const IniLine& line : IniLines(FromCp1250(signedPart))) {
        if (line.section == "informacja" && line.key.compare("Informacja", Qt::CaseInsensitive) == 0) {
            list.announcement = AnnouncementMarkup(line.value);
        } else if (line.section == "-serwery") {
            const QString host = line.value.toLower();
            if (IsAcceptedMirrorHost(host))
                list.mirrors.append({line.key, host});
        } else if (line.section == family && !family.isEmpty()) {
            if (line.key.startsWith("<info>", Qt::CaseInsensitive)) {
                list.updateInfo = line.value;
                continue;
            }
            const QStringList fields = SplitListFields(line.raw);
            UpdateFile file;
            file.name = fields.value(0).trimmed();
            file.label = fields.value(1).trimmed();
            file.description = fields.value(2).trimmed();
            file.path = fields.value(3).trimmed();
            file.size = fields.value(4).trimmed().toLongLong();
            file.sha256 = QByteArray::fromHex(fields.value(5).trimmed().toLatin1());
            QString reason = CheckFileLine(file, fields.value(4).trimmed(), fields.value(5).trimmed());
            if (reason.isEmpty() && names.contains(file.name.toLower()))
                reason = "plik występuje na liście więcej niż raz";
            if (!reason.isEmpty()) {
                list.refused.append({file.name, reason});
                continue;
            }
            names.insert(file.name.toLower());
            list.files.append(file);
        }
    }
    return list;
}

SignedListResult ReadSignedUpdateList(const QByteArray& body, const QString& familyKey, const QByteArray& publicKey)
{
    SignedListResult result;
    if (body.trimmed().isEmpty()) {
        result.error = kNoValidDataText;
        return result;
    }
    if (body.size() > kUpdateListSizeLimit) {
        result.error = "Lista plików jest za duża (" + QString::number(body.size()) + " bajtów). Niczego nie pobrano.";
        return result;
    }
    QByteArray signedPart;
    QByteArray signature;
    if (!SplitSignedList(body, &signedPart, &signature)) {
        result.error = "Lista plików nie jest podpisana. Niczego nie pobrano.";
        return result;
    }
    if (!VerifyEd25519(signedPart, signature, publicKey)) {
        result.error = kBadSignatureText;
        return result;
    }
    result.list = ParseUpdateList(signedPart, familyKey);
    if (result.list.announcement.isEmpty()) {
        result.list = {};
        result.error = kNoValidDataText;
        return result;
    }
    if (result.list.files.isEmpty() && result.list.refused.isEmpty()) {
        result.error = kNoFilesText;
        return result;
    }
    result.ok = true;
    return result;
}
