#pragma once

#include <string>

#include "StageNames.h"
#include "storage/Plist.h"

namespace seaglow {

/// Places in the table of language codes, of the languages that the player can pick.
enum Language {
    Arabic = 2,
    German = 10,
    English = 13,
    Spanish = 15,
    French = 19,
    Hindi = 21,
    Japanese = 26,
    Korean = 29,
    Dutch = 34,
    Russian = 41,
    Chinese = 54,
};

/// The interface language. It chooses the fonts; the texts are always English.
inline int LanguageID = German;
/// The string table: for each key, its translations in the order of the language codes.
inline PlistValue towerPositions;

/// The device's language; English if the table lacks it.
int getCurrentLanguageID();
/// Sets LanguageID to the player's stored choice, or else to the device's language.
void refreshLanguageID();
/// The English text for a key; empty if there is none.
std::string KvoMultiLanguageString(const std::string& key);

/// The game's own font for English, and a system font for any other language.
Font captionFont(const std::string& file, float size, const std::string& systemName);
inline Font captionFont(const std::string& file, float size) { return captionFont(file, size, file); }

}  // namespace seaglow
