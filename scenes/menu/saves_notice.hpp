#pragma once

namespace eng {
class AssetCatalog;
class Node;
}  // namespace eng

// The grown-ups' notice on the main menu while the stickers won are not being kept (the game
// cannot save where it keeps them): a small crossed-out sticker and one short line, low on the
// sea, clear of every button. Returns the notice's node, added to `menu` above the layout.
eng::Node* addSavesNotice(eng::AssetCatalog& assets, eng::Node& menu);
