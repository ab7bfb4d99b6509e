/*
 * Walks a parsed JSON value side by side with the C++ type it is to fill and adds a finding for
 * each mismatch. Value picks its rule from the type at compile time; it calls itself for the
 * elements of a vector and Record for a nested record, which calls Value again for the members
 * present. The path in `at` grows with each step down, so a finding points at the exact field. No
 * result is returned: a caller compares the count of findings before and after, as
 * ContentFiles::LoadRecord does.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "checker/Findings.hpp"
#include "common/EnumText.hpp"
#include "engine/io/JsonRecord.hpp"

// A strict reading of a content file against the record it is read into: where the engine's
// serializer quietly reads a missing member as 0 and skips an unknown one, this reports both
// (a member a record lists in kOptionalFields may be left out), as well as members of the wrong
// type and enumeration numbers outside their enumeration.
class JsonSchema {
  public:
    template <engine::JsonRecord T>
    static void Check(const nlohmann::json& j, std::string_view file, Findings& out) {
        Value<T>(j, file, "", out);
    }

    // "a string", "an array" ...: how a message names the kind of a JSON value.
    static std::string Describe(const nlohmann::json& j);

  private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T, typename A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <typename T>
    static bool Optional(std::string_view member) {
        // A record that declares no kOptionalFields at all compiles too, and then its members are
        // all required.
        if constexpr (requires { T::kOptionalFields; }) {
            return std::find(T::kOptionalFields.begin(), T::kOptionalFields.end(), member) !=
                   T::kOptionalFields.end();
        } else {
            return false;
        }
    }

    static void Expect(bool ok, const nlohmann::json& j, std::string_view what, std::string_view file,
                       const std::string& at, Findings& out) {
        if (!ok) out.Add(file, at, "expected " + std::string(what) + ", found " + Describe(j));
    }

    template <typename T>
    static void Value(const nlohmann::json& j, std::string_view file, const std::string& at, Findings& out) {
        // bool has to come before the integral branch, because it is an integral type in C++ and
        // would otherwise be asked for a whole number.
        if constexpr (std::is_same_v<T, bool>) {
            Expect(j.is_boolean(), j, "true or false", file, at, out);
        } else if constexpr (std::is_enum_v<T>) {
            if (!j.is_number_integer()) {
                Expect(false, j, "an enumeration number", file, at, out);
            } else if constexpr (NamedEnum<T>) {
                // A number above the range of long long turns negative here, so the test below
                // still reports it. With ten values in the enumeration, 9 passes and 10 is
                // reported.
                const auto n = j.get<long long>();
                if (n < 0 || static_cast<std::size_t>(n) >= EnumCount<T>())
                    out.Add(file, at,
                            std::to_string(n) + " is not one of the " + std::string(EnumTexts<T>::name) +
                                " values (0 to " + std::to_string(EnumCount<T>() - 1) + ")");
            }
        } else if constexpr (std::is_integral_v<T>) {
            Expect(j.is_number_integer(), j, "a whole number", file, at, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            Expect(j.is_number(), j, "a number", file, at, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Expect(j.is_string(), j, "a string", file, at, out);
        } else if constexpr (IsVector<T>::value) {
            // Leaving here matters: a string or a number has size 1 in this library, and indexing
            // it would throw.
            if (!j.is_array()) {
                Expect(false, j, "an array", file, at, out);
                return;
            }
            for (std::size_t i = 0; i < j.size(); ++i)
                Value<typename T::value_type>(j[i], file, Findings::Index(at, i), out);
        } else if constexpr (engine::JsonRecord<T>) {
            Record<T>(j, file, at, out);
        }
    }

    template <typename T>
    static void Record(const nlohmann::json& j, std::string_view file, const std::string& at, Findings& out) {
        // Without this return a value of the wrong kind would also be reported once for each
        // required member.
        if (!j.is_object()) {
            Expect(false, j, "an object", file, at, out);
            return;
        }
        std::vector<std::string_view> known;
        std::apply(
            [&](const auto&... field) {
                auto one = [&](const auto& f) {
                    using Member = std::remove_cvref_t<decltype(std::declval<T>().*(f.member))>;
                    known.push_back(f.name);
                    const auto it = j.find(f.name);
                    if (it == j.end()) {
                        if (!Optional<T>(f.name)) out.Add(file, Findings::Member(at, f.name), "missing");
                    } else {
                        Value<Member>(*it, file, Findings::Member(at, f.name), out);
                    }
                };
                (one(field), ...);
            },
            T::jsonFields());
        // The second pass needs `known` complete, so it runs after all the fields have been
        // visited.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                out.Add(file, Findings::Member(at, it.key()), "unknown member");
    }
};
