// The names of the old program family (product, maker, internal base names) never reach the user:
// every window's captions, titles, menus and lists, the messages of the dialog seam, the restore
// window's lines and the print jobs' names are read and searched for them.
#include "ScriptedDialogs.h"
#include "TestRoot.h"

#include "backup/Restore.h"
#include "backup/ui/TeZunCabRozpakuj.h"
#include "forms/ui/TeModulPrzelewy.h"
#include "forms/ui/TeOpcjePrzelewow.h"
#include "online/ContactMessage.h"
#include "online/ui/TeKontaktTechniczny.h"
#include "payments/JournalExport.h"
#include "payments/Journal.h"
#include "payments/ui/TeDziennikFormika.h"
#include "payments/ui/TeNoweKasowe.h"
#include "persons/DatabaseTabs.h"
#include "persons/PersonsModule.h"
#include "persons/ui/TeModulBazyDanych.h"
#include "platform/Cabinet.h"
#include "platform/FileUtils.h"
#include "printing/Envelope.h"
#include "printing/ui/TeDrukowanieKopert.h"
#include "printing/ui/TeOpcjeDruku.h"
#include "shell/FamilyPrograms.h"
#include "shell/LauncherActions.h"
#include "shell/LauncherMenu.h"
#include "shell/ProgramIdentity.h"
#include "shell/ui/TeAbout.h"
#include "shell/ui/TeMain.h"
#include "storage/BaseKinds.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "trips/TripBase.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TeNowaDelegacja.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Names of the old family that mean nothing to this program's users, and typos once shown.
// Stored names (base files, registry keys and sections) keep them, but never on screen.
const QList<QRegularExpression>& OldNames()
{
    using R = QRegularExpression;
    static const QList<R> names{
        R("Rivazedur", R::CaseInsensitiveOption), R("Ravavurev", R::CaseInsensitiveOption),
        R("Formik", R::CaseInsensitiveOption),    R("Zuzod", R::CaseInsensitiveOption),
        R("Vodez", R::CaseInsensitiveOption),     R("Vedoz", R::CaseInsensitiveOption),
        R("Uzire", R::CaseInsensitiveOption),     R("FormPN|FormWP"),
        R("tts_"),                                R("\\bZUN\\b", R::CaseInsensitiveOption),
        R("nieznany plik"),                       R("\\bEnvelope\\b"),
        R("przekięgow"),                          R("rozllcz"),
        R("zakmnij"),
    };
    return names;
}

// The old names found in a text, empty when it is clean. A file is named as it lies on disk, so the
// stored names of the bases and of the shared settings file are taken out first.
QStringList OldNamesIn(QString text)
{
    for (int kind = 0; kind < kBaseKindCount; ++kind)
        if (IsUsedKind(kind))
            text.remove(BaseKind(kind).defaultFileName, Qt::CaseInsensitive);
    text.remove("zun.ini", Qt::CaseInsensitive);
    QStringList found;
    for (const QRegularExpression& name : OldNames())
        if (name.match(text).hasMatch())
            found << name.pattern();
    return found;
}

// Every text a window shows: title, labels, buttons, group titles, tabs, list and combo entries,
// table headers, menu items and tool tips.
QStringList TextsOf(const QWidget& window)
{
    QStringList texts{window.windowTitle(), window.toolTip()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        texts << w->windowTitle() << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            texts << group->title();
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            texts << edit->placeholderText();
        if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (const auto* list = qobject_cast<const QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        if (const auto* table = qobject_cast<const QTableView*>(w); table && table->model())
            for (int c = 0; c < table->model()->columnCount(); ++c)
                texts << table->model()->headerData(c, Qt::Horizontal).toString();
    }
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    for (const QMenu* menu : window.findChildren<QMenu*>())
        texts << menu->title();
    return texts;
}

void ExpectNoOldNames(const QString& where, const QStringList& texts)
{
    for (const QString& text : texts)
        EXPECT_TRUE(OldNamesIn(text).isEmpty()) << where.toStdString() << ": " << text.toStdString() << " ("
                                                << OldNamesIn(text).join(", ").toStdString() << ")";
}

class ScreenTexts : public testing::Test {
protected:
    void SetUp() override
    {
        CloseAllBases();
        ClearRecordClasses();
        RegisterStorageRecordClasses();
        RegisterPersonsModule();
        RegisterPaymentsModule();
        RegisterTripsModule();
        ForgetBasePaths();
        OpenStartupBases();
    }
    void TearDown() override { CloseAllBases(); }
};

TEST(OldNames, EveryNameIsFoundAndPlainPolishPasses)
{
    const QStringList old{"Rivazedur krajowe", "Dziennik Formika", "Importuj do Zuzodu Vodez", "FormPN Czynsz",
                          "tts_Ravavurev", "((nieznany plik!))", "inne programy ZUN", "Studio ZUN", "Vedoz Uzire",
                          "Envelope DL", "przekięgowanie", "numer rozllczeniowy", "zakmnij je"};
    for (const QString& text : old)
        EXPECT_FALSE(OldNamesIn(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(OldNamesIn("Z innego pliku Dziennik Formika.dat...").isEmpty()) << "a file keeps its stored name";
    EXPECT_TRUE(OldNamesIn("/dom/vendrola/zun.ini").isEmpty());
    const QStringList plain{"Delegacje krajowe", "Dziennik dokumentów", "Koperta DL", "Wpłata ZUS", "ZUS 51",
                            "przeksięgowanie", "numer rozliczeniowy", "Formularz przelewu", "zamknij je"};
    for (const QString& text : plain)
        EXPECT_TRUE(OldNamesIn(text).isEmpty()) << text.toStdString();
}

TEST_F(ScreenTexts, LauncherShowsOnlyItsOwnMenusEachWithAnAccessKey)
{
    // Every action of this program registered: every item is shown, the maker's catalogue is not.
    std::function<void(const QList<LauncherMenuItem>&)> registerAll = [&](const QList<LauncherMenuItem>& items) {
        for (const LauncherMenuItem& item : items) {
            if (!item.action.isEmpty() && item.action != launcher::kOrderPrograms)
                RegisterLauncherAction(item.action, [] {});
            registerAll(item.items);
        }
    };
    registerAll(LauncherPopupMenu());
    TeMain launcher;
    ExpectNoOldNames("launcher", TextsOf(launcher));
    EXPECT_EQ(launcher.findChild<QLabel*>("lbRivazedur")->text(), "Delegacje");
    EXPECT_FALSE(launcher.MenuAction("miZamowProgramy")->isVisible()) << "no window of this program behind it";
    EXPECT_TRUE(launcher.MenuAction("miZamowFormularze")->isVisible());
    std::function<void(const QMenu*)> checkKeys = [&](const QMenu* menu) {
        QSet<QChar> keys;
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            const QString text = item->text();
            const qsizetype amp = text.indexOf('&');
            ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << "no access key: " << text.toStdString();
            EXPECT_FALSE(keys.contains(text.at(amp + 1).toLower())) << "access key used twice: " << text.toStdString();
            keys.insert(text.at(amp + 1).toLower());
            if (item->menu())
                checkKeys(item->menu());
        }
    };
    checkKeys(launcher.PopupMenu());
}

TEST_F(ScreenTexts, WindowsOfEveryModule)
{
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {"trip list", [] { return std::make_unique<TeModulRavavurev>(); }},
        {"new trip", [] { return std::make_unique<TeNowaDelegacja>(); }},
        {"journal", [] { return std::make_unique<TeDziennikFormika>(); }},
        {"cash slip", [] { return std::make_unique<TeNoweKasowe>(); }},
        {"transfers", [] { return std::make_unique<TeModulPrzelewy>(); }},
        {"payment print options", [] { return std::make_unique<TeOpcjePrzelewow>(); }},
        {"print options", [] { return std::make_unique<TeOpcjeDruku>(); }},
        {"envelopes", [] { return std::make_unique<TeDrukowanieKopert>(); }},
        {"database editor", [] { return std::make_unique<TeModulBazyDanych>(); }},
        {"about", [] { return std::make_unique<TeAbout>(); }},
        {"technical contact",
         [] {
             const ProgramIdentity identity;
             return std::make_unique<TeKontaktTechniczny>(identity.DisplayName,
                                                          ProgramFacts{identity.DisplayName, identity.Version, {}});
         }},
    };
    QStringList titles;
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> window = make();
        ExpectNoOldNames(name, TextsOf(*window));
        titles << window->windowTitle();
    }
    // Two windows never share a title.
    QStringList distinct = titles;
    distinct.removeDuplicates();
    EXPECT_EQ(distinct.size(), titles.size()) << titles.join(" | ").toStdString();
    ExpectNoOldNames("dialog seam", CurrentTestRoot().Dialogs().Texts());
}

TEST_F(ScreenTexts, RestoreWindowNamesEachBaseAndItsFile)
{
    QStringList files;
    for (int kind = 0; kind < kBaseKindCount; ++kind) {
        if (!IsUsedKind(kind) || IsReferenceKind(kind))
            continue;
        files << ResolveBasePath(kind, QString(), false);
        QFile base(files.last());
        if (!base.exists()) {
            ASSERT_TRUE(base.open(QIODevice::WriteOnly)) << files.last().toStdString();
            base.write(QByteArray(6, '\0'));  // an empty base
        }
    }
    const QString outsider = CurrentTestRoot().File("notatki.txt");
    {
        QFile note(outsider);
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("x");
    }
    files << outsider;
    const QString cabinetPath = CurrentTestRoot().File("kopia.cab");
    ASSERT_TRUE(BuildCabinet(cabinetPath, files));
    Cabinet cabinet;
    ASSERT_TRUE(cabinet.Load(cabinetPath));
    const QList<RestoreLine> lines = RestoreLines(cabinet);
    ASSERT_EQ(lines.size(), files.size());
    for (const RestoreLine& line : lines) {
        SCOPED_TRACE(line.name.toStdString());
        EXPECT_TRUE(line.markup.contains("<b>" + line.title + "</b>"));
        EXPECT_TRUE(line.markup.contains(line.name));
        if (line.name == "Rivazedur.dat")
            EXPECT_EQ(line.title, "Delegacje krajowe");
        if (line.name == "notatki.txt")
            EXPECT_EQ(line.title, kFileOfNoBase);
    }
    TeZunCabRozpakuj window(cabinetPath);
    ExpectNoOldNames("restore window", TextsOf(window));
}

TEST_F(ScreenTexts, NamesOfBasesDocumentsAndPrintJobs)
{
    QStringList texts{ProgramIdentity().FullName, kJournalTitle, PaperSizeCaption("Envelope DL"),
                      PaperSizeCaption("Envelope C5"), kNoDeliveryText, kPrintedText, ContactPrintHeading()};
    for (ContactTopic topic : {ContactTopic::Technical, ContactTopic::Wishes, ContactTopic::General})
        texts << ContactCategory(topic);
    for (int kind = 0; kind < kBaseKindCount; ++kind)
        if (IsUsedKind(kind))
            texts << BaseKind(kind).title << TitleOfFile(BaseKind(kind).defaultFileName);
    for (const DatabaseTab& tab : DatabaseTabs())
        texts << tab.caption << tab.clearCaption;
    ExpectNoOldNames("names", texts);
    EXPECT_EQ(PaperSizeCaption("Envelope DL"), "Koperta DL");
    EXPECT_EQ(PaperSizeCaption("A4"), "A4");
}
}  // namespace
