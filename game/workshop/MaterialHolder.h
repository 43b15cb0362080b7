// A material swatch on the choosing station's shelf: the material the toy takes when the
// swatch is dropped on it (Toy::SetMaterial). It initialises (lock, price tag) when created.
#pragma once

#include "engine/render/Material.h"
#include "game/state/ContentItem.h"

namespace tw {

class MaterialHolder : public ToyCreateItem {
public:
    static constexpr uint8_t kPatternAlpha = 150;  // a material's pattern over the toy's design

    engine::render::MaterialPtr material;

    std::string GetPaidItem() const override { return ContentItem::PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return ContentItem::VideoLockFor(GetContentKey()); }

    // A swatch of the catalogue material under `parent`, tagged "MaterialHolder" on the
    // "Material" layer, initialised; none when the catalogue has no such material.
    static MaterialHolder* Create(ContentKey key, engine::Transform* parent);
    // The toy material of a catalogue key: its pattern drawn over the toy's design as the main
    // texture (none for the plain white material); none for a key that is no material.
    static engine::render::MaterialPtr MaterialOf(ContentKey key);
};

}  // namespace tw
