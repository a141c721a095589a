// The journal window and the entry dialog, headless.
#include "JournalFixture.h"

#include "payments/Journal.h"
#include "payments/JournalActions.h"
#include "payments/ui/JournalFields.h"
#include "payments/ui/JournalModel.h"
#include "payments/ui/TeDziennikFormika.h"
#include "payments/ui/TeEdycjaDziennikItem.h"
#include "persons/PersonPicking.h"
#include "platform/Cp1250.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/ui/TzunDateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QTest>

namespace {
class JournalWindow : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        const TDane issuer = SampleIssuer(), recipient = SampleRecipient();
        transfer_ = AddJournalEntry(0, &issuer, &recipient, nullptr, nullptr, "czynsz", "1", Zl(100),
                                    Day(2024, 3, 10), false, false, false, true, true);
        envelope_ = AddJournalEntry(18, &issuer, &recipient, nullptr, nullptr, "list polecony", "", {},
                                    Day(2024, 3, 12), false, false, false, false, true);
        trip_ = AddJournalEntry(kKindTripOrder, &issuer, &recipient, nullptr, nullptr, "delegacja do: Kraków", "D/1",
                                {}, Day(2024, 3, 14), false, true, false, true, true);
        AddJournalEntry(0, &issuer, &recipient, nullptr, nullptr, "luty", "2", Zl(7), Day(2024, 2, 5), false, false,
                        false, true, true);
    }
    template <typename T>
    static T* Find(QWidget& window, const char* name)
    {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The summary as the reader sees it.
    static QString Summary(QWidget& window)
    {
        QTextDocument document;
        document.setHtml(Find<QLabel>(window, "lbSuma")->text());
        return document.toPlainText();
    }
    static QAction* Action(TeDziennikFormika& window, const char* name)
    {
        return window.Menu().findChild<QAction*>(name);
    }
    TDziennikItem* transfer_ = nullptr;
    TDziennikItem* envelope_ = nullptr;
    TDziennikItem* trip_ = nullptr;
};
}  // namespace

TEST_F(JournalWindow, OpensOnThisMonthWithTheSummaryAndFiltersRebuildTheList)
{
    TeDziennikFormika window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Dziennik dokumentów");
    EXPECT_EQ(window.Model().rowCount(), 3) << "February is outside the starting range";
    EXPECT_TRUE(Summary(window).contains("pasują")) << Summary(window).toStdString();
    EXPECT_TRUE(Summary(window).endsWith("ogółem w bazie: 4")) << Summary(window).toStdString();
    EXPECT_EQ(window.Model().EntryAt(0), trip_) << "newest first";
    EXPECT_EQ(window.Model().data(window.Model().index(0, ColRodzaj), Qt::DisplayRole).toString(), "-");

    Find<QCheckBox>(window, "cbPrzelewy")->setChecked(false);
    EXPECT_EQ(window.Model().rowCount(), 2);
    Find<QLineEdit>(window, "eWTresci")->setText("LIST");
    EXPECT_EQ(window.Model().rowCount(), 1);
    EXPECT_TRUE(Summary(window).startsWith("pasuje 1 druk    na sumę: 0,00 zł,")) << Summary(window).toStdString();
    Find<QLineEdit>(window, "eWTresci")->setText("nic takiego");
    EXPECT_TRUE(Summary(window).startsWith("Nie znalazłem żadnych druków!"));
    EXPECT_TRUE(Find<QLabel>(window, "lbZawartosc")->text().isEmpty());
    Find<QLineEdit>(window, "eWTresci")->clear();
    Find<TzunDateEdit>(window, "deDziennikOd")->SetValue(Day(2024, 1, 1));
    EXPECT_EQ(window.Model().rowCount(), 2);
}

// A date typed over the whole field, key by key, is the date typed: a short date on the way
// ("01-01") is not turned into this year's.
TEST_F(JournalWindow, ADateTypedOverTheFieldStaysAsTyped)
{
    TeDziennikFormika window;
    window.show();
    auto* from = Find<TzunDateEdit>(window, "deDziennikOd");
    from->setFocus();
    QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(from, "01-01-2000");
    EXPECT_EQ(from->text(), "01-01-2000");
    EXPECT_EQ(from->Value(), Day(2000, 1, 1));
    EXPECT_EQ(window.Model().rowCount(), 4) << "every entry of the fixture is later than the year 2000";
}

TEST_F(JournalWindow, SelectionShowsThePreviewAndTheActionsThatApply)
{
    TeDziennikFormika window;
    window.show();
    window.SelectEntry(transfer_);
    EXPECT_TRUE(Find<QLabel>(window, "lbZawartosc")->text().contains("czynsz"));
    EXPECT_FALSE(Find<QPushButton>(window, "bWydrukujJeszczeRaz")->isEnabled()) << "transfers wait for their printer";
    EXPECT_TRUE(Action(window, "miZbiorowka")->isVisible());
    EXPECT_FALSE(Action(window, "miEdytujPrzelew")->isEnabled()) << "no payment dialog yet";

    window.SelectEntry(envelope_);
    EXPECT_TRUE(Find<QPushButton>(window, "bWydrukujJeszczeRaz")->isEnabled());
    EXPECT_FALSE(Action(window, "miZbiorowka")->isVisible());
    EXPECT_TRUE(Action(window, "miEdytuj")->isEnabled());

    auto& script = CurrentTestRoot().Dialogs();
    Find<QPushButton>(window, "bWydrukujJeszczeRaz")->click();
    EXPECT_EQ(script.LastText(), "Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna.");
    EXPECT_EQ(window.findChild<QPushButton*>("bImportujDoMK"), nullptr) << "the accounting import is not this program's";

    // Enter in a filter field is the reprint's, and nothing else's when the reprint is not available.
    const qsizetype shown = script.History().size();
    window.SelectEntry(transfer_);
    QTest::keyClick(Find<TzunDateEdit>(window, "deDziennikOd"), Qt::Key_Return);
    QTest::keyClick(Find<QLineEdit>(window, "eWTresci"), Qt::Key_Return);
    EXPECT_EQ(script.History().size(), shown);
    window.SelectEntry(envelope_);
    QTest::keyClick(Find<QLineEdit>(window, "eWTresci"), Qt::Key_Return);
    EXPECT_EQ(script.LastText(), "Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna.");
    EXPECT_EQ(script.History().size(), shown + 1);

    int reprinted = 0;
    RegisterJournalReprinter(kKindTripOrder, [&](TDziennikItem& entry) { reprinted += &entry == trip_; });
    window.SelectEntry(trip_);
    Find<QPushButton>(window, "bWydrukujJeszczeRaz")->click();
    EXPECT_EQ(reprinted, 1);
    UnregisterJournalReprinter(kKindTripOrder);
}

TEST_F(JournalWindow, DeleteRemovesTheEntryAndSavesTheJournal)
{
    TeDziennikFormika window;
    window.show();
    window.SelectEntry(envelope_);
    Action(window, "miUsun")->trigger();
    EXPECT_EQ(window.Model().rowCount(), 2);
    EXPECT_EQ(Reread(kJournalBaseKind)->Count(), 3);
    EXPECT_NE(window.SelectedEntry(), nullptr) << "the selection moves to a neighbour";
}

TEST_F(JournalWindow, MarkingOnTheBulkListHidesTheActionAndIsSaved)
{
    TeDziennikFormika window;
    window.show();
    window.SelectEntry(transfer_);
    Action(window, "miZbiorowka")->trigger();  // its notice shows OK only
    EXPECT_TRUE(transfer_->WasOnBulkList());
    EXPECT_FALSE(Action(window, "miZbiorowka")->isVisible());
    EXPECT_TRUE(Find<QLabel>(window, "lbZawartosc")->text().contains("już był na zbiorówce"));
}

TEST_F(JournalWindow, MarkingAnEntryReadFromTheFileReachesTheFile)
{
    const int at = JournalBase().IndexOf(transfer_);
    ASSERT_TRUE(JournalBase().Save());
    JournalBase().Unload();  // read again when the window lists it, as after a start
    TeDziennikFormika window;
    window.show();
    const TDziennikItem* listed = JournalBase().ViewAs<TDziennikItem>(at);
    ASSERT_NE(listed, nullptr);
    window.SelectEntry(listed);
    ASSERT_EQ(window.SelectedEntry(), listed);
    Action(window, "miZbiorowka")->trigger();
    EXPECT_TRUE(Reread(kJournalBaseKind)->GetAs<TDziennikItem>(at)->WasOnBulkList());
}

TEST_F(JournalWindow, FiltersAreRememberedWhenTheWindowCloses)
{
    {
        TeDziennikFormika window;
        window.show();
        Find<QCheckBox>(window, "cbKasowe")->setChecked(false);
        Find<QLineEdit>(window, "eWDAnych")->setText("kowal");
        Find<QCheckBox>(window, "cbSkracaj")->setChecked(false);
        window.reject();
    }
    EXPECT_EQ(ReadSetting("Dziennik Formika", "eWDAnych.Text", {}), "kowal");
    TeDziennikFormika again;
    again.show();
    EXPECT_FALSE(Find<QCheckBox>(again, "cbKasowe")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(again, "cbSkracaj")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(again, "eWDAnych")->text(), "kowal");
    EXPECT_EQ(again.Model().rowCount(), 3);
}

TEST_F(JournalWindow, SaveToFileWritesTheFullTextsInTheChosenFormat)
{
    trip_->SetTitle("delegacja do: " + QString(120, 'x'));
    TeDziennikFormika window;
    window.show();
    const QString file = CurrentTestRoot().File("dziennik");
    CurrentTestRoot().Dialogs().Answer(file);
    Action(window, "miZachowaj")->trigger();
    EXPECT_EQ(CurrentTestRoot().Dialogs().LastOf("save").caption, "Wybierz format zapisu...");
    EXPECT_EQ(CurrentTestRoot().Dialogs().LastText(), "<b>Zapisano plik:</b><br>   " + file + ".txt");
    QFile written(file + ".txt");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the default extension is txt";
    const QString text = FromCp1250(written.readAll());
    EXPECT_TRUE(text.contains(QString(120, 'x'))) << "not shortened";
    EXPECT_EQ(text.count("\r\n"), 4);
    EXPECT_TRUE(Find<QCheckBox>(window, "cbSkracaj")->isChecked());
}

TEST_F(JournalWindow, EntryDialogWritesEveryFieldBackAndSavesAtOnce)
{
    TeEdycjaDziennikItem dialog(*envelope_);
    EXPECT_EQ(dialog.windowTitle(), "Edytuj wpis Dziennika dokumentów");
    dialog.findChild<QPlainTextEdit*>("eTresc")->setPlainText("list\nz potwierdzeniem");
    dialog.findChild<QLineEdit*>("eNumer")->setText("R 123");
    dialog.findChild<QLineEdit*>("eDodatkowyTekst")->setText("dopisek");
    dialog.findChild<TzunAmountEdit*>("ceOplata")->setText("8,50");
    dialog.findChild<TzunAmountEdit*>("cePobranie")->setText("");
    dialog.findChild<JournalDateField*>("deData")->setText("7-11-2024");
    dialog.findChild<QCheckBox*>("cbPotwierdzony")->setChecked(true);
    dialog.findChild<QCheckBox*>("cbDrukujKwote")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(envelope_->Title(), "list\r\nz potwierdzeniem");
    EXPECT_EQ(envelope_->Number(), "R 123");
    EXPECT_EQ(envelope_->ExtraText(), "dopisek");
    EXPECT_EQ(envelope_->Postage(), Zl(8, 50));
    EXPECT_EQ(envelope_->CashOnDelivery(), Money());
    EXPECT_EQ(envelope_->DocDate(), Day(2024, 11, 7));
    EXPECT_TRUE(envelope_->Confirmed());
    EXPECT_TRUE(envelope_->PrintAmount());
    const auto file = Reread(kJournalBaseKind);
    EXPECT_EQ(file->GetAs<TDziennikItem>(2)->Number(), "R 123") << "saved at once";
}

TEST_F(JournalWindow, EntryDialogKeepsAWrongValueMarkedInsteadOfGuessing)
{
    TeEdycjaDziennikItem dialog(*envelope_);
    dialog.show();
    auto* date = dialog.findChild<JournalDateField*>("deData");
    date->setText("31-02-2024");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << "not closed";
    EXPECT_EQ(envelope_->DocDate(), Day(2024, 3, 12));
    EXPECT_FALSE(date->Date().has_value());
    auto* amount = dialog.findChild<TzunAmountEdit*>("ceKwota");
    amount->setText("abc");
    EXPECT_FALSE(amount->Amount().has_value());
    date->setText("7.11.2024");
    EXPECT_EQ(date->Date(), std::optional<double>(Day(2024, 11, 7)));
}

TEST_F(JournalWindow, EntryDialogChangesThePersonsThroughThePicker)
{
    tZunList contractors;
    auto person = std::make_unique<tZunItem>();
    person->SetValue(tZunItem::Nazwa, "Nowy Odbiorca");
    contractors.Add(std::move(person));
    ASSERT_TRUE(contractors.SaveToFile(DataFolder() + "Kontrahenci.dat", false));
    std::unique_ptr<tZunList> base = MakeBaseList(2);
    base->OpenBase(2);
    KeepBase(std::move(base));
    QString caption;
    SetPersonPickerWindow([&](PersonPicker& picker) {
        caption = picker.Caption();
        picker.Accept(0);
        return true;
    });

    TeEdycjaDziennikItem dialog(*envelope_);
    dialog.ChangeRecipient();
    EXPECT_EQ(caption, "Kontrahenci");
    EXPECT_TRUE(dialog.findChild<QLabel*>("lbOdbiorca")->text().contains("Nowy Odbiorca"));
    EXPECT_EQ(envelope_->Recipient.Nazwa, "JAN KOWALSKI") << "nothing changes before OK";
    dialog.accept();
    EXPECT_EQ(envelope_->Recipient.Nazwa, "Nowy Odbiorca");
    SetPersonPickerWindow({});
}
