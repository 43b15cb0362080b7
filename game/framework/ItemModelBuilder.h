// Builds the content items' models from their small descriptions (ItemModel.h): spray
// bottles, paint cans, bath bombs, stickers, accessories from primitives, material swatches,
// the tray layout markers, and the lock and "new" marker badges. Every model faces the
// camera along -Z, stands on its origin and is about one unit tall; its parts sit under one
// child named "Model". Textures are drawn by code and shared between equal descriptions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/framework/ItemModel.h"

namespace tw {

class ItemModelBuilder {
public:
    static engine::GameObject* SprayBottle(const PaintLook& look, engine::Transform* parent);
    static engine::GameObject* PaintCan(const PaintLook& look, engine::Transform* parent);
    static engine::GameObject* BathBomb(const PaintLook& look, engine::Transform* parent);
    static engine::GameObject* Sticker(const StickerLook& look, engine::Transform* parent);
    static engine::GameObject* Accessory(const std::vector<ModelPart>& parts, engine::Transform* parent);
    static engine::GameObject* MaterialSwatch(const MaterialLook& look, engine::Transform* parent);
    // A gap in a tray row (nothing drawn), or a thin divider.
    static engine::GameObject* Spacer(engine::vec3 size, engine::Transform* parent);
    static engine::GameObject* Border(engine::vec3 size, engine::Color color, engine::Transform* parent);
    // The video lock's badge (a play sign on a round plate) and the "new" star.
    static engine::GameObject* VideoLockBadge(engine::Transform* parent);
    // A padlock: content the player cannot take yet.
    static engine::GameObject* PadlockBadge(engine::Transform* parent);
    static engine::GameObject* NewStar(engine::Transform* parent);

    static engine::render::TexturePtr PaintTexture(const PaintLook& look);
    static engine::render::TexturePtr MaterialTexture(const MaterialLook& look);
    static engine::render::TexturePtr StickerTexture(const StickerLook& look);
    // The unit primitive of a part shape (none for an unknown name).
    static engine::render::MeshPtr PartMesh(const std::string& shape);
    // Bounds of every mesh under root, in root's space (for the items' colliders).
    static engine::Bounds LocalBounds(engine::GameObject& root);
};

}  // namespace tw
