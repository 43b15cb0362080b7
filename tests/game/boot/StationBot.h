// The station bot: a player's scripted pointer for the whole game booted as the app does. It
// plays the work stations of a level (the choice, inflating, spray, sticker, accessory, bath
// and paint-can stations), pulls the levers, waits for the delivery and taps the feed's pay.
// Mid-work pictures go to $TW_WORKSHOP_SCREENSHOTS where an offscreen host is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/HttpProbe.h"
#include "game/state/ContentKey.h"
#include "game/workshop/GameController.h"
#include "tests/harness/TestEngine.h"

namespace tw {
class LevelPrefabManager;
class Toy;
}  // namespace tw

namespace tw::test {

// The connectivity check answers "online" on the next frame.
class OnlineProbe : public engine::platform::ConnectivityProbe {
public:
    void Probe(std::function<void(const engine::platform::ProbeResult&)> done) override {
        engine::platform::ProbeResult r;
        r.ok = true;
        engine::Engine::Current().mainThreadQueue()->Post([done, r] { done(r); });
    }
};

class StationBot {
public:
    StationBot(TestEngine& engine, engine::LogCapture& logged, engine::platform::AppHost* offscreen = nullptr)
        : t(engine), log(logged), host(offscreen) {}

    // Frames until the condition holds; false after `seconds` of game time. Past that it
    // goes on for a while in real time (the remote values answer from background jobs).
    bool RunUntil(const std::function<bool()>& cond, double seconds = 30.0);

    static LevelPrefabManager* Levels();
    static std::string LiveTemplate();
    static GameController* Level();
    // The level's station that is running now, if it is a T.
    template <class T>
    static T* Running() {
        GameController* level = Level();
        if (!level || level->interactionSpots.empty()) return nullptr;
        for (auto& spot : level->interactionSpots)
            if (auto* s = dynamic_cast<T*>(spot.get()); s && s->gameObject().activeInHierarchy()) return s;
        return nullptr;
    }
    static engine::vec2 ScreenOf(const engine::vec3& world);
    // A tap at the named control reaches it: it is shown and nothing (the transition's cover,
    // a panel) lies over it.
    static bool Tappable(const std::string& name);
    static bool CoverOpen();
    bool TapWhenTappable(const std::string& name, double seconds = 30.0);
    // A picture of the game now, where pictures are on (or `always`) and a host is given.
    void Shot(const std::string& name, bool always = false);

    // The choosing station: the order's toy (or the rack's first) dragged onto the belt, with
    // `material` a free swatch of the shelf dropped on it, then the lever.
    void PlayChooser(bool material = false);
    // Every station of the live level after the choice, each played as a player would (a
    // station the bot does not know takes the lever as it is), until the level is left.
    void PlayStationsUntilTheLevelEnds(const std::string& level, ContentKey colour, ContentKey canColour);
    // The inflating station: one hold to just past full (a good fill), pictured half way.
    void PlayFiller();
    // The spray station: the order's colour (or the first brush in reach) held over the
    // turning toy, pictured; then the lever.
    void PlayPainter(ContentKey colour);
    // The sticker station: a sticker on the toy, the panel's undo, the sticker again.
    void PlaySticker();
    // The accessory station: an accessory on the toy, the undo, the accessory again.
    void PlayAccesoirer();
    // The bath station: a bomb into the tub, the toy tapped into the water, the hold, the lever.
    void PlayBath();
    // The paint-can station: the order's can (or the first in reach) tapped, then each part of
    // the toy tapped to flood it; the lever once it is up.
    void PlayCans(ContentKey colour);
    // The stations after the played ones take the lever as they are.
    void PullLeversUntilTheLevelEnds(const std::string& level);
    void WaitForTheDelivery();
    // The pay-out: the feed's result panel waits for its pay button (the free multiplied one
    // on the first level); the money rises and the feed closes the level.
    void PayOut();

    // A finger that goes up first (so the item, not its tray, is taken), then on to `to`.
    void DragItem(engine::vec2 from, engine::vec2 to);

    bool pictures = true;

private:
    void PlayMaterial();
    engine::vec2 PartOnScreen(const Toy& toy, size_t i);
    // The first item of a tray row in reach of the finger and free to take.
    template <class Item>
    static Item* InReach(const std::vector<engine::Ref<Item>>& items) {
        for (const auto& item : items)
            if (item && item->dragCollider && item->dragCollider->enabled()) {
                const engine::vec2 at = ScreenOf(item->dragCollider->bounds().center);
                if (at.x > 60.0f && at.x < 480.0f && at.y > 0.0f) return item.get();
            }
        return nullptr;
    }
    // The bot plays the stations, not the bonus bubbles floating over them (they would take
    // its presses over the UI).
    static void LetBubblesGo();

    TestEngine& t;
    engine::LogCapture& log;
    engine::platform::AppHost* host;
};

}  // namespace tw::test
