/*
 * Keeps typed preferences in memory and exchanges them with one JSON file in the data folder. The
 * constructor loads that file once; reads and changes then touch only the map, and save() writes
 * the whole map back. A real change sets dirty_ and clears retryBlocked_, a failed write sets
 * retryBlocked_, and protectFile_, set only while loading, stops writing for the rest of the
 * store's life.
 */
#include "engine/io/PrefsStore.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/io/DataFolder.hpp"

namespace engine {

// Stops at the first bad entry, so values may already hold the keys before it and the caller must
// discard them: {"a":1,"b":[2]} stores a, then refuses b.
std::string PrefsStore::parse(const std::string& text, Values& values) {
    // The last argument turns a syntax error into a discarded value instead of an exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object()) return "not a JSON object";
    for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            constexpr auto lo = std::numeric_limits<int>::min();
            constexpr auto hi = std::numeric_limits<int>::max();
            // Large unsigned numbers must be compared as unsigned: 18446744073709551615 read as
            // int64 would become -1 and pass. 3000000000 fails here because it exceeds 2147483647.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::uint64_t{hi}
                                  : value.get<std::int64_t>() >= lo && value.get<std::int64_t>() <= hi;
            if (!fits) return "key '" + key + "' holds an integer out of range";
            values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // Checked before the cast, since converting a double beyond float's range is
            // undefined; 1e39 is refused.
            if (std::abs(d) > std::numeric_limits<float>::max())
                return "key '" + key + "' holds a number out of range";
            values.emplace(key, static_cast<float>(d));
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else {
            return "key '" + key + "' holds a " + value.type_name() + ", not an int, a float or a text";
        }
    }
    return {};
}

PrefsStore::PrefsStore(DataFolder& folder) : folder_(folder) {
    load();
}

void PrefsStore::load() {
    DataFolder::ReadResult entry = folder_.readEntry(kFileName);
    // With no file the store starts empty and clean, so nothing is written until a value is set.
    if (entry.status == DataFolder::ReadResult::Status::Missing) return;
    std::string problem = entry.problem;
    if (entry.status == DataFolder::ReadResult::Status::Read) {
        problem = parse(entry.text, values_);
        if (problem.empty()) return;
        // Drops the entries parsed before the bad one, so a damaged file never loads in part.
        values_.clear();
    }
    // A folder, a link or an unreadable or damaged file: kept aside, never read through or replaced.
    std::string whyNot;
    if (const auto aside = folder_.moveAside(kFileName, &whyNot)) {
        Log::warning(formatText("{0} is damaged ({1}); moved aside to {2}, preferences start empty",
                                {kFileName, problem, *aside}));
    } else {
        protectFile_ = true;
        Log::warning(
            formatText("{0} is damaged ({1}) and could not be moved aside ({2}); preferences start empty "
                       "and will not be saved",
                       {kFileName, problem, whyNot}));
    }
}

template <typename T>
const T* PrefsStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    // get_if gives null when the key holds another type, so getInt on a stored 2.5 returns the
    // default rather than 2.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool PrefsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PrefsStore::getInt(std::string_view key, int def) const {
    const int* v = find<int>(key);
    return v ? *v : def;
}

float PrefsStore::getFloat(std::string_view key, float def) const {
    const float* v = find<float>(key);
    return v ? *v : def;
}

std::string PrefsStore::getString(std::string_view key, std::string def) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : def;
}

// Every setter ends here, so the two flags change only when the stored value does.
void PrefsStore::put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        // The map looks up by string_view, so an owned key is built only on insertion.
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        // Variants of different types compare unequal, so replacing int 1 with float 1.0 counts as
        // a change and the new type is saved.
        it->second = std::move(value);
    } else {
        return;  // unchanged: nothing to write
    }
    dirty_ = true;
    retryBlocked_ = false;
}

void PrefsStore::setInt(std::string_view key, int value) {
    put(key, value);
}
void PrefsStore::setFloat(std::string_view key, float value) {
    // JSON has no infinity or NaN; storing one would damage the file.
    if (!std::isfinite(value)) {
        Log::warning(formatText("Preference '{0}' not set: a float must be finite", {key}));
        return;
    }
    put(key, value);
}
void PrefsStore::setString(std::string_view key, std::string value) {
    put(key, std::move(value));
}

void PrefsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key leaves the store clean and causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    retryBlocked_ = false;
}

void PrefsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    retryBlocked_ = false;
}

bool PrefsStore::save(bool retryFailed) {
    // Tested first, so a store whose file is protected still reports success while it has no
    // changes.
    if (!dirty_) return true;
    if ((retryBlocked_ && !retryFailed) || protectFile_) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : values_) {
        const std::string& key =
            entry.first;  // a plain name: lambdas may not capture a structured binding everywhere
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                    // A whole float is written with a fraction, 3 as 3.0, so parse() reads it back
                    // as a float and getFloat still finds it.
                    doc[key] = static_cast<double>(v);
                } else {
                    doc[key] = v;
                }
            },
            entry.second);
    }
    // A text that is not valid UTF-8 is stored with U+FFFD in place of its bad bytes rather than lost.
    const std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!folder_.write(kFileName, text)) {
        // dirty_ stays set, so the next change or a forced retry writes the full map again.
        retryBlocked_ = true;
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
