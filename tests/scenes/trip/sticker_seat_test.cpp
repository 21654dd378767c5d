#include "scenes/trip/sticker_seat.hpp"

#include <gtest/gtest.h>

namespace {

// A hull face 400 x 150 with its lower-left corner at the origin.
bool onFace(eng::Vec2 p) { return p.x >= 0 && p.x <= 400 && p.y >= 0 && p.y <= 150; }

constexpr eng::Size kSticker{100, 100};

TEST(StickerSeat, AStickerThatFitsStaysWhereItWasLetGo) {
    EXPECT_EQ(trip::stickerSeat({200, 75}, kSticker, onFace, {}), (eng::Vec2{200, 75}));
}

TEST(StickerSeat, AStickerHangingOffTheOutlineSlidesOntoTheFaceAndOffAnother) {
    // Let go near the top edge: it comes down the least way that puts its middle on the face.
    const eng::Vec2 fromEdge = trip::stickerSeat({200, 140}, kSticker, onFace, {});
    EXPECT_LE(fromEdge.y, 150 - 25 + 1e-3);
    EXPECT_GT(fromEdge.y, 150 - 25 - 7);
    EXPECT_NEAR(fromEdge.x, 200, 8);
    // Let go on top of a sticker already there: it moves aside, still on the face.
    const eng::Rect placed{150, 25, 100, 100};
    const eng::Vec2 aside = trip::stickerSeat({210, 75}, kSticker, onFace, {placed});
    EXPECT_GE(aside.x - 200, 76 - 1e-3);
    EXPECT_LE(aside.x - 210, trip::kStickerSeatReach);
    EXPECT_TRUE(onFace({aside.x + 37.5f, aside.y}));
}

TEST(StickerSeat, WithNoRoomItKeepsToTheFaceOrWhereItWasLetGo) {
    // Stickers all round: the nearest place on the face, overlap and all.
    const std::vector<eng::Rect> crowd{{0, 0, 400, 150}};
    EXPECT_EQ(trip::stickerSeat({200, 75}, kSticker, onFace, crowd), (eng::Vec2{200, 75}));
    // A face too small for the sticker anywhere in reach: it stays put.
    const auto tiny = [](eng::Vec2 p) { return p.x >= 190 && p.x <= 210 && p.y >= 70 && p.y <= 80; };
    EXPECT_EQ(trip::stickerSeat({200, 75}, kSticker, tiny, {}), (eng::Vec2{200, 75}));
}

}  // namespace
