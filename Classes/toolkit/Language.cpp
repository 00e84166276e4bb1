/*
 * Works out the interface language as a place in a fixed table and looks up the game's texts.
 * refreshLanguageID() writes the shared LanguageID, and captionFont() reads it, so the refresh has
 * to come first. Each text lookup refreshes it too, although the text itself is taken from the
 * English place.
 */
#include "Language.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "input/Device.h"
#include "storage/Log.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

// Stored choices are places in this table. The three codes with a blank match no device.
constexpr std::array<std::string_view, 55> LanguageCodes{
    "ad", "af", "ar", "be",  "bg", "bn", "bs", "ca", "cs", "da", "de", "el",  "em",  "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", " hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt",  " lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru",  "sk", "sl", "sq", "sr", "sv", "ta", "te", " th", "tr",  "uk", "ur", "vi", "zh"};

}  // namespace

int getCurrentLanguageID() {
    // Only a whole, exact code matches. "de" gives 10, the value of German; "it" gives 25, which
    // has no name in Language but still counts as not English.
    const auto* found = std::ranges::find(LanguageCodes, device().languageCode());
    return found == LanguageCodes.end() ? English : static_cast<int>(found - LanguageCodes.begin());
}

void refreshLanguageID() {
    LanguageID = store().getBool("IsLocalAppLanguage") ? store().getInt("MyMultiLanguageID") : getCurrentLanguageID();
}

std::string KvoMultiLanguageString(const std::string& key) {
    refreshLanguageID();
    const PlistValue& entry = towerPositions[key];
    if (entry.type.empty()) return {};  // no such key
    const auto& translations = entry.items;
    // The size is tested first so that the index is in range. A list of 13 entries or fewer passes
    // as text and ends as an empty string, without a log entry.
    const bool isText = translations.size() <= English || translations[English].type == "string";
    if (entry.type != "array" || !isText) {
        logErrorOnce("string table " + key, format("The string table's entry %s is not a list of texts", key.c_str()));
        return {};
    }
    return translations.size() > English ? translations[English].text : std::string();
}

Font captionFont(const std::string& file, float size, const std::string& systemName) {
    return LanguageID == English ? Font::file(file, size) : Font::system(systemName, size);
}

}  // namespace seaglow
