// A whole foreign trip in the windows, as a user does it: "Nowa delegacja..." with "zagraniczna"
// ticked goes on to the foreign trip's dialog, where the countries, border crossings, lodging,
// advances and expenses are typed; the trip appears in the list with its country, is settled there
// with the NBP rate fetched from the (local) service, its settlement printed to PDF and its balance
// paid by a KW slip, which the journal shows. The domestic trips' file keeps every byte.
#include "TestHttpsServer.h"
#include "TestFiles.h"
#include "TestRoot.h"
#include "TripFixtures.h"
#include "WidgetLookup.h"

#include "forms/ui/TripPaymentWindows.h"
#include "online/TripRates.h"
#include "online/UpdateTrust.h"
#include "payments/DocumentKinds.h"
#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "storage/BaseKinds.h"
#include "storage/ZunList.h"
#include "trips/ForeignTripBase.h"
#include "trips/TDelegacjaZagraniczna.h"
#include "trips/TripBase.h"
#include "trips/TripPayments.h"
#include "trips/TripRateSource.h"
#include "trips/ui/TeDelegacjaZagraniczna.h"
#include "trips/ui/TeModulRavavurev.h"
#include "trips/ui/TripFields.h"
#include "trips/ui/TripListModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
void WhenDialogOpens(const QString& caption, std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [caption, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->windowTitle(), caption);
        action(*dialog);
    });
}

template <typename T>
T* CellOf(QDialog& dialog, const char* table, int row, int column)
{
    auto* widget = dynamic_cast<T*>(Field<QTableWidget>(dialog, table)->cellWidget(row, column));
    EXPECT_NE(widget, nullptr) << table << " " << row << " " << column;
    return widget;
}

void SetMoment(QDialog& dialog, const QString& name, double day, int hhmm)
{
    Field<TripDateField>(dialog, ("e" + name + "Dzien").toUtf8().constData())->SetValue(day);
    Field<TripHourField>(dialog, ("e" + name + "Godzina").toUtf8().constData())->setValue(hhmm);
}

void Click(QDialog& dialog, const char* button) { QTest::mouseClick(Field<QPushButton>(dialog, button), Qt::LeftButton); }

// The trip to Vienna of the foreign trip tests, typed into the dialog: leaving on 9 June 2024 at
// 20:00, by air from 8:00 on the 10th to 14:00 on the 12th, home at 16:00; breakfast once, one
// bill of 140 EUR and a night without one, local transport and the station both ways; advances of
// 200 EUR and 300 zł, a flight of 1 200 zł and a taxi of 30 EUR; settled on 1 July 2024.
void TypeViennaTrip(QDialog& dialog, double borderBack)
{
    SetMoment(dialog, "Wyjazd", Day(2024, 6, 9), 2000);
    SetMoment(dialog, "GranicaWyjazd", Day(2024, 6, 10), 800);
    SetMoment(dialog, "GranicaPowrot", borderBack, 1400);
    SetMoment(dialog, "Przyjazd", Day(2024, 6, 12), 1600);
    for (const char* mode : {"eRodzajWyjazdu", "eRodzajPowrotu"})
        Field<QComboBox>(dialog, mode)->setCurrentIndex(int(BorderMode::Air));
    Field<QLineEdit>(dialog, "eMiejsceDelegowania")->setText("Wiedeń");

    Click(dialog, "bDodajKraj");
    auto* country = CellOf<QComboBox>(dialog, "sgKraje", 0, 0);
    country->setCurrentIndex(country->findData("AT"));
    EXPECT_EQ(country->currentText(), "Austria (AT)");
    CellOf<QSpinBox>(dialog, "sgKraje", 0, 3)->setValue(1);  // breakfasts
    CellOf<QSpinBox>(dialog, "sgKraje", 0, 6)->setValue(1);  // a night without a bill
    CellOf<QCheckBox>(dialog, "sgKraje", 0, 7)->setChecked(true);
    CellOf<QComboBox>(dialog, "sgKraje", 0, 8)->setCurrentIndex(int(StationTransfer::BothWays));

    Click(dialog, "bDodajRachunek");
    CellOf<TzunAmountEdit>(dialog, "sgRachunki", 0, 1)->SetAmount(Zl(140));
    Click(dialog, "bDodajZaliczke");
    CellOf<TzunAmountEdit>(dialog, "sgZaliczki", 0, 0)->SetAmount(Zl(200));
    CellOf<QComboBox>(dialog, "sgZaliczki", 0, 1)->setCurrentText("EUR");
    Click(dialog, "bDodajZaliczke");
    CellOf<TzunAmountEdit>(dialog, "sgZaliczki", 1, 0)->SetAmount(Zl(300));
    Click(dialog, "bDodajWydatek");
    CellOf<QLineEdit>(dialog, "sgWydatki", 0, 0)->setText("bilet lotniczy");
    CellOf<TzunAmountEdit>(dialog, "sgWydatki", 0, 1)->SetAmount(Zl(1200));
    Click(dialog, "bDodajWydatek");
    CellOf<QLineEdit>(dialog, "sgWydatki", 1, 0)->setText("taksówka");
    CellOf<TzunAmountEdit>(dialog, "sgWydatki", 1, 1)->SetAmount(Zl(30));
    CellOf<QComboBox>(dialog, "sgWydatki", 1, 2)->setCurrentText("eur");  // typed in small letters
    Field<TripDateField>(dialog, "eDataRozliczenia")->SetValue(Day(2024, 7, 1));
}

QByteArray RateTable()
{
    return R"({"table":"A","currency":"euro","code":"EUR","rates":[{"no":"125/A/NBP/2024","effectiveDate":"2024-06-28","mid":4.3130}]})";
}

class ForeignTripWindowTest : public NewTripTest {
protected:
    void SetUp() override
    {
        NewTripTest::SetUp();
        ASSERT_TRUE(server.Listening());
        SetUpdateTrustForTests({}, TestHttpsServer::Authority());
        InstallNbpRatesForTrips(NbpRates::DefaultStorePath(), server.Url("/"));
        server.SetRoute("/api/exchangerates/rates/a/eur/2024-06-28/?format=json", {200, RateTable(), {}, -1});
        InstallTripPaymentWindows();
    }
    void TearDown() override
    {
        SetTripRateSource({});
        SetTripPaymentWindows({}, {});
        SetUpdateTrustForTests({}, {});
        NewTripTest::TearDown();
    }
    static QString Cell(TeModulRavavurev& window, int row, int column)
    {
        return static_cast<TripListModel*>(window.Grid()->model())->Cells(row)[column];
    }
    // "Nowa delegacja..." with "zagraniczna" ticked and only saving; foreign types the foreign trip.
    static void NewForeignTripFromTheList(TeModulRavavurev& window, std::function<void(QDialog&)> foreign)
    {
        WhenDialogOpens("Nowa delegacja", [foreign](QDialog& dialog) {
            Field<QCheckBox>(dialog, "cbZagraniczna")->setChecked(true);
            Field<QCheckBox>(dialog, "cbNieDrukuj")->setChecked(true);
            Field<QComboBox>(dialog, "eCelDelegowania")->setCurrentText("Targi");
            WhenDialogOpens("Delegacja zagraniczna", foreign);
            Click(dialog, "bUtworz");
            if (dialog.isVisible())  // the foreign trip was not made
                dialog.reject();
        });
        window.Action("bNowa")->trigger();
    }

    TestHttpsServer server;
};
}  // namespace

TEST_F(ForeignTripWindowTest, WholeForeignTripCreatedSettledPrintedAndPaidInTheWindows)
{
    ASSERT_TRUE(AddDomesticTrip(Day(2024, 3, 1)));
    const QString domesticPath = DataFolder() + "Rivazedur.dat";
    const QByteArray domesticBytes = ReadFile(domesticPath);
    ASSERT_GT(domesticBytes.size(), 6);

    TeModulRavavurev window;
    window.show();

    // A refusal of the trip's rules shows its message, and neither trip nor number is used.
    NewForeignTripFromTheList(window, [](QDialog& dialog) {
        TypeViennaTrip(dialog, Day(2024, 6, 9));  // back across the border before leaving
        Click(dialog, "bUtworz");
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    EXPECT_TRUE(WithoutMarkers(Script().LastText()).contains("Powrót do kraju")) << Script().LastText().toStdString();
    EXPECT_EQ(ForeignTripBase().Count(), 0);

    // The trip made.
    NewForeignTripFromTheList(window, [](QDialog& dialog) {
        TypeViennaTrip(dialog, Day(2024, 6, 12));
        Click(dialog, "bUtworz");
    });
    ASSERT_EQ(ForeignTripBase().Count(), 1);
    const auto* made = ForeignTripsOf(ForeignTripBase()).first();
    EXPECT_EQ(made->Numer, "DEL/2/2024");
    EXPECT_EQ(made->CelDelegowania, "Targi");  // from the new trip dialog
    EXPECT_EQ(made->Pobyty[0].bills, (std::vector<HotelBill>{{Zl(140), "EUR"}}));
    EXPECT_EQ(made->Wydatki[1].currency, "EUR");

    // Both kinds in the list, the country in its own column; the filter lists one kind.
    ASSERT_EQ(window.Grid()->model()->rowCount(), 2);
    EXPECT_EQ(Cell(window, 0, 9), "PL");
    EXPECT_EQ(Cell(window, 1, 9), "AT");
    EXPECT_TRUE(Cell(window, 1, 3).startsWith("Wiedeń (AT)<br>Targi"));
    auto* filter = Field<QComboBox>(window, "cbRodzaj");
    for (const auto& [index, rows, country] : {std::tuple{2, 1, "AT"}, {1, 1, "PL"}, {0, 2, "PL"}}) {
        filter->setCurrentIndex(index);
        filter->activated(index);  // as a choice in the list does
        ASSERT_EQ(window.Grid()->model()->rowCount(), rows) << index;
        EXPECT_EQ(Cell(window, 0, 9), country) << index;
    }
    window.SelectRow(1);
    EXPECT_TRUE(window.Action("bRozlicz")->isEnabled());
    EXPECT_TRUE(window.Action("bUsun")->isEnabled());
    EXPECT_FALSE(window.Action("bKlon")->isEnabled());

    // A double click on the foreign row opens its window: the rate fetched, settled, the settlement
    // printed and the balance paid by KW.
    const QString settlementPdf = CurrentTestRoot().File("rozliczenie.pdf");
    const QString slipPdf = CurrentTestRoot().File("kw.pdf");
    QString balance;
    WhenDialogOpens("Delegacja zagraniczna", [&](QDialog& dialog) {
        Click(dialog, "bPobierzKurs");
        EXPECT_TRUE(Field<QLabel>(dialog, "lbKursy")->text().contains("EUR: 4,3130 (tabela 125/A/NBP/2024 z dnia 28-06-2024)"))
            << Field<QLabel>(dialog, "lbKursy")->text().toStdString();
        Click(dialog, "bRozlicz");
        balance = Field<QLabel>(dialog, "lbSaldo")->text();
        Script().Answer(SaveAsPdf(settlementPdf));
        Click(dialog, "bDrukujRozliczenie");
        Script().Answer(SaveAsPdf(slipPdf));
        WhenDialogOpens("Nowy dokument kasowy", [](QDialog& slip) {
            EXPECT_TRUE(Field<QRadioButton>(slip, "rbKW")->isChecked());
            Field<QPushButton>(slip, "bWydrukuj")->click();
        });
        Click(dialog, "bKWZwrot");
        dialog.reject();
    });
    window.SelectRow(1);
    window.Grid()->doubleClicked(window.Grid()->model()->index(1, 2));  // as the view signals it
    EXPECT_EQ(balance, "Do wypłaty: 1 811,19 zł");

    const auto reread = Reread(kForeignTripBaseKind);
    const auto* stored = reread->ViewAs<TDelegacjaZagraniczna>(0);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Rozliczona);
    EXPECT_EQ(stored->DoWyplaty, Zl(1811, 19));
    EXPECT_TRUE(Cell(window, 1, 7).contains("1 811,19 zł"));

    const QString text = PdfLayoutText(settlementPdf).simplified();
    for (const char* expected : {"Rozliczenie kosztów podróży służbowej zagranicznej nr DEL/2/2024", "406,05 EUR",
                                 "1 751,29 zł", "125/A/NBP/2024", "4,3130", "1 811,19 zł"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // The journal shows the slip paying the balance.
    ASSERT_EQ(JournalBase().Count(), 1) << Script().Texts().join("\n").toStdString();
    const auto* slip = JournalBase().GetAs<TDziennikItem>(0);
    EXPECT_EQ(slip->Kind(), kKindKW);
    EXPECT_EQ(slip->Amount(), Zl(1811, 19));
    EXPECT_TRUE(slip->Title().startsWith("wypłata zwrotu kosztów Delegacja zagraniczna nr DEL/2/2024"))
        << slip->Title().toStdString();
    EXPECT_TRUE(PdfLayoutText(slipPdf).contains("KW"));

    window.reject();
    EXPECT_EQ(ReadFile(domesticPath), domesticBytes);
    if (const QString keep = qEnvironmentVariable("VENDROLA_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep + "/okno-rozliczenie.pdf");
        QFile::copy(settlementPdf, keep + "/okno-rozliczenie.pdf");
    }
}

TEST_F(ForeignTripWindowTest, TheKindFilterIsRemembered)
{
    {
        TeModulRavavurev window;
        auto* filter = Field<QComboBox>(window, "cbRodzaj");
        EXPECT_EQ(filter->currentIndex(), 0);
        filter->setCurrentIndex(2);
        window.reject();
    }
    EXPECT_EQ(ReadSettingInt("Rivazedur\\ModułRavavurev", "cbRodzaj.ItemIndex", 0), 2);
    TeModulRavavurev again;
    EXPECT_EQ(Field<QComboBox>(again, "cbRodzaj")->currentIndex(), 2);
    again.reject();
}

TEST_F(ForeignTripWindowTest, ARefusalInTheDialogShowsItsMessageAndStoresNothing)
{
    NewTripForm form;
    form.dataWystawienia = Day(2024, 6, 3);
    form.nieDrukuj = true;
    const int counter = form.numer;
    struct Case {
        const char* what;
        std::function<void(QDialog&)> spoil;
        QString message;  // a part of the message
    };
    const Case cases[] = {
        {"no country chosen", [](QDialog& d) { CellOf<QComboBox>(d, "sgKraje", 0, 0)->setCurrentIndex(-1); },
         QString::fromUtf8("Nieznany kraj „”")},
        {"a bill of a stay the trip has not",
         [](QDialog& d) { CellOf<QSpinBox>(d, "sgRachunki", 0, 0)->setValue(2); },
         "Rachunek za nocleg nr 1 należy do pobytu 2, a delegacja ma 1."},
        {"the return at the minute of the departure",
         [](QDialog& d) { SetMoment(d, "GranicaPowrot", Day(2024, 6, 10), 800); }, "Powrót do kraju"},
        {"leaving home after the border",
         [](QDialog& d) { SetMoment(d, "Wyjazd", Day(2024, 6, 10), 801); }, "Wyjazd (10-06-2024 8:01) jest późniejszy"},
        {"an advance in no currency",
         [](QDialog& d) { CellOf<QComboBox>(d, "sgZaliczki", 0, 1)->setCurrentText("E1"); },
         QString::fromUtf8("„E1” nie jest kodem waluty")},
        {"an advance that is no amount",
         [](QDialog& d) {
             auto* amount = CellOf<TzunAmountEdit>(d, "sgZaliczki", 0, 0);
             amount->setText("12abc");
             Q_EMIT amount->textEdited("12abc");
         },
         QString::fromUtf8("Pole „Zaliczka”")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeDelegacjaZagraniczna dialog(form, employer_, employee_);
        dialog.show();
        TypeViennaTrip(dialog, Day(2024, 6, 12));
        c.spoil(dialog);
        const int shown = int(Script().Texts().size());
        Click(dialog, "bUtworz");
        ASSERT_EQ(int(Script().Texts().size()), shown + 1);
        EXPECT_TRUE(WithoutMarkers(Script().LastText()).contains(c.message)) << Script().LastText().toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.Trip());
        EXPECT_EQ(ForeignTripBase().Count(), 0);
        EXPECT_EQ(form.numer, counter);
        dialog.reject();
    }
    // The untouched trip is made, with the dialog's values.
    TeDelegacjaZagraniczna dialog(form, employer_, employee_);
    dialog.show();
    TypeViennaTrip(dialog, Day(2024, 6, 12));
    Click(dialog, "bUtworz");
    ASSERT_TRUE(dialog.Trip());
    EXPECT_EQ(dialog.Trip()->Pobyty[0].country, "AT");
    EXPECT_EQ(dialog.Trip()->Zaliczki.size(), 2u);
    EXPECT_EQ(ForeignTripBase().Count(), 1);
}

TEST_F(ForeignTripWindowTest, RatesRefusedOrTypedByHandInTheDialog)
{
    NewTripForm form;
    form.dataWystawienia = Day(2024, 6, 3);
    form.nieDrukuj = true;
    TDelegacjaZagraniczna* trip = nullptr;
    {
        TeDelegacjaZagraniczna dialog(form, employer_, employee_);
        dialog.show();
        TypeViennaTrip(dialog, Day(2024, 6, 12));
        Click(dialog, "bUtworz");
        trip = dialog.Trip();
    }
    ASSERT_TRUE(trip);
    const QString basePath = DataFolder() + "Delegacje zagraniczne.dat";
    const QByteArray before = ReadFile(basePath);
    ASSERT_FALSE(before.isEmpty());

    TeDelegacjaZagraniczna dialog(*trip);
    dialog.show();
    auto lastMessage = [] { return WithoutMarkers(Script().LastText()); };
    // Settling without a rate, a rate of zero typed, and a malformed table from the service: each
    // says why, and nothing is stored.
    Click(dialog, "bRozlicz");
    EXPECT_TRUE(lastMessage().startsWith("Brak kursu")) << lastMessage().toStdString();
    Field<QDoubleSpinBox>(dialog, "eKurs")->setValue(0);
    Field<TripDateField>(dialog, "eKursData")->SetValue(Day(2024, 6, 28));
    Click(dialog, "bWpiszKurs");
    EXPECT_EQ(lastMessage(), "Kurs EUR musi być większy od zera.");
    server.SetRoute("/api/exchangerates/rates/a/eur/2024-06-30/?format=json", {200, "{\"table\":\"A\",\"code\":\"EUR\",\"rates\":[]}", {}, -1});
    Click(dialog, "bPobierzKurs");
    EXPECT_TRUE(lastMessage().startsWith("Tabela kursów NBP jest nieprawidłowa")) << lastMessage().toStdString();
    EXPECT_FALSE(trip->Rozliczona);
    EXPECT_EQ(ReadFile(basePath), before);

    // The smallest rate above zero is taken; with 4,25 typed the trip settles at it.
    Field<QDoubleSpinBox>(dialog, "eKurs")->setValue(0.0001);
    Click(dialog, "bWpiszKurs");
    EXPECT_TRUE(Field<QLabel>(dialog, "lbKursy")->text().startsWith("EUR: 0,0001 (tabela ręcznie"))
        << Field<QLabel>(dialog, "lbKursy")->text().toStdString();
    Field<QDoubleSpinBox>(dialog, "eKurs")->setValue(4.25);
    Click(dialog, "bWpiszKurs");
    Click(dialog, "bRozlicz");
    // 406,05 EUR × 4,25 = 1 725,71 zł, with 22,50 zł of the domestic diet and the flight of
    // 1 200 zł: 2 948,21 zł; the advances 200 EUR × 4,25 = 850 zł and 300 zł: 1 798,21 zł to pay.
    EXPECT_EQ(Field<QLabel>(dialog, "lbSaldo")->text(), "Do wypłaty: 1 798,21 zł");
    EXPECT_TRUE(trip->Rozliczona);
    EXPECT_EQ(Reread(kForeignTripBaseKind)->ViewAs<TDelegacjaZagraniczna>(0)->DoWyplaty, Zl(1798, 21));
    EXPECT_FALSE(dialog.HasUnsavedChanges());

    // A change not saved by "Rozlicz" is asked about on closing: "no" keeps the window open.
    Field<QLineEdit>(dialog, "eCelDelegowania")->setText("Targi i szkolenie");
    EXPECT_TRUE(dialog.HasUnsavedChanges());
    Script().No();
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Script().LastText().contains("Zamknąć okno bez zapisywania zmian?"));
    Script().Yes();
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(trip->CelDelegowania.isEmpty());  // as the trip was made
}

TEST_F(ForeignTripWindowTest, AForeignTripIsDeletedFromTheListAfterAsking)
{
    ASSERT_TRUE(AddDomesticTrip(Day(2024, 3, 1)));
    NewTripForm form;
    form.dataWystawienia = Day(2024, 6, 3);
    form.nieDrukuj = true;
    {
        TeDelegacjaZagraniczna dialog(form, employer_, employee_);
        dialog.show();
        TypeViennaTrip(dialog, Day(2024, 6, 12));
        Click(dialog, "bUtworz");
        ASSERT_TRUE(dialog.Trip());
    }
    TeModulRavavurev window;
    window.show();
    ASSERT_EQ(window.Grid()->model()->rowCount(), 2);
    window.SelectRow(1);
    Script().No();
    window.Action("bUsun")->trigger();
    EXPECT_TRUE(Script().LastText().contains("Czy usunąć tę Delegację?"));
    EXPECT_EQ(ForeignTripBase().Count(), 1);
    Script().Yes().Yes();  // deleting, and saving a base that shrinks to nothing
    window.Action("bUsun")->trigger();
    EXPECT_EQ(Script().PendingAnswers(), 0);
    EXPECT_EQ(window.Grid()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(window, 0, 9), "PL");
    EXPECT_EQ(Reread(kForeignTripBaseKind)->Count(), 0);
    EXPECT_EQ(Reread(kTripBaseKind)->Count(), 1);
    window.reject();
}
