// Little hearts that rise from the likes count and fade while it plays.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

namespace tw {

class HeartsFountain : public engine::Component {
public:
    engine::ui::SpritePtr heart;
    float interval = 0.09f;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void Update() override;

private:
    void Spawn();
    bool playing_ = false;
    float timer_ = 0.0f;
    int count_ = 0;
};

}  // namespace tw
