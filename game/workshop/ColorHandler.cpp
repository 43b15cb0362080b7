#include "game/workshop/ColorHandler.h"

#include "game/workshop/NewItemMarker.h"

namespace tw {

void ColorHandler::SetUp() {
    if (!paintColor) paintColor = gameObject().GetComponent<PaintColor>();
    if (!paintColor) paintColor = gameObject().AddComponent<PaintColor>();
    paintColor->SetColor(color);
}

void ColorHandler::Start() {
    StartRoutine(InitializeAfterLayout());
}

engine::Routine ColorHandler::InitializeAfterLayout() {
    co_await engine::EndOfFrame();
    if (!isInitializedPosition) Initialize();
}

void ColorHandler::Initialize() {
    if (isInitializedPosition) return;
    ToyCreateItem::Initialize();
    isInitializedPosition = true;
    NewItemMarker::Consume(*this);
}

void ColorHandler::ShowVisualSelect() {
    transform().SetLocalScale(engine::vec3(1.2f));
    HideMarker();
}

void ColorHandler::HideVisualSelect() {
    transform().SetLocalScale(engine::vec3(1.0f));
}

}  // namespace tw
