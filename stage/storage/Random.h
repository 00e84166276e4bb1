#pragma once

#include <cstdint>
#include <iterator>

namespace stage {

/// Makes the numbers that follow repeatable. Without it each run has its own.
void seedRandom(std::uint32_t seed);

/// Any 32-bit value.
std::uint32_t randomNumber();

/// 0 to count − 1.
inline int randomBelow(int count) { return static_cast<int>(randomNumber() % static_cast<unsigned>(count)); }

/// One element of a list that is not empty.
template <class List>
auto randomOf(const List& list) {
    return *std::next(std::begin(list), randomBelow(static_cast<int>(std::size(list))));
}

}  // namespace stage
