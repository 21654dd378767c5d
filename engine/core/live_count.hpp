#pragma once

#include <atomic>

namespace eng {

// How many objects of one kind exist right now, for leak checks. A class that wants counting
// holds a LiveCount<Itself> member: every construction (copies and moves included) adds one,
// every destruction takes one away.
template <class Counted>
class LiveCount {
public:
    LiveCount() noexcept { s_live.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { s_live.fetch_sub(1, std::memory_order_relaxed); }

    static long now() { return s_live.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<long> s_live{0};
};

}  // namespace eng
