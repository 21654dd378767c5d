#include "tools/script.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <system_error>

#include "engine/core/float_chars.hpp"

namespace tools {
namespace {

// The carriage return counts as a space so that lines ending in "\r\n" parse like the others; the
// "\n" itself is already gone, as parseScript splits there.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits at runs of spaces: "tap  10 20 " gives three words, a blank line none. The results point
// into the text behind `line`, which must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // With spaces at the end of the line, `i` reaches the end without passing a word; the test
        // keeps an empty one from being added.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word has to be one finite number: "1.5" passes, while "1.5x" stops short of `end` and
// gives nothing.
std::optional<double> number(std::string_view w) {
    double v = 0.0;
    const char* end = w.data() + w.size();
    const auto [ptr, ec] = eng::fromChars(w.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The name becomes a file name in the output folder, so a slash is refused, and so is a leading
// dot, which rules out "..". A dot further on is fine: "boat.2" passes.
bool isPlainName(std::string_view w) {
    if (w.empty() || w.size() > 100 || w.front() == '.') return false;
    for (char c : w) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

struct Shape {
    Command::Kind kind;
    const char* usage;
};

// Commands by their first word; "expect", "until", "set" and "key" read a second word.
const std::map<std::string_view, Shape>& simpleCommands() {
    using K = Command::Kind;
    // Each usage text is what the error message quotes when the number of words is wrong, so it
    // must change together with the checks in parseLine.
    static const std::map<std::string_view, Shape> table = {
        {"wait", {K::Wait, "wait SECONDS"}},
        {"down", {K::Down, "down X Y"}},
        {"move", {K::Move, "move X Y"}},
        {"up", {K::Up, "up X Y"}},
        {"tap", {K::Tap, "tap X Y"}},
        {"drag", {K::Drag, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"background", {K::Background, "background"}},
        {"foreground", {K::Foreground, "foreground"}},
        {"shot", {K::Shot, "shot NAME"}},
        {"state", {K::State, "state"}},
        {"tree", {K::Tree, "tree"}},
        {"open", {K::Open, "open SCENE"}},
    };
    return table;
}

struct LineResult {
    std::optional<Command> command;
    std::string error;
};

// Needs at least one word, since it reads w[0] at once. The result holds either a command, its
// line still unset, or an error text.
LineResult parseLine(const std::vector<std::string_view>& w) {
    using K = Command::Kind;
    Command cmd;
    const auto malformed = [](const char* usage) { return LineResult{std::nullopt, std::string("expected '") + usage + "'"}; };
    // One range check for every duration in a script, both ends included: 0 and 86400 pass, -1
    // does not.
    const auto seconds = [](std::string_view text) -> std::optional<double> {
        const auto v = number(text);
        if (!v || *v < 0.0 || *v > kMostScriptSeconds) return std::nullopt;
        return v;
    };

    const std::string_view head = w[0];
    if (const auto it = simpleCommands().find(head); it != simpleCommands().end()) {
        cmd.kind = it->second.kind;
        const char* usage = it->second.usage;
        switch (cmd.kind) {
        case K::Wait: {
            if (w.size() != 2) return malformed(usage);
            const auto s = seconds(w[1]);
            if (!s) return {std::nullopt, "seconds must be a number from 0 to 86400, not " + excerpt(w[1])};
            cmd.numbers = {*s};
            break;
        }
        case K::Down:
        case K::Move:
        case K::Up:
        case K::Tap:
        case K::Drag: {
            // The count includes the command word: "drag 10 20 30 40 0.5" is six words and stores
            // five numbers, with the time last. ScriptRunner reads them by index and relies on
            // this.
            const std::size_t want = cmd.kind == K::Drag ? 6 : 3;
            if (w.size() != want) return malformed(usage);
            for (std::size_t i = 1; i < want; ++i) {
                // Only the fifth argument of a drag is a time and gets the range check;
                // coordinates may be negative or lie outside the window.
                const bool isTime = cmd.kind == K::Drag && i == 5;
                const auto v = isTime ? seconds(w[i]) : number(w[i]);
                if (!v) return {std::nullopt, std::string(isTime ? "seconds" : "a point") + " must be a number, not " +
                                                  excerpt(w[i])};
                cmd.numbers.push_back(*v);
            }
            break;
        }
        case K::Shot:
            if (w.size() != 2) return malformed(usage);
            if (!isPlainName(w[1]))
                return {std::nullopt, "a shot name is letters, digits, '_', '-' and '.', not " + excerpt(w[1])};
            cmd.name = w[1];
            break;
        case K::Open:
            if (w.size() != 2) return malformed(usage);
            cmd.name = w[1];
            break;
        // The commands that end up here stand alone, so an extra word as in "tree all" is an error
        // rather than ignored.
        default:
            if (w.size() != 1) return malformed(usage);
            break;
        }
        return {cmd, {}};
    }

    if (head == "key") {
        if (w.size() != 2 || w[1] != "back") return malformed("key back");
        cmd.kind = K::KeyBack;
        return {cmd, {}};
    }
    if (head == "expect") {
        if (w.size() >= 2 && w[1] == "scene") {
            if (w.size() != 3) return malformed("expect scene NAME");
            cmd.kind = K::ExpectScene;
            cmd.name = w[2];
            return {cmd, {}};
        }
        if (w.size() >= 2 && (w[1] == "global" || w[1] == "store")) {
            const bool global = w[1] == "global";
            if (w.size() != 4) return malformed(global ? "expect global NAME VALUE" : "expect store KEY VALUE");
            // The value is kept as written; ScriptRunner::check decides whether it suits the
            // global or the store.
            cmd.kind = global ? K::ExpectGlobal : K::ExpectStore;
            cmd.name = w[2];
            cmd.value = w[3];
            return {cmd, {}};
        }
        return malformed("expect scene|global|store ...");
    }
    if (head == "until") {
        if (w.size() != 4 || w[1] != "scene") return malformed("until scene NAME SECONDS");
        const auto s = seconds(w[3]);
        if (!s) return {std::nullopt, "seconds must be a number from 0 to 86400, not " + excerpt(w[3])};
        cmd.kind = K::UntilScene;
        cmd.name = w[2];
        cmd.numbers = {*s};
        return {cmd, {}};
    }
    if (head == "set") {
        if (w.size() != 4 || w[1] != "global") return malformed("set global NAME VALUE");
        cmd.kind = K::SetGlobal;
        cmd.name = w[2];
        cmd.value = w[3];
        return {cmd, {}};
    }
    return {std::nullopt, "unknown command " + excerpt(head)};
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int lineNo = 0;
    std::size_t pos = 0;
    // `<=` lets the text after the last newline count as a line even when it is empty; moving
    // `pos` to size + 1 is what ends the loop.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;

        // The "#" cuts the line wherever it stands, even inside a word: "shot a#b" is read as
        // "shot a".
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) continue;

        LineResult r = parseLine(w);
        if (!r.command) {
            // Commands from the earlier lines are dropped, so a caller never gets half a script
            // along with an error.
            out.commands.clear();
            out.error = ScriptError{lineNo, std::move(r.error)};
            return out;
        }
        r.command->line = lineNo;
        out.commands.push_back(std::move(*r.command));
    }
    return out;
}

ParsedScript readScript(const std::filesystem::path& file) {
    const std::string name = file.string();
    const auto refused = [](std::string message) {
        ParsedScript out;
        out.error = ScriptError{0, std::move(message)};
        return out;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return refused("the script " + name + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused("cannot read the script " + name);
    // One byte more than the cap tells a file that is too large apart.
    std::string text(kMostScriptBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) return refused("cannot read the script " + name);
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMostScriptBytes)
        return refused("the script " + name + " is larger than " + std::to_string(kMostScriptBytes >> 20) + " MB");
    return parseScript(text);
}

}  // namespace tools
