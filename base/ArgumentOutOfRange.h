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
        : std::out_of_range(Describe(paramName, value)),
          _paramName(std::move(paramName)),
          _value(value) {}

    // Without a parameter name, as some operations raise it.
    explicit ArgumentOutOfRange(long long value)
        : std::out_of_range(Describe({}, value)), _value(value) {}

    // The name of the parameter, or empty.
    const std::string& ParamName() const { return _paramName; }
    // The value that was out of range.
    long long ActualValue() const { return _value; }

  private:
    static std::string Describe(const std::string& name, long long value) {
        std::string text = "Specified argument was out of the range of valid values.";
        if (!name.empty())
            text += " (Parameter '" + name + "')";
        text += " Actual value was " + std::to_string(value) + ".";
        return text;
    }

    std::string _paramName;
    long long _value = 0;
};

}  // namespace nt
