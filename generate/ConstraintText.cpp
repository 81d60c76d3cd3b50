/*
 * Builds each text by appending to one string; the list form calls the single form for each rule.
 */
#include "generate/ConstraintText.h"

#include <vector>

namespace nt {

namespace {

void AppendAnimals(std::string& text, const std::vector<Animal>& animals) {
    for (std::size_t i = 0; i < animals.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ItemMethods::Name(animals[i]);
    }
}

}  // namespace

std::string ConstraintText::Format(const Constraint& constraint) {
    std::string text = constraint.Type == ConstraintType::PathExists ? "E: " : "N: ";
    AppendAnimals(text, constraint.From);
    text += " -> ";
    AppendAnimals(text, constraint.To);
    return text;
}

std::string ConstraintText::Format(const ConstraintList& constraints) {
    std::string text;
    for (const auto& constraint : constraints) {
        // The text is empty only before the first rule, because each formatted rule has at least
        // its kind letter and arrow. So no separator leads or trails.
        if (!text.empty())
            text += "; ";
        text += Format(*constraint);
    }
    return text;
}

}  // namespace nt
