#pragma once

#include <string>
#include <vector>

namespace stage {

/// A dictionary, an array or a plain value of a property list.
struct PlistValue {
    std::string key;                // under which its dictionary holds it
    std::string text;               // of a plain value
    std::vector<PlistValue> items;  // of an array or a dictionary
    std::string type;               // "dict", "array", "string", "integer" and so on; empty for none

    /// A dictionary's entry; an empty value if there is none.
    const PlistValue& operator[](const std::string& name) const;
};

/// The dictionary in an asset. One that can't be read is reported and gives an empty value.
PlistValue readPlist(const std::string& file);

}  // namespace stage
