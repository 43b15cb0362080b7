/*
 * Sets the can up once, whether a caller or the end-of-frame routine gets there first, and turns a
 * can's catalogue look into paint. FillOf is static and needs no can in the scene.
 */
#include "game/workshop/ColorCanHandler.h"

#include "game/framework/ItemModelBuilder.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/NewItemMarker.h"

namespace tw {

void ColorCanHandler::Start() {
    StartRoutine(InitializeAfterLayout());
}

engine::Routine ColorCanHandler::InitializeAfterLayout() {
    co_await engine::EndOfFrame();
    if (!isInitializedPosition) Initialize();
}

void ColorCanHandler::Initialize() {
    // Keeps a second call from repeating the base setup and consuming the new marker again.
    if (isInitializedPosition) return;
    ToyCreateItem::Initialize();
    isInitializedPosition = true;
    NewItemMarker::Consume(*this);
}

void ColorCanHandler::ShowVisualSelect() {
    transform().SetLocalScale(engine::vec3(1.2f));
    HideMarker();
}

void ColorCanHandler::HideVisualSelect() {
    transform().SetLocalScale(engine::vec3(1.0f));
}

engine::paint::FillPainter ColorCanHandler::FillOf(ContentKey key) {
    engine::paint::FillPainter fill;
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    const StorageSettings::CanPainterTemplate* can = storage ? storage->FindCanPainter(key) : nullptr;
    // Missing settings or an unknown key give a default fill.
    if (!can) return fill;
    if (can->look.style == "plain") {
        fill.color = can->look.color;
    } else {
        // A patterned paint carries its colours in the texture, so the fill colour stays white.
        fill.color = engine::Color::white();
        fill.texture = ItemModelBuilder::PaintTexture(can->look);
    }
    return fill;
}

}  // namespace tw
