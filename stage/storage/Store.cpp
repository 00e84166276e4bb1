/*
 * Holds the current values in values_ and, in written_, those last read from or written to the
 * file; the difference is what this copy still has to save. takeInChanges merges the file's newer
 * state into both, and flush does this and the write under one folder lock. Once mayWrite_ is
 * false it stays so, and the file is left alone.
 */
#include "storage/Store.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

template <class T>
T clampTo(double number) {
    // Takes lowest(), since min() of a float is its smallest positive value. As an int, 3000000000
    // becomes 2147483647.
    return static_cast<T>(std::clamp<double>(number, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

std::optional<Store::Values> parse(const std::string& text) {
    // Without exceptions, broken or empty text gives a discarded value, which is no object either.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Store::Values values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) values[key] = value.get<bool>();
        if (value.is_number_integer()) values[key] = clampTo<int>(value.get<double>());
        if (value.is_number_float()) values[key] = clampTo<float>(value.get<double>());
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    return values;
}

const Store::Value* valueOf(const Store::Values& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

bool isSame(const Store::Value* one, const Store::Value* other) {
    // Two null pointers count as the same: a key missing on both sides has not changed.
    return one == other || (one && other && *one == *other);
}

/// What `theirs` becomes with this copy's changes, those from `base` to `ours`, made to it.
Store::Values merged(const Store::Values& base, const Store::Values& ours, Store::Values theirs) {
    const auto takeChange = [&](const std::string& key) {
        const Store::Value* was = valueOf(base, key);
        const Store::Value* now = valueOf(ours, key);
        if (isSame(was, now)) return;  // not changed here
        const Store::Value* other = valueOf(theirs, key);
        const int* mine = now ? std::get_if<int>(now) : nullptr;
        const int* yours = other ? std::get_if<int>(other) : nullptr;
        // From 3, with 5 here and 4 there, 5 stays. If the other copy still has 3, this copy's
        // number wins even when it is lower.
        if (mine && yours && !isSame(was, other)) {
            theirs[key] = std::max(*mine, *yours);
        } else if (now) {
            theirs[key] = *now;
        } else {
            theirs.erase(key);
        }
    };
    for (const auto& [key, value] : ours) takeChange(key);
    for (const auto& [key, value] : base) {
        // Keys erased here are found only in `base`.
        if (!ours.contains(key)) takeChange(key);
    }
    return theirs;
}

}  // namespace

Store::Store(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ignored;
    if (!exists(file_, ignored)) return;
    if (auto values = parse(readFile(file_).value_or(""))) {
        values_ = written_ = std::move(*values);
    } else {
        setFileAside();
    }
}

void Store::setFileAside() {
    std::error_code error;
    std::filesystem::path aside;
    for (int number = 1; aside.empty() || exists(aside, error); ++number) {
        aside = format("%s.unreadable-%d", file_.c_str(), number);
    }
    rename(file_, aside, error);
    // If the rename fails, the unreadable file must not be overwritten.
    mayWrite_ = !error;
    if (error) {
        logError("Can't read %s, nor set it aside; nothing will be saved", file_.c_str());
    } else {
        logError("Can't read %s; it is kept as %s", file_.c_str(), aside.filename().c_str());
    }
}

void Store::takeInChanges() {
    const FolderLock alone(file_.parent_path());
    std::error_code ignored;
    if (!mayWrite_ || !exists(file_, ignored)) return;  // a lost file: what this copy holds is all there is
    auto theirs = parse(readFile(file_).value_or(""));
    if (!theirs) {
        setFileAside();
        return;
    }
    if (*theirs == written_) return;
    values_ = merged(written_, values_, *theirs);
    written_ = std::move(*theirs);
}

bool Store::flush() {
    if (values_ == written_) return true;
    if (!mayWrite_) return false;
    std::error_code ignored;  // the write below fails then, and says why
    create_directories(file_.parent_path(), ignored);
    // Between the reading and the writing, no other copy of the game may write.
    const FolderLock alone(file_.parent_path());
    takeInChanges();
    // The other copy may have written the same values already.
    if (values_ == written_) return true;
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // Assigns the held type itself, so that it reads back as the same type.
        std::visit([&slot = json[key]](const auto& held) { slot = held; }, value);
    }
    // Checked again, as takeInChanges may have failed to set the file aside. Invalid UTF-8 is
    // replaced rather than thrown on.
    if (!mayWrite_ || !writeFileSafely(file_, json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        return false;
    }
    // Only after a write that succeeded, so that a failed one is tried again at the next flush.
    written_ = values_;
    return true;
}

bool Store::save(const std::string& key, Value value) {
    set(key, std::move(value));
    return flush();
}

}  // namespace stage
