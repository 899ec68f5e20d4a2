#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zq {

// Hosts and logs know errors by these numbers.
namespace errors {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int Internal = 51;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int NoObject = 91;
inline constexpr int InvalidPattern = 93;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int NoSuchClass = 429;
inline constexpr int NoSuchMember = 438;
inline constexpr int ArgumentNotOptional = 449;
inline constexpr int WrongArgumentCount = 450;
inline constexpr int DuplicateKey = 457;
} // namespace errors

// The one exception type of the suite.
class Error : public std::exception {
public:
    // Takes the standard description of the number.
    explicit Error(int number);
    Error(int number, QString description);

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

    // An error that a routine has reported and then hands on, to a caller that must tell the user why, goes
    // marked: nothing that it passes through on its way up reports it again, so one failure leaves one line.
    Error asReported() const;
    bool isReported() const { return m_reported; }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
    bool m_reported = false;
};

// Whatever exception is being handled, as an Error. Only for use inside a catch block.
Error currentError();

} // namespace zq
