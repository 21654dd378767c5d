#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace eng {

// How many seconds the sound of a RIFF WAVE file lasts, read from its header: the data chunk's
// size over the format's bytes a second. Nothing for bytes that are not such a file.
std::optional<double> wavSeconds(const std::uint8_t* bytes, std::size_t size);

}  // namespace eng
