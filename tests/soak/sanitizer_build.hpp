#pragma once

// Whether this build runs under AddressSanitizer, whose shadow memory and quarantine make the
// process's resident size say nothing about the game's own memory.
#if defined(__SANITIZE_ADDRESS__)
#define WENDO_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WENDO_SOAK_SANITIZED 1
#endif
#endif

namespace soak {

#ifdef WENDO_SOAK_SANITIZED
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

}  // namespace soak
