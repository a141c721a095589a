#pragma once
#include "persons/TDane.h"
#include "printing/Envelope.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class tZunItem;

// "Drukowanie kopert": an envelope (sender, recipient and two notes) or an A4 address page for a
// window envelope, to the sender chosen among the users and the addressee among the contractors,
// a tax office or typed by hand.
class TeDrukowanieKopert : public QDialog {
    Q_OBJECT
public:
    explicit TeDrukowanieKopert(QWidget* parent = nullptr);
    ~TeDrukowanieKopert() override;

    void SelectSender(const tZunItem* user);
    void SelectAddressee(const tZunItem* contractor);
    void FillFromRecord(const TDane& person);

    // "Drukuj!": true when the item reached the printer (the dialog then closes).
    bool Print();
    EnvelopeAddressee Addressee() const;
    int WindowPosition() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SenderChanged();
    void RefreshAddressee();
    void ShowAddressee(const EnvelopeAddressee& a);
    void GuessTitleIfTyping();
    void PrinterChanged();
    void ApplyWindowRule();
    void FindTaxOfficeByNip();
    void EditUsers();
    JobPaper PaperOfJob() const;
    QList<QWidget*> Remembered() const;

    bool remember_ = false;
    QComboBox* cbUser_;
    QLabel* lbUser_;
    QCheckBox* cbDrukujDAneNadawcy_;
    QRadioButton* rbAdresat_;
    QRadioButton* rbUrzad_;
    QComboBox* cbAdresat_;
    QComboBox* cbUrzadSkarbowy_;
    QComboBox* cbTytul_;
    QLineEdit* eAdresatImieNazwisko_;
    QLineEdit* eAdresatFirma_;
    QLineEdit* eAdresatAdres_;
    QLineEdit* eAdresatKod_;
    QLineEdit* eAdresatMiasto_;
    QCheckBox* cbMiastoWielkimi_;
    QComboBox* cbDrukarka_;
    QLabel* lbKopertyBin_;
    QComboBox* cbKopertyBin_;
    QTabWidget* pcCo_;
    QComboBox* cbKopertyDrukarki_;
    QComboBox* cbKopertyOrientation_;
    QPlainTextEdit* mPrawy_;
    QComboBox* eLewy_;
    QComboBox* cbKoperta_;
    std::array<QRadioButton*, 6> rbOkienko_{};
    QLineEdit* eDopisekStrony_;
    QCheckBox* cbZbiorowka_;
    QCheckBox* cbZwrotna_;
};

// The dialog with the given user as the sender and the given contractor as the addressee (each only
// when given); modal.
void OpenEnvelopeDialog(const tZunItem* sender, const tZunItem* addressee, QWidget* parent = nullptr);
// The dialog with the addressee fields filled from a person record.
void OpenEnvelopeDialogForPerson(const TDane& person, QWidget* parent = nullptr);
