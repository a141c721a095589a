#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class EnvelopeSketch;
class tZunItem;

// "Strona adresowa do koperty z okienkiem": a four-page wizard that prints an A4 address page with
// the addressee in the envelope's window and a letter with placeholders below it.
class TeNowaStronaADresowa : public QDialog {
    Q_OBJECT
public:
    explicit TeNowaStronaADresowa(QWidget* parent = nullptr);
    ~TeNowaStronaADresowa() override;

    int Page() const;
    void Forward();  // "&Start >", "&Dalej >"; on the last page "&Zakończ" prints
    void Backward(); // "Anuluj" on the first page, "<< &Wstecz!" elsewhere
    // Prints the page; true when it reached the printer (then recorded in the journal).
    bool Print();
    int WindowPosition() const;
    int EnvelopeTypeCode() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    void ApplyWindowRule();
    void RefreshAddress();
    void RefreshLetter();
    QString PreparedLetter() const;
    tZunItem* Addressee() const;
    QList<QWidget*> Remembered() const;

    QTabBar* tabs_;
    QStackedWidget* pages_;
    QComboBox* cbKoperta_;
    std::array<QRadioButton*, 6> rbOkienko_{};
    EnvelopeSketch* sketch_;
    QComboBox* cbAdresat_;
    QLabel* lbAdres_;
    QLineEdit* eDopisek_;
    QCheckBox* cbDrukujObramowanie_;
    QPlainTextEdit* mDodatkowaTresc_;
    QListWidget* lbPodglad_;
    QPushButton* bWstecz_;
    QPushButton* bDalej_;
};

void OpenAddressPageWizard(QWidget* parent = nullptr);
