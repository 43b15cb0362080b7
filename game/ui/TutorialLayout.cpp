/*
 * Builds the tutorial's object tree in code and hands the references to one Tutorial component.
 * The stage loop turns screen fractions into marker objects without a picture and appends them in
 * table order, so that Tutorial can look a marker up by stage and index. The hand is made after
 * them, with its circle and picture as children that move along with it. Both start unseen and
 * take no presses; showing them is left to Tutorial.
 */
#include "game/ui/TutorialLayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UiIcons.h"

namespace tw {

namespace {
using engine::GameObject;
using engine::vec2;
using engine::ui::RectTransform;

// The canvas size the fractions are multiplied by. It is not read from the real canvas, so a
// canvas laid out in other units would put the markers off their places.
constexpr vec2 kReference{1080.0f, 1920.0f};

// Each station's points as parts of the screen (0..1 from the bottom left).
const std::vector<std::vector<vec2>> kStagePoints = {
    {{0.5f, 0.33f}, {0.5f, 0.55f}, {0.82f, 0.3f}, {0.5f, 0.55f}, {0.78f, 0.35f}, {0.22f, 0.35f}},  // toy choice
    {{0.5f, 0.58f}, {0.37f, 0.3f}, {0.82f, 0.2f}, {0.37f, 0.3f}, {0.37f, 0.3f}},                   // bath
    {{0.3f, 0.25f}, {0.5f, 0.55f}},                                                                  // stickers
    {{0.5f, 0.4f}},                                                                                  // inflating
    {{0.5f, 0.25f}, {0.5f, 0.55f}},                                                                  // spray
    {{0.35f, 0.27f}, {0.5f, 0.58f}},                                                                 // accessories
    {{0.5f, 0.25f}, {0.5f, 0.55f}},                                                                  // paint cans
    {{0.2f, 0.25f}, {0.8f, 0.25f}},                                                                  // off-screen swipe
};
}  // namespace

Tutorial* TutorialLayout::Build(GameObject& canvas) {
    GameObject* root = RectTransform::CreateUIObject("Tutorial", &canvas.transform());
    root->GetComponent<RectTransform>()->SetStretch();
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->currentCanvas = canvas.GetComponent<RectTransform>();

    // Stage s and point i of the table become stagesPoints[s].points[i]. Adding, removing or
    // swapping an entry shifts the indices that the steps are given, so repeated positions, such
    // as the bath's three {0.37, 0.3}, each need their own entry.
    for (size_t s = 0; s < kStagePoints.size(); ++s) {
        GameObject* stage = RectTransform::CreateUIObject("Stage" + std::to_string(s), &root->transform());
        stage->GetComponent<RectTransform>()->SetStretch();
        Tutorial::StagePoints points;
        for (size_t i = 0; i < kStagePoints[s].size(); ++i) {
            GameObject* p = RectTransform::CreateUIObject("Point" + std::to_string(i), &stage->transform());
            auto* rt = p->GetComponent<RectTransform>();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetSizeDelta({10.0f, 10.0f});
            // The anchors are at the centre, so the fraction is first shifted by a half: {0.82,
            // 0.3} becomes {0.32, -0.2}, which is 345.6 right of the middle and 384 below it.
            rt->SetAnchoredPosition((kStagePoints[s][i] - vec2(0.5f)) * kReference);
            points.points.emplace_back(rt);
        }
        tutorial->stagesPoints.push_back(std::move(points));
    }

    GameObject* hand = RectTransform::CreateUIObject("Hand", &root->transform());
    auto* handRect = hand->GetComponent<RectTransform>();
    handRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handRect->SetSizeDelta({10.0f, 10.0f});
    GameObject* circle = RectTransform::CreateUIObject("TapCircle", &hand->transform());
    circle->GetComponent<RectTransform>()->SetSizeDelta({170.0f, 170.0f});
    auto* ring = circle->AddComponent<engine::ui::Image>();
    ring->SetSprite(engine::ui::ProceduralSprites::Ring(128, 14));
    ring->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.85f));
    ring->raycastTarget = false;
    circle->transform().SetLocalScale(engine::vec3(0.0f));
    GameObject* picture = RectTransform::CreateUIObject("HandImage", &hand->transform());
    auto* pictureRect = picture->GetComponent<RectTransform>();
    pictureRect->SetSizeDelta({230.0f, 230.0f});
    pictureRect->SetPivot({0.4f, 0.92f});  // the fingertip on the point
    auto* image = picture->AddComponent<engine::ui::Image>();
    image->SetSprite(UiIcons::Get("hand"));
    image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    image->raycastTarget = false;

    tutorial->hand = hand;
    tutorial->image = image;
    tutorial->tapCircle = circle;
    return tutorial;
}

}  // namespace tw
