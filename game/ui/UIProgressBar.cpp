/*
 * Builds a row of spot and dash images under a container and moves a cursor, currentSpotID, along
 * it. GenerateProgressBar has to run first, since it fills spotPoints and resets the cursor. Each
 * spot is then activated and completed in turn, and completing is what advances the cursor.
 */
#include "game/ui/UIProgressBar.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace tw {

engine::Transform& UIProgressBar::Container() {
    engine::GameObject* parent = parentForProgressBarSpots.get();
    return parent ? parent->transform() : transform();
}

// Adds an Image when the created object has none, because GenerateProgressBar dereferences the
// result unchecked.
engine::ui::Image* UIProgressBar::Create(const engine::Prefab& prefab, const char* fallbackName) {
    engine::GameObject* go = prefab.valid() ? prefab.Instantiate(&Container())
                                            : engine::ui::RectTransform::CreateUIObject(fallbackName, &Container());
    auto* image = go->GetComponent<engine::ui::Image>();
    if (!image) image = go->AddComponent<engine::ui::Image>();
    return image;
}

void UIProgressBar::RemoveRemains() {
    engine::Transform& container = Container();
    while (container.childCount() > 0) {
        engine::Transform* child = container.GetChild(container.childCount() - 1);
        engine::GameObject& go = child->gameObject();
        go.SetActive(false);
        // Detaching lowers childCount at once, which lets the loop end; Destroy alone would leave
        // the child attached until the end of the frame.
        child->SetParent(nullptr, false);
        engine::Destroy(&go);
    }
}

void UIProgressBar::GenerateProgressBar(int spotsCount) {
    RemoveRemains();
    spotPoints.clear();
    currentSpotID = 0;
    // The first spot stands outside the loop, so a count of 0 still gives one. A count of 3 gives
    // five children but three spotPoints.
    spotPoints.emplace_back(*Create(spotPointPrefab, "Spot"));
    for (int i = 1; i < spotsCount; ++i) {
        Create(dashBetweenSpotPointsPrefab, "Dash");
        spotPoints.emplace_back(*Create(spotPointPrefab, "Spot"));
    }
    for (int i = 0; i < SpotsCount(); ++i) SetSpot(i, Idle);
}

// The index is not checked here, so callers must pass one below SpotsCount().
void UIProgressBar::SetSpot(int index, SpotSprite sprite) {
    engine::ui::Image* image = spotPoints[static_cast<size_t>(index)].get();
    if (!image) return;
    if (static_cast<size_t>(sprite) < spotSprites.size()) image->SetSprite(spotSprites[static_cast<size_t>(sprite)]);
}

UIProgressBar::SpotSprite UIProgressBar::SpotState(int index) const {
    if (index < 0 || index >= SpotsCount()) return Idle;
    const engine::ui::Image* image = spotPoints[static_cast<size_t>(index)].get();
    if (!image) return Idle;
    // If two states share a sprite, the lower one is reported.
    for (size_t s = 0; s < spotSprites.size() && s < 3; ++s)
        if (spotSprites[s] && image->sprite() == spotSprites[s]) return static_cast<SpotSprite>(s);
    return Idle;
}

void UIProgressBar::ActivateCurrentSpot() {
    if (currentSpotID < 0 || currentSpotID >= SpotsCount()) {
        engine::Log::Warning("Progress bar has no spot {} (of {})", currentSpotID, SpotsCount());
        return;
    }
    SetSpot(currentSpotID, Active);
}

void UIProgressBar::CompleteCurrentSpot() {
    if (currentSpotID < 0 || currentSpotID >= SpotsCount()) {
        engine::Log::Warning("Progress bar has no spot {} (of {})", currentSpotID, SpotsCount());
        return;
    }
    SetSpot(currentSpotID, Done);
    // After the last spot the cursor equals SpotsCount(), so a further call only warns.
    ++currentSpotID;
}

}  // namespace tw
