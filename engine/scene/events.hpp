#pragma once

#include <functional>

#include "engine/core/geometry.hpp"

namespace eng {

// The back key (Android back, Esc, Backspace on desktops).
inline constexpr int kKeyBack = 6;

// One finger. Locations are world (design) points, origin lower-left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;
};

// A single-touch listener: a touch reaches `moved` and `ended` only when `began` claimed it
// by returning true. Missing call-backs are skipped. (The empty initialisers let callers name
// only the call-backs they need: {.began = ..., .ended = ...}.)
struct TouchListener {
    std::function<bool(const Touch&)> began{};
    std::function<void(const Touch&)> moved{};
    std::function<void(const Touch&)> ended{};
    std::function<void(const Touch&)> cancelled{};
};

// Key releases only (the game reacts to the back key on release).
struct KeyListener {
    std::function<void(int keyCode)> released{};
};

}  // namespace eng
