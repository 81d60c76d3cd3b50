#pragma once
// The one failure raised for an argument outside its enumeration's range.

#include <stdexcept>
#include <string>
#include <utility>

namespace nt {

// Carries the parameter name (empty when the operation names none) and the offending value,
// so a test or a crash report can tell which argument was wrong without parsing the message.
class ArgumentOutOfRange : public std::out_of_range {
  public:
    ArgumentOutOfRange(std::string paramName, long long value)
        : std::out_of_range(Describe(paramName, value)),
          _paramName(std::move(paramName)),
          _value(value) {}
    // For the operations that name no parameter.
    explicit ArgumentOutOfRange(long long value)
        : std::out_of_range(Describe({}, value)), _value(value) {}

    const std::string& ParamName() const { return _paramName; }
    long long ActualValue() const { return _value; }

  private:
    // "direction is 7, outside its range"; without a name, "7 is outside its range".
    static std::string Describe(const std::string& name, long long value) {
        const std::string shown = std::to_string(value);
        return name.empty() ? shown + " is outside its range"
                            : name + " is " + shown + ", outside its range";
    }

    std::string _paramName;
    long long _value = 0;
};

}  // namespace nt
