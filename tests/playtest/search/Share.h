#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace seaglow {

/// How many branches of a search there are to each one that is walked; 0 for none. SEAGLOW_SEARCH=all walks them
/// all, and a number chooses another share. The sanitizers make play many times slower, so their builds leave the
/// search to the plain build unless they are asked, and walk only the branches that once went wrong.
inline size_t searchShare() {
    const char* chosen = std::getenv("SEAGLOW_SEARCH");
    if (chosen && std::string_view(chosen) == "all") return 1;
    if (chosen && std::atoi(chosen) > 0) return static_cast<size_t>(std::atoi(chosen));
#ifdef __SANITIZE_ADDRESS__
    return 0;
#else
    return 7;
#endif
}

/// The same for the sweep, which has many more branches: one in 40 unless SEAGLOW_SEARCH chooses.
inline size_t sweepShare() {
    const char* chosen = std::getenv("SEAGLOW_SEARCH");
    if (chosen) return searchShare();
#ifdef __SANITIZE_ADDRESS__
    return 0;
#else
    return 40;
#endif
}

/// SEAGLOW_BRANCH walks only the branches whose description holds it; without it, the share decides.
inline std::optional<bool> isChosenByName(const std::string& description) {
    if (const char* chosen = std::getenv("SEAGLOW_BRANCH")) return description.find(chosen) != std::string::npos;
    return std::nullopt;
}

}  // namespace seaglow
