/*
 * Words a JSON value for the "found ..." half of a type mismatch: numbers and booleans show their
 * value, while strings, arrays and objects show only their kind, so a large value can't swell the
 * line.
 */
#include "checker/JsonSchema.hpp"

std::string JsonSchema::Describe(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_float:
            return "the number " + j.dump();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "the number " + j.dump();
        default:
            return "a value of another kind";
    }
}
