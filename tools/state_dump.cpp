#include "tools/state_dump.hpp"

#include <variant>

#include "engine/scene/label.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/progress_bar.hpp"
#include "engine/scene/sprite.hpp"
#include "host/headless/headless_driver.hpp"
#include "tools/game_globals.hpp"
#include "tools/json_writer.hpp"

namespace tools {
namespace {

// Writes the value alone, so the caller has to write the key first, as writeNode does with "box".
void writeRect(JsonWriter& json, const eng::Rect& r) {
    json.beginObject();
    json.key("x").number(r.origin.x).key("y").number(r.origin.y);
    json.key("w").number(r.size.width).key("h").number(r.size.height);
    json.endObject();
}

// Calls itself for each child, so the text nests as deep as the tree. Like writeRect it writes a
// bare object, which lets it serve both as the whole text and as an array element.
void writeNode(JsonWriter& json, const eng::Node& node) {
    json.beginObject();
    json.key("type").string(node.typeName());
    json.key("name").string(node.name());
    json.key("tag").integer(node.tag());
    // A node of none of these three kinds gets neither file nor text, so a reader has to cope with
    // both keys being absent.
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        json.key("file").string(sprite->file());
    } else if (const auto* bar = dynamic_cast<const eng::ProgressBar*>(&node)) {
        json.key("file").string(bar->file());
    } else if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        json.key("text").string(label->string());
    }
    json.key("x").number(node.position().x).key("y").number(node.position().y);
    json.key("w").number(node.contentSize().width).key("h").number(node.contentSize().height);
    json.key("sx").number(node.scaleX()).key("sy").number(node.scaleY());
    json.key("rot").number(node.rotation());
    json.key("opacity").integer(node.opacity());
    json.key("visible").boolean(node.isVisible());
    json.key("z").integer(node.localZOrder());
    json.key("gz").number(node.globalZOrder());
    if (const auto* bar = dynamic_cast<const eng::ProgressBar*>(&node)) json.key("percent").number(bar->percentage());
    json.key("box");
    writeRect(json, node.boundingBox());
    json.key("children").beginArray();
    for (const auto& child : node.children()) writeNode(json, *child);
    json.endArray();
    json.endObject();
}

}  // namespace

std::string stateJson(host::HeadlessDriver& driver) {
    JsonWriter json;
    json.beginObject();
    json.key("t").number(driver.director().time());
    json.key("scene").string(driver.runningSceneName());

    json.key("globals").beginObject();
    GameGlobals::write(json);
    json.endObject();

    json.key("store").beginObject();
    for (const auto& [key, value] : driver.store().entries()) {
        json.key(key);
        if (const bool* b = std::get_if<bool>(&value)) json.boolean(*b);
        else json.integer(std::get<int>(value));
    }
    json.endObject();

    eng::RecordingAudio& audio = driver.audio();
    json.key("music").beginObject();
    json.key("file").string(audio.musicFile());
    json.key("playing").boolean(audio.isBackgroundMusicPlaying());
    json.key("volume").number(audio.backgroundMusicVolume());
    json.endObject();
    json.key("effectsVolume").number(audio.effectsVolume());

    json.key("audio").beginArray();
    for (const auto& e : audio.takeNewEvents()) {
        json.beginObject();
        json.key("t").number(e.t).key("call").string(e.call).key("file").string(e.file);
        json.key("loop").boolean(e.loop).key("volume").number(e.volume).key("gain").number(e.gain);
        json.endObject();
    }
    json.endArray();

    json.key("host").beginArray();
    for (const auto& call : driver.host().takeNewCalls()) {
        json.beginObject();
        json.key("class").string(call.classPath).key("method").string(call.method);
        json.key("signature").string(call.signature).key("found").boolean(call.found);
        json.endObject();
    }
    json.endArray();

    json.key("missing").beginArray();
    for (const auto& name : driver.diagnostics().missing()) json.string(name);
    json.endArray();

    json.endObject();
    return json.text();
}

// Takes nothing from the audio or host lists, so calling it between two state dumps leaves the
// second one complete.
std::string treeJson(const eng::Node& root) {
    JsonWriter json;
    writeNode(json, root);
    return json.text();
}

}  // namespace tools
