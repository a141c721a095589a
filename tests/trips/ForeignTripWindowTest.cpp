// A whole foreign trip in the windows, as a user does it: "Nowa delegacja..." with "zagraniczna"
// ticked goes on to the foreign trip's dialog, where the countries, border crossings, lodging,
// advances and expenses are typed; the trip appears in the list with its country, is settled there
// with the NBP rate fetched from the (local) service, its settlement printed to PDF and its balance
// paid by a KW slip, which the journal shows. The domestic trips' file keeps every byte.
#include "TestHttpsServer.h"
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

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    NewTripForm domestic;
    domestic.dataWystawienia = Day(2024, 3, 1);
    domestic.nieDrukuj = true;
    ASSERT_TRUE(CreateNewTrip(domestic, employer_, employee_));
    const QString domesticPath = DataFolder() + "Rivazedur.dat";
    const QByteArray domesticBytes = FileBytes(domesticPath);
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
    EXPECT_FALSE(window.Action("bUsun")->isEnabled());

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
    EXPECT_EQ(FileBytes(domesticPath), domesticBytes);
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
