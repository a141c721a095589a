#pragma once
#include <QByteArray>
#include <QList>
#include <QSslCertificate>

// Whom the update trusts: the Ed25519 public key built into the program, which signs every list
// file, and the system's certificate authorities for HTTPS.
//
// Test seam. The test programs link the logic and call SetUpdateTrustForTests. The command line of a
// build with the test seams (VENDROLA_UPDATE_TEST_SEAM, set when VENDROLA_TEST_SEAMS is on) also takes
// a test key and a test authority from the environment: VENDROLA_TEST_UPDATE_KEY names a file with
// the raw 32-byte public key in base64, VENDROLA_TEST_UPDATE_CA a PEM file of certificates. Either
// one replaces the built-in key (the test key is then the only key) or adds the authority, and the
// command says so on stderr. A build without them (-DVENDROLA_TEST_SEAMS=OFF) compiles none of this in.
inline constexpr const char* kTestUpdateKeyVariable = "VENDROLA_TEST_UPDATE_KEY";
inline constexpr const char* kTestUpdateCaVariable = "VENDROLA_TEST_UPDATE_CA";

// The key that signs the lists (32 bytes).
QByteArray UpdatePublicKey();
// Extra certificate authorities beside the system's (tests only; empty otherwise).
QList<QSslCertificate> ExtraUpdateAuthorities();
// Replaces the key and sets the extra authorities; an empty key brings back the built-in one.
void SetUpdateTrustForTests(const QByteArray& publicKey, const QList<QSslCertificate>& authorities);
// Reads the environment seam where the build has it; returns a note for stderr when it was used.
QString ApplyTestTrustFromEnvironment();

// Whether signature (64 bytes) is the Ed25519 signature of message by publicKey.
bool VerifyEd25519(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);
