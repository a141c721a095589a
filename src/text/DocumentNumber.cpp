#include "text/DocumentNumber.h"

#include "platform/Clock.h"
#include "text/DateFormat.h"

namespace {
// Letters the date patterns would read as times or names, and "/", which the patterns turn into the
// program's date separator while document numbers keep it. Each is swapped for a character of the
// private use area, which no typed text holds, and swapped back after the formatting.
const QString kProtected = QStringLiteral("cChHtTnNsSaApP/");
constexpr char16_t kFirstPlaceholder = 0xE000;

QString Protect(QString text)
{
    for (QChar& ch : text)
        if (const qsizetype at = kProtected.indexOf(ch); at >= 0)
            ch = QChar(char16_t(kFirstPlaceholder + at));
    return text;
}

QString Unprotect(QString text)
{
    for (QChar& ch : text)
        if (ch.unicode() >= kFirstPlaceholder && ch.unicode() < kFirstPlaceholder + kProtected.size())
            ch = kProtected[ch.unicode() - kFirstPlaceholder];
    return text;
}

QString Filled(const QString& pattern, double date)
{
    if (pattern.isEmpty())
        return pattern;
    return Unprotect(FormatDateTime(Protect(pattern), DateOfValue(date), QTime(0, 0)));
}
}  // namespace

QString ComposeDocumentNumber(const QString& prefix, const QString& counter, const QString& suffix, double date)
{
    return Filled(prefix, date) + counter + Filled(suffix, date);
}

int CounterOfDocumentNumber(const QString& number, const QString& prefix, const QString& suffix, double date)
{
    const QString before = Filled(prefix, date);
    const QString after = Filled(suffix, date);
    if (number.size() <= before.size() + after.size() || !number.startsWith(before) || !number.endsWith(after))
        return 0;
    const QString counter = number.mid(before.size(), number.size() - before.size() - after.size());
    bool ok = false;
    const int value = counter.toInt(&ok);
    return ok && value > 0 && counter == QString::number(value) ? value : 0;
}
