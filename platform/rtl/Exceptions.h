#pragma once
// The platform's exception family: every error carries a finished message text.
#include <stdexcept>
#include <initializer_list>
#include <string>

namespace oi {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    // The message as the user sees it.
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A text that does not convert to the wanted value.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Reading or writing a property the way its type information does not allow.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// Owner, name or notification rules of components broken.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A class name that the class registry does not know.
class EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

// Index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Malformed form data; the message names line and column.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Message patterns raised from more than one place, for FormatMessage.
inline constexpr const char* SListIndexError = "List index out of bounds (%s)";
inline constexpr const char* SDuplicateComponentName = "A component named %s already exists";
inline constexpr const char* SValueOutOfRange = "Value %s is out of range for property %s of type %s";

// Raises EListError for `index`, outside a list.
[[noreturn]] void RaiseListIndexError(int index);

// Formats a message with "%s" placeholders replaced in order; "%%" is a percent sign.
std::string FormatMessage(const std::string& pattern, std::initializer_list<std::string> args);

} // namespace oi
