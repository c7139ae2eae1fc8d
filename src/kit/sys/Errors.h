#pragma once
// The kinds of error the program tells apart when it reports one to the operator.
// Code throws these (or any std::exception); the application's error window picks
// a category by the most specific kind.
#include <QString>
#include <stdexcept>

namespace kit {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), msg_(message) {}
    // detail: what the error log keeps beside the message (a library's own text, a statement).
    Error(const QString& message, const QString& detail)
        : std::runtime_error(message.toStdString()), msg_(message), detail_(detail) {}
    const QString& message() const { return msg_; }
    const QString& detail() const { return detail_; }
private:
    QString msg_;
    QString detail_;
};

// A silent stop: a refusal or a cancelled question ends the command without a report.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

class ConvertError : public Error { using Error::Error; };        // text that is no number or date
class IntError : public Error { using Error::Error; };            // integer arithmetic
class IntDivZeroError : public IntError { using IntError::IntError; };
class IntOverflowError : public IntError { using IntError::IntError; };
class RangeError : public IntError { using IntError::IntError; };
class FloatError : public Error { using Error::Error; };          // floating-point arithmetic
class FloatInvalidError : public FloatError { using FloatError::FloatError; };
class FloatOverflowError : public FloatError { using FloatError::FloatError; };
class FloatUnderflowError : public FloatError { using FloatError::FloatError; };
class FloatDivZeroError : public FloatError { using FloatError::FloatError; };
class CastError : public Error { using Error::Error; };           // wrong kind of object
class DatabaseError : public Error { using Error::Error; };       // missing field, failed open or post
class FileOpenError : public Error { using Error::Error; };       // a file that cannot be opened
class AccessViolation : public Error { using Error::Error; };

// The detail of an error (kit::Error's; empty for others).
inline QString detailOf(const std::exception& e) {
    const auto* k = dynamic_cast<const Error*>(&e);
    return k ? k->detail() : QString();
}

// Where errors that nobody handles go (the application error window installs itself here).
using ErrorHandler = void (*)(const std::exception& error, const QString& senderName);
void setErrorHandler(ErrorHandler handler);
// Reports an error through the installed handler; kit::Abort is ignored.
void reportError(const std::exception& error, const QString& senderName = QString());
// Runs f; any exception it throws is reported, Abort ends it silently. Returns true when f completed.
template <class F>
bool guarded(F&& f, const QString& senderName = QString()) {
    try {
        f();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        reportError(e, senderName);
        return false;
    }
}

} // namespace kit
