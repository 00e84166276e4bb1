#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace stage {

/// Values by key that outlast the run. A key that is missing, or holds another type, reads as false, 0 or empty.
///
/// Two copies of the game may share the file. Each flush first takes in what the other has written since, and keeps
/// this copy's own changes over it; of a number that both have changed, the higher stays, so that counts and progress
/// only move forward.
class Store {
public:
    using Value = std::variant<bool, int, float, std::string>;
    using Values = std::map<std::string, Value>;

    /// A file that can't be read is set aside under another name, and the store starts empty.
    explicit Store(std::filesystem::path file);

    bool getBool(const std::string& key) const { return get<bool>(key); }
    int getInt(const std::string& key) const { return get<int>(key); }
    float getFloat(const std::string& key) const { return get<float>(key); }
    std::string getString(const std::string& key) const { return get<std::string>(key); }
    const Values& values() const { return values_; }

    void set(const std::string& key, Value value) { values_[key] = std::move(value); }
    void erase(const std::string& key) { values_.erase(key); }
    /// Writes the file if anything has changed. Returns whether the file now holds the values.
    bool flush();
    /// Takes in what another copy of the game has written to the file since this one last read or wrote it. This
    /// copy's changes that are not written yet stay.
    void takeInChanges();
    /// set(), then flush().
    bool save(const std::string& key, Value value);

private:
    template <class T>
    T get(const std::string& key) const {
        const auto found = values_.find(key);
        const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : T{};
    }
    void setFileAside();

    std::filesystem::path file_;
    Values values_;
    Values written_;
    bool mayWrite_ = true;
};

Store& store();

}  // namespace stage
