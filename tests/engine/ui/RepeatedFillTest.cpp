// A canvas copies an element's triangles from the frame before while nothing it is drawn from
// has changed. Every change below must show on the next frame exactly as if the element had
// never been drawn before.
#include "UiTestUtil.h"

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Plain pointers into the objects that Build creates. The scene owns them, so a Widgets value can
// be copied freely but is of use only while its canvas exists.
struct Widgets {
    RectTransform* panelRect = nullptr;
    Image* panel = nullptr;  // 9-sliced, under the label
    Image* meter = nullptr;  // radial fill
    Image* icon = nullptr;   // simple
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
};

struct Change {
    const char* name;
    // Runs twice, on two separate sets of widgets, so it must depend on nothing but its argument.
    // A change that remembered something from the first run would make the two pictures differ.
    std::function<void(Widgets&)> apply;
};
// GoogleTest finds this by argument type and prints the name in messages about a parameter, in
// place of the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class RepeatedFillTest : public tw::test::UiFixture, public ::testing::WithParamInterface<Change> {
protected:
    // Both canvases are filled through this one function, so their widgets have the same order,
    // places and settings. Any difference between the draw lists then comes from reuse and not
    // from the setup.
    Widgets Build(Transform* root) {
        Widgets w;
        w.panelRect = MakeRect("Panel", root, {0, 100}, {300, 120});
        w.panel = w.panelRect->gameObject().AddComponent<Image>();
        w.panel->SetSprite(ProceduralSprites::RoundedRect(16, 6));
        w.panel->type = Image::Type::Sliced;
        w.group = w.panelRect->gameObject().AddComponent<CanvasGroup>();
        // The label is a child of the panel, so moving, resizing or scaling the panel, or fading
        // its group, has to reach the label's vertices as well, though nothing on the label itself
        // was set.
        GameObject* labelGo = RectTransform::CreateUIObject("Label", &w.panelRect->transform());
        labelGo->GetComponent<RectTransform>()->SetStretch();
        w.label = labelGo->AddComponent<Text>();
        w.label->SetText("Price 120");
        w.label->SetFontSize(36);
        // An outline must be present from the start, or the change of outline colour would have
        // nothing to act on.
        w.label->outlineWidth = 2.0f;
        w.label->alignment = TextAnchor::MiddleCenter;
        w.meter = MakeImage("Meter", root, {0, -150}, {120, 120});
        w.meter->SetSprite(ProceduralSprites::Circle(64));
        w.meter->type = Image::Type::Filled;
        // A partial fill is needed here. With a full circle, another origin or direction could
        // give the same picture, and a stale copy would go unnoticed.
        w.meter->SetFillAmount(0.75f);
        w.icon = MakeImage("Icon", root, {200, -150}, {80, 80});
        w.icon->SetColor(Color(1.0f, 0.8f, 0.2f, 1.0f));
        return w;
    }
    static render::DrawList2D Fill(Canvas& c) {
        // Layout has to be settled before drawing, so a moved or resized rectangle is already in
        // place when its triangles are made or copied. The list starts empty on each call, so
        // vertices of earlier frames never mix in.
        Canvas::ForceUpdateCanvases();
        render::DrawList2D list;
        c.FillDrawList(list);
        return list;
    }
    static void ExpectSame(const render::DrawList2D& got, const render::DrawList2D& want) {
        // A fatal check, because the loop below indexes both lists with one counter and would run
        // past the end of the shorter one.
        ASSERT_EQ(got.vertices.size(), want.vertices.size());
        for (size_t i = 0; i < got.vertices.size(); ++i) {
            const render::Vertex2D &a = got.vertices[i], &b = want.vertices[i];
            // Exact comparison, with no tolerance: reused triangles must be the very values that a
            // first drawing gives.
            ASSERT_EQ(a.position, b.position) << "vertex " << i;
            ASSERT_EQ(a.uv, b.uv) << "vertex " << i;
            ASSERT_TRUE(a.color == b.color) << "vertex " << i;
        }
        EXPECT_EQ(got.indices, want.indices);
        ASSERT_EQ(got.commands.size(), want.commands.size());
        for (size_t i = 0; i < got.commands.size(); ++i) {
            // Textures are compared by identity, so building the widgets twice must give sprites
            // on the same texture for the same arguments.
            EXPECT_EQ(got.commands[i].texture, want.commands[i].texture);
            EXPECT_EQ(got.commands[i].firstIndex, want.commands[i].firstIndex);
            EXPECT_EQ(got.commands[i].indexCount, want.commands[i].indexCount);
        }
    }
};

TEST_P(RepeatedFillTest, TheNextFrameShowsTheChange) {
    // Drawn twice (the second frame is copied), then changed.
    Widgets seen = Build(&canvasObject->transform());
    Fill(*canvas);
    Fill(*canvas);
    GetParam().apply(seen);
    const render::DrawList2D got = Fill(*canvas);
    // By now the result is a list of its own, so hiding the first canvas cannot alter it.
    canvasObject->SetActive(false);

    // The same widgets built with the change in place and drawn for the first time.
    GameObject* freshObject = Canvas::Create("Fresh");
    Widgets fresh = Build(&freshObject->transform());
    // The change comes before the first Fill of this canvas, so there is no earlier frame to copy
    // from. That makes the result the reference for the other one.
    GetParam().apply(fresh);
    const render::DrawList2D want = Fill(*freshObject->GetComponent<Canvas>());

    // Two empty lists would count as equal, so this makes sure that something was drawn at all.
    ASSERT_FALSE(want.vertices.empty());
    ExpectSame(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RepeatedFillTest,
    ::testing::Values(
        Change{"Nothing", [](Widgets&) {}},
        Change{"Colour", [](Widgets& w) { w.icon->SetColor(Color(0.2f, 0.4f, 1.0f, 0.5f)); }},
        Change{"Tint", [](Widgets& w) { w.panel->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1.0f), 0.0f); }},
        Change{"Sprite", [](Widgets& w) { w.icon->SetSprite(ProceduralSprites::Circle(32)); }},
        Change{"NoSprite", [](Widgets& w) { w.meter->SetSprite(nullptr); }},
        Change{"FillAmount", [](Widgets& w) { w.meter->SetFillAmount(0.3f); }},
        Change{"FillOrigin", [](Widgets& w) { w.meter->fillOrigin = Image::RadialTop; }},
        Change{"FillDirection", [](Widgets& w) { w.meter->fillClockwise = false; }},
        Change{"FillMethod", [](Widgets& w) { w.meter->fillMethod = Image::FillMethod::Horizontal; }},
        Change{"ImageType", [](Widgets& w) { w.panel->type = Image::Type::Simple; }},
        Change{"HollowCentre", [](Widgets& w) { w.panel->fillCenter = false; }},
        Change{"BorderScale", [](Widgets& w) { w.panel->pixelsPerUnitMultiplier = 3.0f; }},
        Change{"PreserveAspect",
               [](Widgets& w) {
                   w.icon->SetSprite(ProceduralSprites::RoundedRect(16, 6));
                   // The icon goes from 80x80 to four times as wide as high. In the old square a
                   // square picture would look the same with or without its aspect kept.
                   w.icon->GetComponent<RectTransform>()->SetSizeDelta({160, 40});
                   w.icon->preserveAspect = true;
               }},
        Change{"Moved",
               [](Widgets& w) {
                   // The size stays the same here, so this catches a copy that is renewed for a
                   // new size but not for a new place.
                   w.panelRect->SetAnchoredPosition({40, 60});
               }},
        Change{"Resized",
               [](Widgets& w) {
                   // The panel becomes narrower and higher at once. Its sliced edges need new
                   // positions, and the centred label needs a new layout inside the new rectangle.
                   w.panelRect->SetSizeDelta({200, 200});
               }},
        Change{"Scaled", [](Widgets& w) { w.panelRect->transform().SetLocalScale(vec3(1.5f, 1.5f, 1.0f)); }},
        Change{"GroupAlpha", [](Widgets& w) { w.group->SetAlpha(0.4f); }},
        Change{"Text", [](Widgets& w) { w.label->SetText("Sold out"); }},
        Change{"FontSize", [](Widgets& w) { w.label->SetFontSize(24); }},
        Change{"Alignment", [](Widgets& w) { w.label->alignment = TextAnchor::LowerRight; }},
        Change{"OutlineWidth", [](Widgets& w) { w.label->outlineWidth = 5.0f; }},
        Change{"OutlineColour", [](Widgets& w) { w.label->outlineColor = Color(1.0f, 0.0f, 0.0f, 1.0f); }},
        Change{"Hidden", [](Widgets& w) { w.icon->gameObject().SetActive(false); }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

}  // namespace
