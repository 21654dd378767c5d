#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The game's seedable random source: 32-bit numbers and uniform inclusive integer ranges.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : m_engine(seed) {}

    void seed(std::uint32_t s) { m_engine.seed(s); }
    // A uniformly distributed 32-bit number.
    std::uint32_t next32() { return static_cast<std::uint32_t>(m_engine()); }
    // A uniform integer in [lo, hi]; lo > hi returns lo.
    int range(int lo, int hi);

private:
    std::mt19937 m_engine;
};

}  // namespace eng
