// Level templates of the shop, storage, trade and workshop levels, registered as prefabs.
// Each is a root with its LevelPrefab marker; the shop and workshop build on them.
#pragma once

namespace tw {

void RegisterLevelTemplates();

}  // namespace tw
