// Bare level templates of the shop, storage, trade and workshop levels, registered as prefabs
// for the names no other part of the game registered: a root with its LevelPrefab marker (a
// game built without the shop or workshop layers still loads its levels).
#pragma once

namespace tw {

void RegisterLevelTemplates();

}  // namespace tw
