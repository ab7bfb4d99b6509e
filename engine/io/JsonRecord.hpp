#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/io/JsonError.hpp"

// The JSON record serializer. A record lists its serialized members, in order, in a static jsonFields():
//
//   struct UserData {
//       SkinId skinId{};
//       std::int32_t moneyAmount = 0;
//       static constexpr auto jsonFields() {
//           return std::tuple{engine::jsonField("skinId", &UserData::skinId),
//                             engine::jsonField("moneyAmount", &UserData::moneyAmount)};
//       }
//   };
//
// Written form: one compact JSON object, members in that order and named as listed; enums as their
// numbers, bools as true/false, floats as their shortest round-trip text, std::string as JSON strings
// (must be UTF-8), std::vector as arrays, nested records as objects. Reading matches members by name:
// an absent member reads as 0, false, empty text or empty list (a nested record as all of those);
// unknown members are ignored; malformed text or a member of the wrong type throws JsonError.

namespace engine {

template <typename Record, typename Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr JsonField<Record, Member> jsonField(std::string_view name, Member Record::*member) {
    return {name, member};
}

template <typename T>
concept JsonRecord = requires {
    std::tuple_size<decltype(T::jsonFields())>::value;
};

namespace json_detail {

// Where a value sits in the record ("allSkin[2].isUnlock"); built on the stack, spelt out only for errors.
struct Path {
    const Path* parent = nullptr;
    std::string_view member;
    std::size_t index = npos;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::string text() const;
};

[[noreturn]] void fail(const Path& at, const std::string& what);
[[noreturn]] void wrongType(const Path& at, std::string_view expected, const nlohmann::json& found);
// "a string", "an array", "null": the JSON type of a value as a message says it.
std::string describe(const nlohmann::json& value);
void writeString(std::string& out, const std::string& value, const Path& at);
void writeFloat(std::string& out, float value, const Path& at);
void writeFloat(std::string& out, double value, const Path& at);
nlohmann::json parse(std::string_view text);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
inline constexpr bool kUnsupported = false;

template <typename T>
void writeInteger(std::string& out, T value) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

template <typename T>
void writeValue(std::string& out, const T& value, const Path& at);

template <JsonRecord T>
void writeRecord(std::string& out, const T& record, const Path& at) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if (!first) out += ',';
                first = false;
                out += '"';
                out += f.name;
                out += "\":";
                writeValue(out, record.*f.member, Path{&at, f.name});
            };
            (one(field), ...);
        },
        T::jsonFields());
    out += '}';
}

template <typename T>
void writeValue(std::string& out, const T& value, const Path& at) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        writeInteger(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        writeInteger(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writeFloat(out, value, at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writeString(out, value, at);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ',';
            writeValue(out, value[i], Path{&at, {}, i});
        }
        out += ']';
    } else if constexpr (JsonRecord<T>) {
        writeRecord(out, value, at);
    } else {
        static_assert(kUnsupported<T>,
                      "a record member must be a bool, number, enum, string, vector or record");
    }
}

template <typename T>
T readInteger(const nlohmann::json& j, const Path& at) {
    if (j.is_number_unsigned()) {
        const auto n = j.get<std::uint64_t>();
        if (n <= static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max()))
            return static_cast<T>(n);
    } else if (j.is_number_integer()) {
        const auto n = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (n >= std::int64_t{std::numeric_limits<T>::min()} &&
                n <= std::int64_t{std::numeric_limits<T>::max()})
                return static_cast<T>(n);
        } else if (n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<T>::max()) {
            return static_cast<T>(n);
        }
    } else {
        wrongType(at, "an integer", j);
    }
    fail(at, "integer " + j.dump() + " is out of range");
}

template <typename T>
void resetValue(T& value) {
    if constexpr (JsonRecord<T>) {
        std::apply([&](const auto&... f) { (resetValue(value.*f.member), ...); }, T::jsonFields());
    } else {
        value = T{};
    }
}

template <typename T>
void readValue(const nlohmann::json& j, T& value, const Path& at);

template <JsonRecord T>
void readRecord(const nlohmann::json& j, T& record, const Path& at) {
    if (!j.is_object()) wrongType(at, "an object", j);
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                const auto it = j.find(f.name);
                if (it == j.end()) {
                    resetValue(record.*f.member);
                } else {
                    readValue(*it, record.*f.member, Path{&at, f.name});
                }
            };
            (one(field), ...);
        },
        T::jsonFields());
}

template <typename T>
void readValue(const nlohmann::json& j, T& value, const Path& at) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) wrongType(at, "true or false", j);
        value = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(readInteger<std::underlying_type_t<T>>(j, at));
    } else if constexpr (std::is_integral_v<T>) {
        value = readInteger<T>(j, at);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) wrongType(at, "a number", j);
        const double d = j.get<double>();
        bool fits = std::isfinite(d);
        if constexpr (!std::is_same_v<T, double>) {
            // Anything below max + half an ulp still rounds to max.
            using L = std::numeric_limits<T>;
            fits = fits && std::abs(d) < static_cast<double>(L::max()) +
                                             std::ldexp(1.0, L::max_exponent - L::digits - 1);
        }
        if (!fits) fail(at, "number " + j.dump() + " is out of range");
        value = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) wrongType(at, "a string", j);
        value = j.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) wrongType(at, "an array", j);
        value.clear();
        value.resize(j.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            readValue(j[i], value[i], Path{&at, {}, i});
    } else if constexpr (JsonRecord<T>) {
        readRecord(j, value, at);
    } else {
        static_assert(kUnsupported<T>,
                      "a record member must be a bool, number, enum, string, vector or record");
    }
}

}  // namespace json_detail

// Appends the record's compact JSON text; throws JsonError for a text that is not UTF-8 or a float
// that is not finite.
template <JsonRecord T>
void appendJson(std::string& out, const T& record) {
    json_detail::writeRecord(out, record, json_detail::Path{});
}

template <JsonRecord T>
std::string toJson(const T& record) {
    std::string out;
    appendJson(out, record);
    return out;
}

// Parses one JSON object into a fresh record; throws JsonError when the text is malformed, is not an
// object, or holds a known member of the wrong type.
template <JsonRecord T>
T fromJson(std::string_view text) {
    const nlohmann::json doc = json_detail::parse(text);
    T record{};
    json_detail::readRecord(doc, record, json_detail::Path{});
    return record;
}

}  // namespace engine
