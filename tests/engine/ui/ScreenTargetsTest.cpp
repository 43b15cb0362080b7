// Scripted taps find what is on screen: UI elements by their rectangle, scene objects through
// the main camera, and nothing that is inactive, behind the camera or off screen.
#include "UiTestUtil.h"

#include "engine/render/Camera.h"
#include "engine/ui/ScreenTargets.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScreenTargetsTest : public tw::test::UiFixture {
protected:
    // The camera must carry the tag, since scene objects are located through the main camera. The
    // event system supplies the layers that UiAt searches.
    void SetUp() override {
        AddEventSystem();
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<render::Camera>();  // at the origin, looking along +Z
    }
};

TEST_F(ScreenTargetsTest, FindsActiveObjectsOnScreenByName) {
    MakeImage("Play", nullptr, {-200, 300}, {300, 150});
    Image* hidden = MakeImage("Shop", nullptr, {0, 0}, {100, 100});
    hidden->gameObject().SetActive(false);
    // The canvas reaches 540 to each side of its centre, so this image starts at 1950 and lies
    // wholly off screen.
    MakeImage("Away", nullptr, {2000, 0}, {100, 100});
    GameObject::Create("Ahead")->transform().SetPosition({0, 0, 10});
    // On the camera's axis, just like Ahead, but with negative depth. A projection that ignored
    // the sign of the depth would put it at the screen centre too.
    GameObject::Create("Behind")->transform().SetPosition({0, 0, -10});

    const auto play = ScreenTargets::CentreOf("Play");
    // The result is an optional, and the next line dereferences it, so the test has to stop here
    // when nothing was found.
    ASSERT_TRUE(play);
    EXPECT_EQ(*play, ScreenAt({-200, 300}));
    EXPECT_EQ(ScreenTargets::UiAt(*play), GameObject::Find("Play"));
    const auto ahead = ScreenTargets::CentreOf("Ahead");
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x, 540.0f, 0.5f);
    EXPECT_NEAR(ahead->y, 960.0f, 0.5f);
    for (const char* missing : {"Shop", "Away", "Behind", "Nobody"})
        EXPECT_FALSE(ScreenTargets::CentreOf(missing)) << missing;
}

TEST_F(ScreenTargetsTest, UiHitIsTheFrontElementOnTheEventSystemsLayers) {
    MakeImage("Back", nullptr, {0, 0}, {400, 400});
    MakeImage("Front", nullptr, {0, 0}, {200, 200});
    Image* other = MakeImage("OtherLayer", nullptr, {0, 0}, {100, 100});
    // As the last sibling this image would be in front at the centre, so Front is found there only
    // because layer 0 is left out. At (150, 150) the point is past Front's half size of 100 but
    // within Back's 200.
    other->gameObject().SetLayer(0);
    ASSERT_NE(ScreenTargets::UiAt(ScreenAt({0, 0})), nullptr);
    EXPECT_EQ(ScreenTargets::UiAt(ScreenAt({0, 0}))->name(), "Front");
    EXPECT_EQ(ScreenTargets::UiAt(ScreenAt({150, 150}))->name(), "Back");
    EXPECT_EQ(ScreenTargets::UiAt(ScreenAt({500, 500})), nullptr);
}

TEST_F(ScreenTargetsTest, AnOverlaysNamedPlacesComeFirstWhileItIsThere) {
    MakeImage("Apply", nullptr, {0, 0}, {100, 100});
    const vec2 widget{100, 1800};
    // A source is a pair of lookups, one from name to place and one from place to name. Both
    // lambdas hold references to locals, and the list of sources is shared by static calls, so the
    // source has to be removed before this test returns.
    const int id = ScreenTargets::AddSource(
        {[&](const std::string& name) { return name == "Apply" ? std::optional<vec2>(widget) : std::nullopt; },
         [&](const vec2& p) {
             // The place counts within a radius of 10 pixels. The image of the same name is far
             // away at the screen centre, so the overlay lookup there finds nothing.
             return glm::distance(p, widget) < 10.0f ? std::optional<std::string>("Apply") : std::nullopt;
         }});
    EXPECT_EQ(ScreenTargets::CentreOf("Apply"), widget) << "the overlay is drawn over the UI";
    EXPECT_EQ(ScreenTargets::OverlayNameAt(widget), "Apply");
    EXPECT_FALSE(ScreenTargets::OverlayNameAt(ScreenAt({0, 0})));
    ScreenTargets::RemoveSource(id);
    EXPECT_EQ(ScreenTargets::CentreOf("Apply"), ScreenAt({0, 0})) << "back to the UI element";
    EXPECT_FALSE(ScreenTargets::OverlayNameAt(widget));
}

}  // namespace
