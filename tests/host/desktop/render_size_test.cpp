/*
 * Checks that host::renderSizeFor keeps the output size up to a total pixel count, shrinks larger
 * outputs in proportion and never returns an empty size for an empty output.
 */
#include "host/desktop/render_size.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RenderSize, DrawsAtTheOutputSizeUpToAPixelBudget) {
    struct Case {
        host::PixelSize output;
        host::PixelSize expected;
    };
    const Case cases[] = {
        {{1024, 768}, {1024, 768}},
        {{1920, 1080}, {1920, 1080}},
        {{2048, 1536}, {2048, 1536}},
        {{4096, 3072}, {2048, 1536}},  // a 4x budget overshoot halves each side
        {{0, 0}, {1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(host::renderSizeFor(c.output), c.expected) << c.output.width;

    // These sides do not scale to round numbers, so the pixel count and the aspect ratio are
    // checked in place of an exact size.
    const host::PixelSize wide = host::renderSizeFor({3840, 2160});
    EXPECT_LE(long(wide.width) * wide.height, 2048L * 1536L);
    EXPECT_NEAR(double(wide.width) / wide.height, 3840.0 / 2160.0, 0.01);
}

}  // namespace
