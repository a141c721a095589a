// The technical-contact message: its document, subject, address checks and the mail hand-off.
#include "online/ContactMessage.h"
#include "online/SystemInfo.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(ContactMessage, UserTextStaysAsTypedAndOnlyTheFrameGetsTheDate)
{
    ContactMessage message{"Kontakt techniczny", "Wpisuję [DATA] i [eTresc] oraz <b>pogrubienie</b> & znak\nnowa linia",
                           {{"imię", "Jan"}, {"nazwisko", "Kowalski <Jr>"}, {"firma", ""}},
                           {{"program", "Vendrola"}, {"Qt", ""}, {"jądro", "Linux 6.1"}}};
    const QString document = ComposeContactDocument(message, QDate(2024, 3, 15));
    EXPECT_TRUE(document.startsWith("<br><center><titlefont>Vendrola: Kontakt techniczny<textfont><br>wygenerowano dnia: "
                                    "<b>15 marca 2024</b><br><left><hr>"));
    EXPECT_TRUE(document.contains("Wpisuję [DATA] i [eTresc] oraz &lt;b&gt;pogrubienie&lt;/b&gt; &amp; znak<br>nowa linia<hr>"));
    EXPECT_TRUE(document.contains("nazwisko:   <b>Kowalski &lt;Jr&gt;</b><br>"));
    // Rows left empty (or emptied by the user) are not in the message.
    EXPECT_FALSE(document.contains("firma:"));
    EXPECT_FALSE(document.contains("Qt:"));
    EXPECT_TRUE(document.contains("informacje techniczne:<br>program:   <b>Vendrola</b><br>jądro:   <b>Linux 6.1</b><br>"));

    const QString plain = ContactPlainText(document);
    EXPECT_TRUE(plain.contains("Wpisuję [DATA] i [eTresc] oraz <b>pogrubienie</b> & znak\r\nnowa linia")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("wygenerowano dnia: 15 marca 2024"));
}

TEST(ContactMessage, SubjectCategoriesAndTransliteration)
{
    EXPECT_EQ(ContactSubject("Vendrola", ContactCategory(ContactTopic::Wishes)), "Vendrola - Uwagi i zyczenia");
    EXPECT_EQ(ContactSubject("Vendrola", ContactCategory(ContactTopic::General)), "Vendrola - Kontakt ogolny");
    EXPECT_EQ(ContactCategory(ContactTopic::Technical), "Kontakt techniczny");
    EXPECT_EQ(TransliteratePolish("ĄąĆćĘęŁłŃńÓóŚśŹźŻż x"), "AaCcEeLlNnOoSsZzZz x");
}

TEST(ContactMessage, AddressChecks)
{
    for (const auto& [address, ok] : std::initializer_list<std::pair<const char*, bool>>{
             {"jan@firma.pl", true}, {" Jan@Firma.PL ", true}, {"a@b", false}, {"jan@firma.pl.", false},
             {"jan kowalski@firma.pl", false}, {"jan@firma,pl", false}, {"janfirma.pl", false}, {"a.@", false}}) {
        EXPECT_EQ(IsAcceptableEmail(address), ok) << address;
    }
    for (const auto& [value, ok] : std::initializer_list<std::pair<const char*, bool>>{
             {"123456789", true}, {"+48-91", true}, {"123", false}, {"12 34 56", false}, {"12,34", false}}) {
        EXPECT_EQ(IsAcceptableContactValue(value), ok) << value;
    }
    QList<InfoRow> sender{{"imię", "Jan"}, {"nazwisko", "Kowalski"}, {"e-mail", "zly adres"}};
    EXPECT_TRUE(SenderAllowsPrint(sender));
    EXPECT_FALSE(SenderAllowsMail(sender));
    sender[2].value = "jan@firma.pl";
    EXPECT_TRUE(SenderAllowsMail(sender));
    sender[1].value = "";
    EXPECT_FALSE(SenderAllowsPrint(sender));
    EXPECT_EQ(SenderLabels().size(), 15);
}

TEST(ContactMessage, MailAddressCarriesSubjectAndBodyEncoded)
{
    const QUrl url = ContactMailUrl("Rivazedur - Kontakt techniczny", "Zażółć & [DATA]?\r\nlinia=2");
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "pomoc@vendrola.pl");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Rivazedur - Kontakt techniczny");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "Zażółć & [DATA]?\r\nlinia=2");
    // Nothing goes anywhere without the launcher, which only opens the user's mail program.
    QString handedSubject;
    SetMailLauncher([&](const QString& subject, const QString&, const QUrl&) {
        handedSubject = subject;
        return false;
    });
    EXPECT_FALSE(HandToMailClient("temat", "treść"));
    EXPECT_EQ(handedSubject, "temat");
    SetMailLauncher({});
}

TEST(SystemInfo, OsReleaseAndMemoryTexts)
{
    EXPECT_EQ(OsReleaseText("NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(OsReleaseText("NAME=Fedora\nVERSION='39'\n"), "Fedora 39");
    EXPECT_EQ(OsReleaseText(""), "-");
    EXPECT_EQ(MemoryText("MemTotal:        8000000 kB\nMemFree: 1 kB\nMemAvailable:    2000000 kB\nSwapTotal:       1000000 kB\n"),
              "7,6 GB, wolne 1,9 GB, wymiana 976,6 MB, wykorzystane 75%");
    EXPECT_EQ(MemoryText("garbage"), "-");
    const QList<InfoRow> rows = SystemInfoRows({"Vendrola", "1.0.0", ""});
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0].value, "Vendrola");
    EXPECT_EQ(rows[2].value, "-");
    EXPECT_EQ(rows[5].value, QString(qVersion()));
}
