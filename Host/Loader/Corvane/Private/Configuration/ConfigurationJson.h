#pragma once

// The JSON side of mod configuration: a mod's content defines its configuration as a JSON object whose values
// are the defaults (their JSON kinds give the types), and the user's file lays values over it. Everything here
// is plain text and JSON; the property tree is built from the result elsewhere.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace CorvaneConfigurationJson
{
    // Keeps the order of keys, so sections keep the order their definition gives them.
    using FJson = nlohmann::ordered_json;

    // What a failed step names: the dotted key path ("StuckDetection.StuckSeconds"; empty for the whole text)
    // and what is wrong with it.
    struct FProblem
    {
        std::string KeyPath;
        std::string Reason;
    };

    // Arrays and objects nested deeper than this are refused: everything built from a value recurses into it.
    constexpr int MaxNesting = 64;

    // Parses a whole text; on failure the reason carries the line and column, or the key path names the value.
    bool Parse(std::string_view Text, FJson& OutJson, FProblem& OutProblem);

    // A definition is an object; every value is a bool, an integer, a number, a string, an object (a section)
    // or an array whose elements share one kind. Null is never a value.
    bool CheckDefinition(const FJson& Definition, FProblem& OutProblem);

    // The values must be an object naming only keys of the definition (compared ignoring case, each at most
    // once), each with the kind the definition gives it. Integers are accepted for numbers, and integral numbers
    // within 32 bits for integers.
    bool CheckValues(const FJson& Definition, const FJson& Values, FProblem& OutProblem);

    // The definition with checked values laid over it, keys spelt and ordered as the definition has them.
    FJson Overlay(const FJson& Definition, const FJson& Values);
}
