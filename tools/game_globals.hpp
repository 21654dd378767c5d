#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

class JsonWriter;

// The game-state globals by name, as the script runner and the state dump see them. Values are
// texts: integers in decimal, booleans "true" / "false", floats in their shortest form, the
// trip plan as the comma list of its stops 1 to 6 ("2,7,4,5,1,10"; the state dump shows all 20).
class GameGlobals {
public:
    // Every global name, in the order the state dump lists them.
    static std::vector<std::string> names();
    static bool contains(std::string_view name);

    // The current value of `name` in the canonical text form (nothing for unknown names).
    static std::optional<std::string> valueText(std::string_view name);
    // `text` read as a value of `name`, in canonical form; nothing when it is not one.
    static std::optional<std::string> canonical(std::string_view name, std::string_view text);
    // Whether a script may set `name` (the game's own pointers and settings it may not).
    static bool isWritable(std::string_view name);
    // Sets `name` from `text`; returns an error message, or nothing on success.
    static std::optional<std::string> set(std::string_view name, std::string_view text);

    // Writes every global as the members of the open JSON object (the plan as an array of 20).
    static void write(JsonWriter& json);
};

}  // namespace tools
