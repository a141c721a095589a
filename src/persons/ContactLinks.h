#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// The buttons beside a person's e-mail, web page and phone numbers.

// "mailto:" + the address when it is a well-formed address (no blank, comma, "?" or "&", an at
// sign and a dot, not ending with a dot); otherwise the user-facing error "Wpisz poprawny adres
// email!".
QUrl MailUrl(const QString& text);
// An http or https address (a missing scheme becomes "http://"); anything else is the user-facing
// error "Wpisz poprawny adres strony internetowej!".
QUrl WebUrl(const QString& text);
// A "tel:" address of the number's digits (a leading "+" kept); an invalid URL when no digit.
QUrl PhoneUrl(const QString& text);

// Opens an address with the system's handler; false when there is none. The person windows install
// the desktop's; tests install their own.
using UrlOpener = std::function<bool(const QUrl& url)>;
void SetUrlOpener(UrlOpener opener);

void OpenMail(const QString& text);
void OpenWebPage(const QString& text);
// Dials the number through the system's telephony handler; without one the number is shown so
// that the user can dial it by hand. what names the number ("Telefon", "Faks", "Komórka").
void DialNumber(const QString& text, const QString& what);
