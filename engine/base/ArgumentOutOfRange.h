#pragma once
// The one failure raised for an argument outside its enumeration's range.

#include <optional>
#include <stdexcept>
#include <string>

namespace nt {

// Raised when an argument lies outside its allowed range. Carries the parameter name (empty
// when the operation names none) and the offending value.
class ArgumentOutOfRange : public std::out_of_range {
public:
    ArgumentOutOfRange(std::string paramName, long long value)
        : std::out_of_range(Describe(paramName, value)), paramName_(std::move(paramName)),
          value_(value) {}

    // Without a parameter name, as some operations raise it.
    explicit ArgumentOutOfRange(long long value)
        : std::out_of_range(Describe({}, value)), value_(value) {}

    // The name of the parameter, or empty.
    const std::string& ParamName() const { return paramName_; }
    // The value that was out of range.
    long long ActualValue() const { return value_; }

private:
    static std::string Describe(const std::string& name, long long value) {
        std::string text = "Specified argument was out of the range of valid values.";
        if (!name.empty()) text += " (Parameter '" + name + "')";
        text += " Actual value was " + std::to_string(value) + ".";
        return text;
    }

    std::string paramName_;
    long long value_ = 0;
};

}  // namespace nt
