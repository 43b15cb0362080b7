// What the UI hub asks of the shop floor, the auction and the bonus features. Those come
// after the UI in the build, so they install these hooks when they are built; a hook left
// empty makes the hub fall back to a plain answer of its own (logged where it matters). The links
// belong to the running engine: a new game (or test) starts with none.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace tw {

struct UIHubLinks : engine::EngineService {
    explicit UIHubLinks(engine::Engine&) {}
    static UIHubLinks& Current() { return engine::Engine::Current().Service<UIHubLinks>(); }

    // ShopController::isGameStarted: a level is being started from the shop.
    std::function<bool()> isShopGameStarted;
    // The auction: another bidder can still be asked, and the two answers to an offer.
    std::function<bool()> isNextOfferAvailable;
    std::function<void()> acceptPerson;
    std::function<void()> chooseAnotherPerson;
    // The social feed: browse the stored posts in the feed screen just created.
    std::function<void(engine::GameObject& feed)> openInstagram;
    // The claw machine: a play is already paid for; the game's started flag.
    std::function<bool()> isPayedForStartClawMachine;
    std::function<void(bool)> setClawMachineGameStarted;
    // The daily missions: some mission waits to be claimed.
    std::function<bool()> isNeededMissionMarker;
    // The picture of an order's wanted toy, by the order's referenceImage name.
    std::function<engine::ui::SpritePtr(const std::string& referenceImage)> findReferenceSprite;
    // The unlock announcer: its tiles shrink to nothing while the game is offline.
    std::function<void(bool)> setScaleAnnouncer;
};

}  // namespace tw
