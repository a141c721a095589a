#include "payments/ElectronicText.h"

#include "persons/NumberChecks.h"
#include "platform/Cp1250.h"

QString CleanElectronicText(const QString& text, bool elixir)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            continue;  // CRLF is one line break, one blank
        if (c == '\r' || c == '\n' || c == '\t' || c == QChar(0x2028) || c == QChar(0x2029))
            out += ' ';
        else if (elixir && (c == '"' || c == QChar(0x201E) || c == QChar(0x201D) || c == QChar(0x201C)))
            out += '\'';
        else if (elixir && c == '|')
            out += '/';
        else if (c.isHighSurrogate() || c.isLowSurrogate())
            out += c.isHighSurrogate() ? QStringLiteral("?") : QString();
        else if (c != '?' && ToCp1250Char(c) == '?') {
            // "é" that the code page lacks is written "e"; a letter without a plain base is "?".
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            const QChar first = base.isEmpty() ? QChar('?') : base.at(0);
            out += (first != c && ToCp1250Char(first) != '?') ? first : QChar('?');
        } else
            out += c;
    }
    return out;
}

QString ElectronicAccount(const QString& text)
{
    const QString digits = DigitsOf(text);
    if (digits.size() != 26 || !IsValidIban(digits) || !IsValidBankNumber(digits.mid(2, 8)))
        return {};
    return digits;
}

QString CharactersOf(const QString& text, int from, int count) { return text.mid(from - 1, count); }
