// A sticker on the sticker station's tray. A normal sticker stamps its picture as a decal where
// the finger is lifted over the toy (its decal's texture and shape are the picture it shows);
// a 3D ("VIP") sticker leaves a copy of its model on the toy at every release while it is held
// over it.
#pragma once

#include "engine/event/Event.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/ScreenHitPainter.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/ContentItem.h"

namespace tw {

class StickerHandler : public ToyCreateItem {
public:
    static inline engine::Event<> OnVipStickerApplied;
    // The copy the last 3D sticker left on the toy (known when OnVipStickerApplied is raised).
    static inline engine::Ref<engine::GameObject> lastVipCopy;

    bool isVip = false;
    engine::Ref<engine::render::MeshRenderer> stickerMeshRender;
    engine::paint::ScreenHitPainter hitScreenSticker;
    bool hitScreenStickerEnabled = false;  // the screen-hit painter stamps while on
    engine::paint::DecalPainter paintDecal;
    engine::Ref<engine::GameObject> vipStickerTransform;  // the 3D sticker model
    bool isNeedToHandleVipUpdate = false;
    engine::vec3 lastHit{0.0f};

    std::string GetPaidItem() const override { return ContentItem::PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return ContentItem::VideoLockFor(GetContentKey()); }

    // Creation: a normal sticker's decal takes its picture, then Initialize.
    void SetUp();
    void Update() override;

    void HideSticker(const engine::vec3& hitPoint);
    void ShowSticker();
    // A copy of the 3D model stays on the level's toy at the last hit; then
    // OnVipStickerApplied (so its listeners can find the copy).
    void SaveDecalOnToy();
};

}  // namespace tw
