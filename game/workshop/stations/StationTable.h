// The stations of the workshop, one line each: the template name the station lists of
// "Ingame/LevelsData" use, how to build the station's scene object, and the checks of the
// station's own settings assets. Each station lives in a folder beside this table with its
// InteractionSpot, its stage record (which scores itself) and its settings; adding one is
// that folder, its JSON and one line here.
#pragma once

#include <span>

namespace engine {
class GameObject;
}

namespace tw {

struct StationEntry {
    const char* name;                         // template name, e.g. "ToyPainter"
    void (*build)(engine::GameObject& root);  // adds the InteractionSpot and its scene parts
    void (*registerChecks)() = nullptr;       // its settings assets' checks, if it has any
};

class StationTable {
public:
    static std::span<const StationEntry> Entries();

    // Registers every station's template / asset checks (the workshop's own registration
    // calls these).
    static void RegisterTemplates();
    static void RegisterChecks();
    // One station's template.
    static void RegisterTemplate(const StationEntry& entry);
};

}  // namespace tw
