#pragma once

#include <string_view>
#include <vector>

namespace eng {

// Decodes UTF-8 into code points; every malformed, overlong or surrogate sequence becomes one
// U+FFFD so that broken text still shows where it broke.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace eng
