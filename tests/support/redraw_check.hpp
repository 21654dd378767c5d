#pragma once

#include <string>

#include "engine/core/image.hpp"
#include "engine/render/renderer.hpp"
#include "host/headless/headless_driver.hpp"

namespace support {

// While it lives, brings a frame up to date after every frame the driver runs by redrawing
// what changed, and every `compareEvery` frames draws it anew in full with a renderer of its
// own. Notes the first frame where the two pictures differ in any pixel, or where a pixel that
// differs from the frame before lies outside the parts reported as changed. (A wrong pixel
// stays wrong until its part is redrawn, so comparing now and then still finds most faults:
// for the sanitizer builds, which draw many times slower.)
class RedrawCheck {
public:
    explicit RedrawCheck(host::HeadlessDriver& driver, int compareEvery = 1);
    ~RedrawCheck();
    RedrawCheck(const RedrawCheck&) = delete;
    RedrawCheck& operator=(const RedrawCheck&) = delete;

    // Empty while every frame matched; otherwise the first mismatch: frame, scene and pixel.
    const std::string& firstMismatch() const { return m_mismatch; }
    int frames() const { return m_frames; }
    // Frames drawn by redrawing only their changed parts (or nothing).
    int partialFrames() const { return m_partial; }

private:
    void check();

    host::HeadlessDriver& m_driver;
    eng::Renderer m_updated, m_fresh;
    eng::Image m_frame, m_expected, m_last;
    int m_compareEvery;
    std::string m_mismatch;
    int m_frames = 0;
    int m_partial = 0;
};

}  // namespace support
