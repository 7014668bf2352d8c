#pragma once
// The error classes of the runtime: what a handler throws and the error
// boundary turns into the default error message.
#include <stdexcept>
#include <string>
#include <utility>

// Base of every error the console raises on purpose.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number: "'%s' is not a valid floating point value",
// "'%s' is not a valid integer value".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point errors that C++ would let pass as inf or NaN.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// A file that could not be read or written, and why when that is known
// ("the file is read-only", "No such file or directory").
class EInOutError : public Exception {
public:
    using Exception::Exception;
    EInOutError(const std::string& text, std::string reason) : Exception(text), reason_(std::move(reason)) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};
