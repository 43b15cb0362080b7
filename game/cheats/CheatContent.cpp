/*
 * Fills a cheat page with its base items and carries out the progress reset. The buttons call back
 * into the page, while the alpha sliders only raise events, so whoever shows the page has to
 * subscribe and apply them.
 */
#include "game/cheats/CheatContent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace tw::cheats {

CheatContent::CheatContent() {
    AddWidget(std::make_shared<CheatMenuSeparator::Data>("Default"));
    // OnUnlockAll is pure virtual here; it is reached only when the button is used, after the
    // derived page has been constructed. The lambdas hold a bare this, so the page must outlive
    // the use of its widgets.
    AddWidget(std::make_shared<CheatMenuButton::Data>([this] { OnUnlockAll(); }, "Unlock all"));
    AddWidget(std::make_shared<CheatMenuButton::Data>([this] { OnClearProgress(); }, "Clear progress"));
    AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float v) { OnShouldSetOpenButtonAlpha.Invoke(v); },
                                                      "Alpha cheat button", 0.0f, 1.0f, 1.0f));
    AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float v) { OnShouldSetCheatPanelAlpha.Invoke(v); },
                                                      "Alpha cheat menu", 0.0f, 1.0f, 1.0f));
    AddWidget(std::make_shared<CheatMenuSeparator::Data>("Project"));
}

void CheatContent::AddWidget(WidgetDataPtr widget) { data.push_back(std::move(widget)); }

void CheatContent::OnClearProgress() {
    engine::Prefs::DeleteAll();
    // Saved before quitting, so the deletion does not depend on the shutdown. Without a current
    // engine the keys are still deleted and only the quit is skipped.
    engine::Prefs::Save();
    engine::Log::Info("[Module.CheatMenu] Progress cleared, quitting");
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Quit();
}

}  // namespace tw::cheats
