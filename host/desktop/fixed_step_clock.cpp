#include "host/desktop/fixed_step_clock.hpp"

#include <algorithm>
#include <cmath>

namespace host {

int FixedStepClock::advance(double elapsed) {
    if (!(elapsed > 0.0)) return 0;
    // A display synced to the game's rate reports frame times that wobble around a whole
    // number of steps; taking them as exact keeps one step per frame instead of 0, 2, 0, 2.
    const double steps = elapsed / m_step;
    const double whole = std::round(steps);
    if (whole >= 1.0 && std::abs(steps - whole) * m_step < 0.0005) elapsed = whole * m_step;

    m_carry += elapsed;
    int n = int(std::floor(m_carry / m_step + 1e-9));
    if (n > m_maxSteps) {
        n = m_maxSteps;
        m_carry = std::fmod(m_carry, m_step);
    } else {
        m_carry = std::max(0.0, m_carry - n * m_step);
    }
    return n;
}

}  // namespace host
