#pragma once
#include <QString>
#include <QtGlobal>

// The building blocks of a sample office: a seeded number source (the same numbers on every
// machine and every run, unlike the standard library's distributions) and Polish names, places
// and identifying numbers with valid check digits.

class SampleRandom {
public:
    explicit SampleRandom(quint64 seed) : state_(seed) {}
    quint64 Next();
    int Below(int bound);                  // 0 .. bound-1
    int Between(int low, int high);        // low .. high
    bool Chance(int percent);
    QString Digits(int count);

private:
    quint64 state_;
};

struct SamplePerson {
    QString firstName;
    QString surname;
    bool female = false;
};
SamplePerson RandomPerson(SampleRandom& random);
QString RandomFirmName(SampleRandom& random);
QString RandomStreet(SampleRandom& random);
QString RandomCity(SampleRandom& random);
QString CityByIndex(int index);
int CityCount();
QString RandomJobTitle(SampleRandom& random);
QString RandomTripPurpose(SampleRandom& random);
QString RandomTransport(SampleRandom& random);
QString RandomDocumentTitle(SampleRandom& random);

// "30-001" style postal code from a number 0 .. 99999.
QString PostalCodeText(int number);
// Numbers with valid check digits.
QString RandomNip(SampleRandom& random);
QString RandomRegon(SampleRandom& random);
QString RandomPesel(SampleRandom& random, bool female);
// A 26-digit account of the bank with the given sort number, grouped as printed on forms.
QString RandomAccount(SampleRandom& random, const QString& sortNumber);
