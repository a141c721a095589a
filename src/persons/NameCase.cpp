#include "persons/NameCase.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace {
const QStringList kLeadingAbbreviations = {"ul.", "pl.", "al.", "sp.", "s.", "św.", "os.", "oś."};

bool StartsWord(const QString& text, int i)
{
    if (i == 0)
        return true;
    const QChar before = text[i - 1];
    return before.isSpace() || before == '-' || before == '(' || before == '"' || before == '/';
}

// The whole blank-separated word that starts at i.
QString WordAt(const QString& text, int i)
{
    int end = i;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return text.mid(i, end - i);
}

// Words and phrases that keep the letters they were typed with: identifiers (anything with a
// digit), e-mail and web addresses, and the legal forms of firms.
std::vector<std::pair<int, int>> KeptAsTyped(const QString& text)
{
    std::vector<std::pair<int, int>> kept;
    static const QRegularExpression word(R"(\S+)");
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString w = m.captured().toLower();
        bool hasDigit = false;
        for (QChar c : w)
            hasDigit = hasDigit || c.isDigit();
        if (hasDigit || w.contains('@') || w.contains("://") || w.contains("www."))
            kept.emplace_back(int(m.capturedStart()), int(m.capturedLength()));
    }
    static const QRegularExpression legalForm(
        R"((?<![\p{L}.])(sp\.\s*z\s*o\.\s*o\.|s\.\s*k\.\s*a\.|sp\.\s*[jkp]\.|s\.\s*[ac]\.)(?!\p{L}))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = legalForm.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        kept.emplace_back(int(m.capturedStart()), int(m.capturedLength()));
    }
    return kept;
}

// "II" to "XXXIX": Roman numerals of two letters or more, as in "Jana Pawła II" or "Zygmunta III".
bool IsRomanNumeral(const QString& word)
{
    static const QRegularExpression roman(R"(^(X{0,3})(IX|IV|V?I{0,3})$)", QRegularExpression::CaseInsensitiveOption);
    return word.size() >= 2 && roman.match(word).hasMatch();
}
}  // namespace

QString NameCase(const QString& text)
{
    QString out = text.toLower();
    bool firstWord = true;
    for (int i = 0; i < out.size(); ++i) {
        if (!out[i].isLetter() || !StartsWord(out, i))
            continue;
        const bool blankStart = i == 0 || out[i - 1].isSpace();
        // Only a word after a blank is looked at whole; one after "-", "(" ... only gets its capital,
        // so that a long run of such words ("a-a-a-...") stays linear.
        const QString word = blankStart ? WordAt(out, i) : QString();
        if (blankStart && IsRomanNumeral(word)) {
            out.replace(i, word.size(), word.toUpper());
        } else if (blankStart && (word == "w" || word == "z")) {
            // stays lower case
        } else if (!(blankStart && firstWord && kLeadingAbbreviations.contains(word))) {
            out[i] = out[i].toUpper();
        }
        if (blankStart)
            firstWord = false;
    }
    if (out.size() == text.size())
        for (const auto& [from, length] : KeptAsTyped(text))
            out.replace(from, length, text.mid(from, length));
    return out;
}
