/*
 * Checks partial redrawing against full redrawing after the driver's frames. One renderer keeps
 * updating the same image with what changed, while a second draws the scene anew into another
 * image on the frames chosen for comparison. The first disagreement is kept as text for the test
 * to read.
 */
#include "tests/support/redraw_check.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace support {
namespace {

// The right and bottom edges are exclusive: x0 = 0 and x1 = 10 cover columns 0 to 9.
bool inside(const std::vector<eng::PixelRect>& rects, int x, int y) {
    for (const eng::PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// The first pixel of `frame` that differs from `expected`, or that differs from `last` outside
// `changes`; empty when there is none.
std::string firstFault(const eng::Image& frame, const eng::Image& expected, const eng::Image& last,
                       const eng::FrameChanges& changes) {
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const bool wrong = frame.at(x, y) != expected.at(x, y);
            // A pixel may have the right colour and still be a fault, if it changed outside the
            // rectangles reported.
            const bool unreported = !changes.whole && frame.at(x, y) != last.at(x, y) && !inside(changes.rects, x, y);
            if (!wrong && !unreported) continue;
            std::ostringstream text;
            text << "pixel " << x << "," << y;
            if (wrong) text << " is " << std::hex << frame.at(x, y) << " instead of " << expected.at(x, y);
            else text << " changed outside the parts reported";
            return text.str();
        }
    return {};
}

}  // namespace

// An interval below 1 becomes 1, which keeps the modulo in check() from dividing by zero. With 3,
// frames 3, 6 and 9 are compared.
RedrawCheck::RedrawCheck(host::HeadlessDriver& driver, int compareEvery)
    : m_driver(driver), m_compareEvery(std::max(1, compareEvery)) {
    const eng::Size size = driver.director().frameSize();
    const int w = static_cast<int>(std::lround(size.width)), h = static_cast<int>(std::lround(size.height));
    m_frame = eng::Image(w, h);
    m_expected = eng::Image(w, h);
    m_driver.setFrameHook([this] { check(); });
}

// The hook captures this object, so it must be removed before the object goes; the driver has to
// outlive the check.
RedrawCheck::~RedrawCheck() { m_driver.setFrameHook(nullptr); }

void RedrawCheck::check() {
    ++m_frames;
    if (!m_mismatch.empty()) return;
    const bool compare = m_frames % m_compareEvery == 0;
    // Copied before the update below draws over m_frame.
    if (compare) m_last = m_frame;
    // Runs on uncompared frames too, since each partial update builds on the picture the previous
    // one left.
    const eng::FrameChanges& changes = m_updated.updateFrame(m_driver.director(), m_frame);
    if (!changes.whole) ++m_partial;
    if (!compare) return;
    m_fresh.renderFrame(m_driver.director(), m_expected);
    // Comparing whole images first spares the pixel scan when nothing differs. A correct partial
    // frame that did change still goes through firstFault, which then returns empty.
    const bool unchangedElsewhere = changes.whole || m_frame.pixels == m_last.pixels;
    if (m_frame.pixels == m_expected.pixels && unchangedElsewhere) return;
    const std::string fault = firstFault(m_frame, m_expected, m_last, changes);
    if (fault.empty()) return;
    std::ostringstream text;
    text << "frame " << m_frames << " of " << m_driver.runningSceneName() << " ("
         << (changes.whole ? "drawn whole" : std::to_string(changes.rects.size()) + " parts redrawn") << "): " << fault;
    m_mismatch = text.str();
}

}  // namespace support
