/*
 * Gives text access to the game's global variables through one table of name, type and address. A
 * lookup goes by name, and the entry's type then chooses the parser, the printer and the cast that
 * reaches the variable. Checking and setting share the parsers, so a text that canonical accepts
 * for a settable global is also accepted by set. The state dump walks the same table but writes
 * typed JSON. No value is cached: reads go to the live variables.
 */
#include "tools/game_globals.hpp"

#include <charconv>
#include <cmath>
#include <iterator>

#include "app/game_state.hpp"
#include "engine/core/float_chars.hpp"
#include "tools/json_writer.hpp"

namespace tools {
namespace {

// Taken from the array itself, so a parsed plan has exactly as many entries as the copy in set
// writes.
constexpr int kPlanSize = int(std::size(WhichLevelScreenOpen));
// A trip's encounters sit in stops 1 to 6; stop 0 and the stops after 6 stay empty.
constexpr int kFirstStop = 1;
constexpr int kLastStop = 6;
constexpr int kLastEncounterCode = 10;

// The type must match the variable behind the address, because the address is untyped and is cast
// by type alone. Text and Pointer entries carry a null address and are read through their
// variables directly, so no code may follow it.
struct Global {
    enum class Type { Int, Bool, Float, Plan, Text, Pointer };
    const char* name;
    Type type;
    void* address;
};

using T = Global::Type;

// The hit tester's pointer and the activity class are shown (the pointer as set or not) but
// cannot be set from a script.
const std::vector<Global>& table() {
    // Built once on first use and kept, so the entry pointers that find hands out stay valid.
    static const std::vector<Global> globals = {
        {"WhichBoatSelected", T::Int, &WhichBoatSelected},
        {"WhichPackate", T::Int, &WhichPackate},
        {"WhichFood", T::Int, &WhichFood},
        {"HowMuchLvlComplted", T::Int, &HowMuchLvlComplted},
        {"HowmanyLvlComplted", T::Int, &HowmanyLvlComplted},
        {"HowmuchLvlOpen", T::Int, &HowmuchLvlOpen},
        {"HowMuchtimeTravale", T::Int, &HowMuchtimeTravale},
        {"HowMuchStikerUnlock", T::Int, &HowMuchStikerUnlock},
        {"WhichLevelScreenOpen", T::Plan, &WhichLevelScreenOpen},
        {"isCompleted", T::Bool, &isCompleted},
        {"isCleningCompleted", T::Bool, &isCleningCompleted},
        {"isFishingCompleted", T::Bool, &isFishingCompleted},
        {"isFoodCollectionViewOpen", T::Bool, &isFoodCollectionViewOpen},
        {"isBroken_Boat_ViewOpen", T::Bool, &isBroken_Boat_ViewOpen},
        {"MusicONOFF", T::Int, &MusicONOFF},
        {"SoudONOFF", T::Int, &SoudONOFF},
        {"Scale_XY", T::Float, &Scale_XY},
        {"pixColor", T::Pointer, nullptr},
        {"AppActivityClassName", T::Text, nullptr},
    };
    return globals;
}

const Global* find(std::string_view name) {
    for (const Global& g : table())
        if (name == g.name) return &g;
    return nullptr;
}

// Accepts a text only when the number uses all of it: "12" gives 12, while "", "12x" and an int
// out of range give nothing. The `if constexpr` keeps just the branch that fits N.
template <class N>
std::optional<N> parseNumber(std::string_view text) {
    N v{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = [&] {
        if constexpr (std::is_floating_point_v<N>) return eng::fromChars(text.data(), end, v);
        else return std::from_chars(text.data(), end, v);
    }();
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<float> parseFloat(std::string_view text) {
    const auto v = parseNumber<float>(text);
    // Infinity and NaN can come out of a float parse, so they are refused here and a script cannot
    // put one into a global.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// A comma list of the codes of stops 1 to 6 (stops left out are empty) as the whole array.
std::optional<std::vector<int>> parsePlan(std::string_view text) {
    // Starts all zero, so stops the list leaves out are empty: "2,7" sets stop 1 to 2 and stop 2
    // to 7, and the rest stay 0.
    std::vector<int> plan(kPlanSize, 0);
    int stop = kFirstStop;
    std::size_t pos = 0;
    while (true) {
        const std::size_t comma = text.find(',', pos);
        // For the last code npos takes the rest of the text. An empty piece, as in "", "2,,7" or
        // after a trailing comma, fails to parse and refuses the whole list.
        const auto code = parseNumber<int>(text.substr(pos, comma == std::string_view::npos ? comma : comma - pos));
        // The stop is checked before the write below, so a seventh code is refused instead of
        // landing in stop 7.
        if (!code || *code < 0 || *code > kLastEncounterCode || stop > kLastStop) return std::nullopt;
        plan[std::size_t(stop++)] = *code;
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return plan;
}

std::string floatText(float v) {
    char buf[32];
    const auto [end, ec] = eng::toChars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

// Prints stops 1 to 6 only; values in the other entries do not show in this text.
std::string planText(const int* plan) {
    std::string out;
    for (int stop = kFirstStop; stop <= kLastStop; ++stop) {
        if (stop > kFirstStop) out += ',';
        out += std::to_string(plan[stop]);
    }
    return out;
}

std::string currentText(const Global& g) {
    switch (g.type) {
    case T::Int: return std::to_string(*static_cast<const int*>(g.address));
    case T::Bool: return *static_cast<const bool*>(g.address) ? "true" : "false";
    case T::Float: return floatText(*static_cast<const float*>(g.address));
    case T::Plan: return planText(static_cast<const int*>(g.address));
    case T::Text: return AppActivityClassName;
    case T::Pointer: return pixColor ? "set" : "null";
    }
    return {};
}

}  // namespace

std::vector<std::string> GameGlobals::names() {
    std::vector<std::string> out;
    for (const Global& g : table()) out.emplace_back(g.name);
    return out;
}

bool GameGlobals::contains(std::string_view name) {
    return find(name) != nullptr;
}

std::optional<std::string> GameGlobals::valueText(std::string_view name) {
    const Global* g = find(name);
    if (!g) return std::nullopt;
    return currentText(*g);
}

// Parsing and printing again folds the spellings of one value together: "1" becomes "true", "007"
// becomes "7" for an integer, and the plan "2,7" becomes "2,7,0,0,0,0". The result can be compared
// with valueText as plain text.
std::optional<std::string> GameGlobals::canonical(std::string_view name, std::string_view text) {
    const Global* g = find(name);
    if (!g) return std::nullopt;
    switch (g->type) {
    case T::Int:
        if (const auto v = parseNumber<int>(text)) return std::to_string(*v);
        return std::nullopt;
    case T::Bool:
        if (const auto v = parseBool(text)) return *v ? "true" : "false";
        return std::nullopt;
    case T::Float:
        if (const auto v = parseFloat(text)) return floatText(*v);
        return std::nullopt;
    case T::Plan:
        if (const auto v = parsePlan(text)) return planText(v->data());
        return std::nullopt;
    case T::Text:
        return std::string(text);
    case T::Pointer:
        if (text == "set" || text == "null") return std::string(text);
        return std::nullopt;
    }
    return std::nullopt;
}

bool GameGlobals::isWritable(std::string_view name) {
    const Global* g = find(name);
    return g && g->type != T::Text && g->type != T::Pointer;
}

// The text is parsed in full before the variable is touched, so a refused text leaves the old
// value in place.
std::optional<std::string> GameGlobals::set(std::string_view name, std::string_view text) {
    const Global* g = find(name);
    if (!g) return "unknown global '" + std::string(name) + "'";
    const auto bad = [&](const char* what) { return "'" + std::string(text) + "' is not " + what + " for " + g->name; };
    switch (g->type) {
    case T::Int:
        if (const auto v = parseNumber<int>(text)) {
            *static_cast<int*>(g->address) = *v;
            return std::nullopt;
        }
        return bad("a whole number");
    case T::Bool:
        if (const auto v = parseBool(text)) {
            *static_cast<bool*>(g->address) = *v;
            return std::nullopt;
        }
        return bad("true or false");
    case T::Float:
        if (const auto v = parseFloat(text)) {
            *static_cast<float*>(g->address) = *v;
            return std::nullopt;
        }
        return bad("a number");
    case T::Plan:
        if (const auto v = parsePlan(text)) {
            // Copies the whole array, so stop 0, the stops after 6 and those the list left out are
            // reset to 0 as well.
            std::copy(v->begin(), v->end(), static_cast<int*>(g->address));
            return std::nullopt;
        }
        return bad("a comma list of the encounter codes (0 to 10) of stops 1 to 6");
    case T::Text:
    case T::Pointer:
        return std::string(g->name) + " cannot be set";
    }
    return std::nullopt;
}

void GameGlobals::write(JsonWriter& json) {
    for (const Global& g : table()) {
        json.key(g.name);
        switch (g.type) {
        case T::Int: json.integer(*static_cast<const int*>(g.address)); break;
        case T::Bool: json.boolean(*static_cast<const bool*>(g.address)); break;
        case T::Float: json.number(*static_cast<const float*>(g.address)); break;
        case T::Plan: {
            json.beginArray();
            // Goes over the entire array, unlike planText, so a value outside stops 1 to 6 is
            // visible here.
            for (int stop : WhichLevelScreenOpen) json.integer(stop);
            json.endArray();
            break;
        }
        case T::Text: json.string(AppActivityClassName); break;
        case T::Pointer:
            if (pixColor) json.string("set");
            else json.null();
            break;
        }
    }
}

}  // namespace tools
