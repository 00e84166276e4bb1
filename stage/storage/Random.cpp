/*
 * Draws all numbers from one generator, which the system's random device seeds at its first use.
 */
#include "storage/Random.h"

#include <random>

namespace stage {
namespace {

std::mt19937& source() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void seedRandom(std::uint32_t seed) { source().seed(seed); }

std::uint32_t randomNumber() { return static_cast<std::uint32_t>(source()()); }

}  // namespace stage
