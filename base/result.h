// Errors as values, the one error type of the whole program: nothing throws.
// A Status is either fine or carries a message saying what went wrong, in
// words for the user; a Result<T> is a T or such a message. The message is
// shown where a command ends (the window's command handlers, the command
// line), never by the code that found the fault.
#pragma once
#include <cassert>
#include <optional>
#include <string>
#include <utility>

class [[nodiscard]] Status {
 public:
  Status() = default;  // fine
  static Status fail(std::string message) {
    Status s;
    s.failed_ = true;
    s.message_ = std::move(message);
    return s;
  }
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // Empty when ok().
  const std::string& error() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  // From a failed Status; passing a fine one is a programming error.
  Result(Status error) : error_(std::move(error)) { assert(!error_.ok()); }  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_.error(); }
  Status status() const { return error_; }

  // Only when ok().
  T& value() & { assert(ok()); return *value_; }
  const T& value() const& { assert(ok()); return *value_; }
  T&& value() && { assert(ok()); return std::move(*value_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 private:
  std::optional<T> value_;
  Status error_;
};
