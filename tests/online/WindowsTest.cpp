// The two wizards driven as a user would: the update against the loopback server, the contact
// message to the (replaced) mail program and to a PDF.
#include "UpdateFixture.h"

#include "TestRoot.h"
#include "backup/BackupSettings.h"
#include "backup/LargeCopy.h"
#include "online/ui/TeAutoAktualizacja.h"
#include "online/ui/TeKontaktTechniczny.h"
#include "platform/Clock.h"
#include "platform/ShellFolders.h"
#include "printing/PrintJob.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {
const QByteArray kBanks = "nowe banki";

QPushButton* Button(QWidget* window, const char* name) { return window->findChild<QPushButton*>(name); }
}  // namespace

using UpdateWizard = UpdateFixture;

TEST_F(UpdateWizard, WalksThroughThePagesDownloadsAndRecordsTheDate)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kBanks), ListLine("kody.dat", "pliki/kody.dat", "k")})));
    ServeFile("pliki/banki.dat", kBanks, -1, {{"Last-Modified", "Fri, 01 Mar 2024 12:00:00 GMT"}});
    ServeFile("pliki/kody.dat", "k");
    TeAutoAktualizacja wizard("Rivazedur");
    EXPECT_EQ(wizard.windowTitle(), "Rivazedur: Automatyczna aktualizacja programu");
    bool asked = false;
    wizard.SetOtherProgramsCheck([&] { asked = true; return false; });
    wizard.show();
    EXPECT_FALSE(Button(&wizard, "bUruchomione")->isVisible()) << "no list, no button";
    wizard.SetRunningProgramsList([] { return QStringList{"/usr/bin/vendrola", "/usr/bin/xterm"}; });
    Script().Answer(ScriptedDialogs::Cancel{});
    Button(&wizard, "bUruchomione")->click();
    EXPECT_EQ(Script().History().last().lines, QStringList({"/usr/bin/vendrola", "/usr/bin/xterm"}));

    Button(&wizard, "bStart")->click();  // the announcement is shown once more, as a plain message
    EXPECT_TRUE(asked);
    ASSERT_EQ(wizard.Pages()->currentIndex(), 2) << Script().LastText().toStdString();
    ASSERT_EQ(wizard.FileBoxes().size(), 2);
    EXPECT_TRUE(wizard.FileBoxes()[0]->isChecked());
    const QLabel* first = wizard.findChild<QLabel*>("lbPlik0");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->text().contains("NOWE!"));
    EXPECT_EQ(wizard.Servers()->count(), 1);  // the main server only: the list names no mirror
    wizard.FileBoxes()[1]->setChecked(false);

    Button(&wizard, "bStart")->click();
    ASSERT_EQ(wizard.Pages()->currentIndex(), 3);
    wizard.BackupFirst()->setChecked(false);
    Script().Yes();  // "Pobrałem plik OK..." and its second line
    Button(&wizard, "bStart")->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(wizard.Downloaded());
    EXPECT_EQ(ReadFile(UpdateTarget("banki.dat")), kBanks);
    EXPECT_FALSE(QFileInfo::exists(UpdateTarget("kody.dat")));
    EXPECT_EQ(LastUpdateDay("Rivazedur"), TodayNumber());
    EXPECT_TRUE(Script().Texts().join("\n").contains("Pobrałem plik OK"));
}

TEST_F(UpdateWizard, NoFileChosenStaysAndABadListGoesBackToTheStart)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kBanks)})));
    TeAutoAktualizacja wizard("Rivazedur");
    wizard.show();
    Button(&wizard, "bStart")->click();
    ASSERT_EQ(wizard.Pages()->currentIndex(), 2);
    wizard.FileBoxes()[0]->setChecked(false);
    Button(&wizard, "bStart")->click();
    EXPECT_EQ(wizard.Pages()->currentIndex(), 2);
    EXPECT_TRUE(Script().LastText().contains("Nie wybrałeś żadnych plików!"));

    TestSigningKey stranger;
    ServeList(stranger.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kBanks)})));
    TeAutoAktualizacja again("Rivazedur");
    again.show();
    Script().Yes();  // the error with its advice
    Button(&again, "bStart")->click();
    EXPECT_EQ(again.Pages()->currentIndex(), 0);
    EXPECT_TRUE(Script().LastText().contains("Podpis listy plików się nie zgadza"));
    EXPECT_TRUE(Script().LastText().contains("Spróbuj jeszcze raz za jakiś czas"));
    EXPECT_EQ(LastUpdateDay("Rivazedur"), 0);
}

TEST_F(UpdateWizard, ABackupFirstMakesALargeCopyWithTheReferenceBases)
{
    ServeList(key.Signed(ListText({ListLine("banki.dat", "pliki/banki.dat", kBanks)})));
    ServeFile("pliki/banki.dat", kBanks);
    LoadBackupSettings();
    TeAutoAktualizacja wizard("Rivazedur");
    wizard.show();
    Button(&wizard, "bStart")->click();
    Button(&wizard, "bStart")->click();
    ASSERT_EQ(wizard.Pages()->currentIndex(), 3);
    ASSERT_TRUE(wizard.BackupFirst()->isChecked());
    Script().Yes().Yes();  // the large copy's question, then the download (the copy's report shows OK only)
    Button(&wizard, "bStart")->click();
    EXPECT_TRUE(wizard.Downloaded()) << Script().Texts().join("\n---\n").toStdString();
    EXPECT_EQ(LargeCopiesIn(BackupFolder()).size(), 1) << Script().Texts().join("\n---\n").toStdString();
}

TEST(ContactWizard, HandsTheMessageToTheMailProgramAsTyped)
{
    QString subject, body;
    SetMailLauncher([&](const QString& s, const QString& b, const QUrl&) {
        subject = s;
        body = b;
        return true;
    });
    TeKontaktTechniczny wizard("Vendrola", {"Vendrola", "1.0.0", "opis"});
    wizard.show();
    ASSERT_EQ(wizard.Pages()->count(), 6);
    EXPECT_EQ(wizard.Pages()->tabText(0), " Witamy ");
    wizard.Topic(ContactTopic::Wishes)->setChecked(true);
    wizard.SenderGrid()->item(0, 1)->setText("Jan");
    wizard.SenderGrid()->item(1, 1)->setText("Kowalski");
    wizard.MessageEdit()->setPlainText("Data [DATA] ma zostać, <i>kursywa</i> też.");
    // The user deletes a technical value before sending.
    for (int r = 0; r < wizard.InfoGrid()->rowCount(); ++r) {
        if (wizard.InfoGrid()->item(r, 0)->text() == "sieć")
            wizard.InfoGrid()->item(r, 1)->setText("");
    }
    wizard.Pages()->setCurrentIndex(5);
    EXPECT_FALSE(wizard.ByMail()->isEnabled()) << "no e-mail address yet";
    EXPECT_TRUE(wizard.ByPrint()->isEnabled());
    Button(&wizard, "bWyslij")->click();  // the refusal shows OK only
    EXPECT_TRUE(Script().LastText().contains("Wybierz formę przesłania informacji do pomocy technicznej!"));
    EXPECT_TRUE(subject.isEmpty());

    wizard.SenderGrid()->item(2, 1)->setText("jan@firma.pl");
    wizard.Pages()->setCurrentIndex(4);
    wizard.Pages()->setCurrentIndex(5);
    ASSERT_TRUE(wizard.ByMail()->isEnabled());
    wizard.ByMail()->setChecked(true);
    Script().Yes();
    Button(&wizard, "bWyslij")->click();
    EXPECT_EQ(subject, "Vendrola - Uwagi i zyczenia");
    EXPECT_TRUE(body.contains("Data [DATA] ma zostać, <i>kursywa</i> też.")) << body.toStdString();
    EXPECT_TRUE(body.contains("wygenerowano dnia: 15 marca 2024"));
    EXPECT_TRUE(body.contains("e-mail: jan@firma.pl"));
    EXPECT_FALSE(body.contains("sieć:"));
    EXPECT_TRUE(body.contains("wersja: 1.0.0"));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(Script().LastText().contains("przekazana do Twojego programu pocztowego"));
    SetMailLauncher({});
}

TEST(ContactWizard, PrintsTheMessageWithTheMakersAddress)
{
    TeKontaktTechniczny wizard("Vendrola", {"Vendrola", "1.0.0", "opis"});
    wizard.SenderGrid()->item(0, 1)->setText("Jan");
    wizard.SenderGrid()->item(1, 1)->setText("Kowalski");
    wizard.MessageEdit()->setPlainText("Proszę o telefon.");
    wizard.Pages()->setCurrentIndex(5);
    wizard.ByPrint()->setChecked(true);
    const QString pdf = CurrentTestRoot().File("kontakt.pdf");
    {
        PdfOutputScope scope(pdf);
        Script().Yes();
        Button(&wizard, "bWyslij")->click();
    }
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(Script().LastText().contains("Wyślij wydruk do pomocy technicznej faksem lub pocztą"));
}
