// The backup windows, headless: the options window's pages, settings and list of copies, and the
// restore window's lines. With VENDROLA_SCREENSHOTS set, each window is also saved there as a PNG.
#include "BackupFixture.h"

#include "backup/LargeCopy.h"
#include "backup/ui/TeOpcjeKopiiZapasowych.h"
#include "backup/ui/TeZunCabRozpakuj.h"
#include "platform/Cabinet.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {
void Snapshot(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VENDROLA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    w.show();
    QApplication::processEvents();
    w.grab().save(folder + "/" + name + ".png");
}

QStringList LabelTexts(QWidget& w)
{
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>())
        texts << l->text();
    return texts;
}
}  // namespace

using BackupWindows = BackupTest;

TEST_F(BackupWindows, OptionsWindowEditsAndStoresTheSettings)
{
    WriteBase(3, {"u"});
    ASSERT_TRUE(MakeLargeCopy(QString(), false, false, false, true));  // its report shows OK only
    TeOpcjeKopiiZapasowych window(2);
    auto* pages = window.findChild<QTabWidget*>("nbStrony");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Duże kopie");
    EXPECT_EQ(pages->tabText(1), "Małe kopie");
    EXPECT_EQ(pages->tabText(2), "Odtwarzanie danych");
    EXPECT_EQ(pages->currentIndex(), 2);
    const QString listed = LabelTexts(window).join("\n");
    EXPECT_TRUE(listed.contains("zunKopiaZapasowa_20240315_103000.zun"));
    EXPECT_TRUE(listed.contains("Odtwórz z tej kopii"));
    EXPECT_TRUE(listed.contains("Kopie zapasowe dostępne w"));
    Snapshot(window, "opcje-odtwarzanie");
    pages->setCurrentIndex(0);
    Snapshot(window, "opcje-duze");

    window.findChild<QCheckBox*>("cbDuzeKopie")->setChecked(false);
    window.findChild<QRadioButton*>("rbKasujAutomatycznie")->setChecked(true);
    window.findChild<QSpinBox*>("eDuzePoDniach")->setValue(30);
    window.findChild<QCheckBox*>("cbKasujMale")->setChecked(true);
    window.findChild<QSpinBox*>("eMalePoDniach")->setValue(7);
    window.accept();
    EXPECT_EQ(ReadSetting(kBackupSection, kMakeLargeCopies, {}), "NIE");
    EXPECT_EQ(ReadSetting(kBackupSection, kPruneLargeAutomatically, {}), "TAK");
    EXPECT_EQ(ReadSetting(kBackupSection, kPruneLargeAsk, {}), "NIE");
    EXPECT_EQ(ReadSettingInt(kBackupSection, kLargeCopyAgeDays, 0), 30);
    EXPECT_EQ(ReadSetting(kBackupSection, kPruneSmallCopies, {}), "TAK");
    EXPECT_EQ(ReadSettingInt(kBackupSection, kSmallCopyAgeDays, 0), 7);
    EXPECT_FALSE(ReadBackupSettings().makeLarge);
}

TEST_F(BackupWindows, RestoreWindowShowsOneLinePerFileAndRestoresALink)
{
    WriteBase(3, {"stary"});
    WriteBase(33, {"trasa"});
    const QString cab = CurrentTestRoot().File("zunKopiaZapasowa_okno.zun");
    ASSERT_TRUE(BuildCabinet(cab, {DataFolder() + "Użytkownicy.dat", DataFolder() + "Rivazedur.dat"}));
    WriteBase(3, {"nowy"});
    TeZunCabRozpakuj window(cab);
    EXPECT_EQ(window.windowTitle(), "Odtwarzanie danych z kopii zapasowej");
    const QString text = LabelTexts(window).join("\n");
    // Each base by its Polish name and its file; internal names never reach the window.
    EXPECT_TRUE(text.contains("(plik Użytkownicy.dat)")) << text.toStdString();
    EXPECT_TRUE(text.contains("(plik Rivazedur.dat)")) << text.toStdString();
    EXPECT_FALSE(text.contains("tts_")) << text.toStdString();
    EXPECT_FALSE(text.contains("&lt;z&gt;"));
    ASSERT_NE(window.LineBox(1), nullptr);
    Snapshot(window, "rozpakuj");

    Dialogs().Yes();  // restore this file?
    Dialogs().Yes();  // the closing message
    window.RestoreLink("Użytkownicy.dat|" + DataFolder() + "Użytkownicy.dat");
    EXPECT_EQ(window.Restored(), 1);
    EXPECT_EQ(programEnds, 1);
    tZunList check;
    ASSERT_TRUE(check.ParseFile(DataFolder() + "Użytkownicy.dat", nullptr));
    EXPECT_EQ(Texts(check), QStringList{"stary"});
}

TEST_F(BackupWindows, RestoreButtonNeedsACheckedLine)
{
    WriteBase(3, {"u"});
    const QString cab = CurrentTestRoot().File("k.zun");
    ASSERT_TRUE(BuildCabinet(cab, {DataFolder() + "Użytkownicy.dat"}));
    TeZunCabRozpakuj window(cab);
    window.RestoreChecked();
    EXPECT_TRUE(Dialogs().LastText().contains("Wybierz jakieś pliki do odtworzenia!"));
    EXPECT_EQ(window.Restored(), 0);
}
