#pragma once

namespace host {

// Turns the real time between displayed frames into whole game steps of a fixed length, so the
// game runs at the same speed whatever the display's refresh rate. Time left over carries to
// the next frame; after a stall at most `maxSteps` run and the rest is dropped, so the game
// slows down instead of racing to catch up.
class FixedStepClock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0, int maxSteps = 4) : m_step(step), m_maxSteps(maxSteps) {}

    // Adds `elapsed` seconds of real time and returns how many steps to run now.
    int advance(double elapsed);
    // Forgets the time carried over (after the game was in the background).
    void reset() { m_carry = 0.0; }

    double step() const { return m_step; }
    double carried() const { return m_carry; }

private:
    double m_step;
    int m_maxSteps;
    double m_carry = 0.0;
};

}  // namespace host
