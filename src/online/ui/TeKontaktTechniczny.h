#pragma once
#include "online/ContactMessage.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QLabel;

// "Kontakt techniczny": topic, the sender's details, the technical facts, the message, how the
// answer comes and how the message goes (printed, or handed to the user's own mail program, which
// sends it only when the user presses Send there).
class TeKontaktTechniczny : public QDialog {
    Q_OBJECT
public:
    TeKontaktTechniczny(const QString& familyKey, const ProgramFacts& program, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    QTableWidget* SenderGrid() const { return sender_; }
    QTableWidget* InfoGrid() const { return info_; }
    QPlainTextEdit* MessageEdit() const { return message_; }
    QRadioButton* Topic(ContactTopic topic) const;
    QRadioButton* ByMail() const { return byMail_; }
    QRadioButton* ByPrint() const { return byPrint_; }
    // The message as it stands now.
    ContactMessage Message() const;
    QString Document() const;
    // "Wyślij": the chosen delivery.
    void Send();

private:
    QWidget* WelcomePage();
    QWidget* SenderPage();
    QWidget* InfoPage(const ProgramFacts& program);
    QWidget* MessagePage();
    QWidget* AnswerPage();
    QWidget* SendPage();
    void AddPage(QWidget* page, const QString& captionAndHint);
    void PageChanged(int index);
    void UpdateDeliveries();

    QString familyKey_;
    QTabWidget* pages_ = nullptr;
    QLabel* title_ = nullptr;
    QStringList hints_;
    QRadioButton* technical_ = nullptr;
    QRadioButton* wishes_ = nullptr;
    QRadioButton* general_ = nullptr;
    QTableWidget* sender_ = nullptr;
    QTableWidget* info_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QRadioButton* byMail_ = nullptr;
    QRadioButton* byPrint_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
};
