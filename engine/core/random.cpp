#include "engine/core/random.hpp"

namespace eng {

int Random::range(int lo, int hi) {
    if (lo >= hi) return lo;
    // Our own rejection sampling rather than std::uniform_int_distribution, whose output differs
    // between standard libraries: a seed must replay the same trip on every platform.
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo)) + 1;
    const std::uint64_t limit = (std::uint64_t(1) << 32) - (std::uint64_t(1) << 32) % span;
    std::uint64_t draw = next32();
    while (draw >= limit) draw = next32();
    return static_cast<int>(std::int64_t(lo) + std::int64_t(draw % span));
}

}  // namespace eng
