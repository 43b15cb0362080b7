// The stage progress bar of a workshop level: a row of spot images, one per station, with a
// dash between two spots. A spot is idle, active (the station being played) or done.
// Spots past the end of the bar are ignored with a warning, so a level whose station list
// grew after the bar was built never indexes past it.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace tw {

class UIProgressBar : public engine::Component {
public:
    enum SpotSprite { Idle = 0, Active = 1, Done = 2 };

    engine::Ref<engine::GameObject> parentForProgressBarSpots;  // this object when unset
    std::vector<engine::ui::SpritePtr> spotSprites;              // idle, active, done
    engine::Prefab spotPointPrefab;                              // an image
    engine::Prefab dashBetweenSpotPointsPrefab;                  // an image
    std::vector<engine::Ref<engine::ui::Image>> spotPoints;      // spots only, in order
    int currentSpotID = 0;

    // Rebuilds the bar with spotsCount spots (at least one): spot, dash, spot, ..., spot.
    void GenerateProgressBar(int spotsCount);
    void ActivateCurrentSpot();
    void CompleteCurrentSpot();
    // Removes every child of the container, last first. They leave the layout at once;
    // their objects go at the end of the frame.
    void RemoveRemains();

    int SpotsCount() const { return static_cast<int>(spotPoints.size()); }
    // Which sprite the spot shows (Idle for a sprite not in spotSprites).
    SpotSprite SpotState(int index) const;

private:
    engine::Transform& Container();
    engine::ui::Image* Create(const engine::Prefab& prefab, const char* fallbackName);
    void SetSpot(int index, SpotSprite sprite);
};

}  // namespace tw
