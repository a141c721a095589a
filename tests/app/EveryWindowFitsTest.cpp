// Every window of the program fits the screens the program supports, with the large sample office
// and with texts of hundreds of characters in the bases and in the remembered settings.
#include "TestRoot.h"
#include "app/windows/EveryWindow.h"

#include "payments/Journal.h"
#include "payments/TDziennikItem.h"
#include "persons/PersonBases.h"
#include "persons/PersonsModule.h"
#include "persons/TDane.h"
#include "platform/Settings.h"
#include "sample/LargeOffice.h"
#include "storage/RecordClasses.h"
#include "storage/StartupBases.h"
#include "storage/ZunItem.h"
#include "storage/ZunList.h"
#include "text/ui/WindowFit.h"
#include "trips/TDelegacja.h"
#include "trips/TripBase.h"

#include <QApplication>
#include <QSet>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
struct Screen {
    QSize pixels;
    double scale;
};
// A laptop, a full-HD monitor at 150 % and a 1440p monitor at 200 %.
const Screen kScreens[] = {{{1280, 800}, 1.0}, {{1920, 1080}, 1.5}, {{2560, 1440}, 2.0}};
constexpr int kTaskbarHeight = 48;  // logical pixels

QRect AvailableOn(const Screen& screen)
{
    const QSize logical(qRound(screen.pixels.width() / screen.scale), qRound(screen.pixels.height() / screen.scale));
    return QRect(QPoint(0, 0), logical - QSize(0, kTaskbarHeight));
}

const QString& LongText()
{
    static const QString text = QString("Przedsiębiorstwo Handlowo-Usługowe Żółć ").repeated(20).left(500);
    return text;
}

void Lengthen(TDane& d)
{
    for (QString* text : {&d.Nazwa, &d.ImieNazwisko, &d.Firma, &d.Adres, &d.Miasto, &d.Bank})
        *text = LongText();
}

// The first persons, the first trip and the first entry of every kind get the longest texts.
void LengthenRecords()
{
    for (tZunList* base : {UsersBase(), ContractorsBase()}) {
        for (int k = 0; k < 3; ++k) {
            tZunItem& item = *base->GetAs<tZunItem>(k);
            TDane d = DaneOf(item);
            Lengthen(d);
            SetDane(item, d);
        }
    }
    TDelegacja& trip = *TripBase().GetAs<TDelegacja>(0);
    trip.SetCelDelegowania(LongText());
    trip.SetMiejsceDelegowania(LongText());
    trip.SetSrodekTransportu(LongText());
    trip.SetUwagi(LongText());
    Lengthen(trip.Pracownik);
    Lengthen(trip.Pracodawca);
    QSet<int> kinds;
    for (int k = 0; k < JournalBase().Count(); ++k) {
        if (kinds.contains(JournalBase().ViewAs<TDziennikItem>(k)->Kind()))
            continue;
        TDziennikItem& entry = *JournalBase().GetAs<TDziennikItem>(k);
        kinds << entry.Kind();
        entry.SetTitle(LongText());
        Lengthen(entry.Issuer);
        Lengthen(entry.Recipient);
    }
}

// Texts the windows remember, each as long as a user could once have typed it.
void LengthenRememberedTexts()
{
    const struct {
        const char* section;
        QStringList names;
    } remembered[] = {
        {"Formik\\NowyPrzelew",
         {"eTYtulem", "eNazwaDluznika", "eAdresDluznika", "eMiastoDluznika", "eBankDluznika", "eNazwaWierzyciela",
          "eAdresWierzyciela", "eMiastoWierzyciela", "eBankWierzyciela", "mTekstZbiorowki.Text", "eNIP.Text",
          "eID.Text", "cbFormularz.Text", "cbZobow.Text", "eNRS.Text", "eNrDekl.Text"}},
        {"Formik\\NoweKasowe", {"cbKlient.Text", "eTytulem.Text", "eTytulem.Items"}},
        {"Koperta",
         {"eAdresatImieNazwisko.Text", "eAdresatFirma.Text", "eAdresatAdres.Text", "eAdresatKod.Text",
          "eAdresatMiasto.Text", "eLewy.Historia.0", "mPrawy.Lines.0"}},
        {"Nowa strona adresowa", {"eDopisek.Text", "mDodatkowaTresc.Lines.0"}},
    };
    for (const auto& [section, names] : remembered)
        for (const QString& name : names)
            WriteSetting(section, name, LongText());
    WriteSettingInt("Koperta", "eLewy.Historia.Count", 1);
    WriteSettingInt("Koperta", "mPrawy.Lines.Count", 1);
    WriteSettingInt("Nowa strona adresowa", "mDodatkowaTresc.Lines.Count", 1);
}

// Grids whose every column is in view (a data table of many columns scrolls instead).
const QSet<QString> kGridsShownWhole{"sgDelegacje"};

QString NameOf(const WindowOpener& opener)
{
    return opener.variant.isEmpty() ? opener.windowClass : opener.windowClass + " (" + opener.variant + ")";
}
}  // namespace

TEST(EveryWindow, FitsEveryScreenWithTheLargeOfficeAndLongTexts)
{
    RegisterStorageRecordClasses();
    RegisterPersonsModule();
    RegisterTripsModule();
    RegisterPaymentsModule();
    OpenStartupBases();
    ASSERT_TRUE(GenerateOffice(OfficeSize{})) << LastStorageError().toStdString();
    LengthenRecords();
    LengthenRememberedTexts();

    // Windows are fitted as the program fits them, to the screen each pass stands for.
    QRect available;
    InstallWindowFitting([&available](const QWidget*) { return available; });
    for (const WindowOpener& opener : EveryWindow()) {
        for (const Screen& screen : kScreens) {
            available = AvailableOn(screen);
            const std::string where = QString("%1 on %2×%3 at %4:")
                                          .arg(NameOf(opener)).arg(screen.pixels.width()).arg(screen.pixels.height())
                                          .arg(screen.scale).toStdString();
            OpenedWindow opened = opener.open();
            ASSERT_TRUE(opened.window) << where;
            QWidget* window = opened.window.get();
            window->show();
            QApplication::processEvents();
            QString problem;
            EXPECT_TRUE(WindowFitsIn(window, available.size(), &problem)) << where << " " << problem.toStdString();
            if (!window->isMaximized())
                EXPECT_TRUE(available.contains(QRect(window->pos(), window->size() + kWindowFrameAllowance)))
                    << where << " at " << window->x() << "," << window->y();
            for (QTableView* grid : window->findChildren<QTableView*>()) {
                if (!grid->isVisible() || !kGridsShownWhole.contains(grid->objectName()))
                    continue;
                int columns = 0;
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
                EXPECT_LE(columns, grid->viewport()->width()) << where << " columns of " << grid->objectName().toStdString();
            }
            window->hide();
        }
    }
    CurrentTestRoot().Dialogs().Clear();
}

TEST(EveryWindow, ListsEveryDialogClassOfTheSources)
{
    QSet<QString> listed;
    for (const WindowOpener& opener : EveryWindow())
        listed << opener.windowClass;
    const QStringList declared{VENDROLA_DIALOG_CLASSES};
    ASSERT_GT(declared.size(), 30);
    for (const QString& windowClass : declared)
        EXPECT_TRUE(listed.contains(windowClass)) << windowClass.toStdString() << " is missing from EveryWindow()";
}
