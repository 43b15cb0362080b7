// Opens the cheat panel with a page: one panel at a time (a second Initialize replaces the
// first panel), in the given scene or the active one. InstallInGame has GameManager open it
// with the game's page each time it is enabled.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/cheats/CheatContent.h"
#include "game/cheats/CheatMenuCanvas.h"

namespace tw::cheats {

class CheatsManager {
public:
    static void Initialize(std::shared_ptr<CheatContent> content, engine::Scene* scene = nullptr);
    static void InstallInGame();
    static void Deinitialize();
    static const std::shared_ptr<CheatContent>& Content() { return content; }
    static CheatMenuCanvas* Panel() { return cheatPanel.get(); }

private:
    static inline std::shared_ptr<CheatContent> content;
    static inline engine::Ref<CheatMenuCanvas> cheatPanel;
};

}  // namespace tw::cheats
