#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace mkinstaller {

// A failure the user can act on: the message names what went wrong and where.
struct Error {
    std::string message;
};

// Describes a failed system call; takes errno explicitly so that cleanup in
// between cannot clobber it.
inline Error systemError(const std::string& what, int errorNumber) {
    return Error{what + ": " + std::strerror(errorNumber)};
}

// Either a value or the Error that prevented it.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    const std::string& error() const { return std::get<Error>(state_).message; }

private:
    std::variant<T, Error> state_;
};

struct Done {};

// Outcome of an operation that produces nothing but may fail.
using Status = Result<Done>;

}  // namespace mkinstaller
