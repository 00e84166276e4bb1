/*
 * Turns an XML property list into a tree of PlistValue: readPlist finds and parses the asset, and
 * convert walks down from its top dictionary, calling itself for each child element.
 */
#include "storage/Plist.h"

#include <algorithm>
#include <pugixml.hpp>
#include <string_view>

#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

PlistValue convert(const pugi::xml_node& element, std::string key, int depth) {
    constexpr int DeepestNesting = 16;
    PlistValue value{std::move(key), element.text().get(), {}, element.name()};
    // At depth 16 a value keeps its type and text but gets no items, which bounds the recursion.
    if (depth == DeepestNesting) return value;
    std::string nextKey;
    for (const pugi::xml_node& child : element.children()) {
        // A key makes no item of its own; it names the values that follow it. In an array no key
        // comes, so the names stay empty.
        if (std::string_view(child.name()) == "key") {
            nextKey = child.text().get();
        } else if (child.type() == pugi::node_element) {
            value.items.push_back(convert(child, nextKey, depth + 1));
        }
    }
    return value;
}

}  // namespace

const PlistValue& PlistValue::operator[](const std::string& name) const {
    // Static, so that the reference outlives the call and lookups can be chained through missing
    // entries.
    static const PlistValue none;
    const auto found = std::ranges::find(items, name, &PlistValue::key);
    return found == items.end() ? none : *found;
}

PlistValue readPlist(const std::string& file) {
    const auto path = files().findAsset(file);
    if (!path) return {};
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path->c_str());
    const pugi::xml_node dictionary = document.child("plist").child("dict");
    if (parsed && dictionary) return convert(dictionary, "", 0);
    reportMissing(file, parsed ? "it holds no dictionary" : parsed.description());
    return {};
}

}  // namespace stage
