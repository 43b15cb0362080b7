// What the UI hub asks of the shop floor, the auction and the bonus features. Those come
// after the UI in the build, so they install these hooks when they are built; a hook left
// empty makes the hub fall back to its own stand-in (logged where it matters).
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace tw {

struct UIHubLinks {
    // ShopController::isGameStarted: a level is being started from the shop.
    static inline std::function<bool()> isShopGameStarted;
    // The auction: another bidder can still be asked, and the two answers to an offer.
    static inline std::function<bool()> isNextOfferAvailable;
    static inline std::function<void()> acceptPerson;
    static inline std::function<void()> chooseAnotherPerson;
    // The social feed: browse the stored posts in the feed screen just created.
    static inline std::function<void(engine::GameObject& feed)> openInstagram;
    // The claw machine: a play is already paid for; the game's started flag.
    static inline std::function<bool()> isPayedForStartClawMachine;
    static inline std::function<void(bool)> setClawMachineGameStarted;
    // The daily missions: some mission waits to be claimed.
    static inline std::function<bool()> isNeededMissionMarker;
    // The picture of an order's wanted toy, by the order's referenceImage name.
    static inline std::function<engine::ui::SpritePtr(const std::string& referenceImage)> findReferenceSprite;
    // The unlock announcer: its tiles shrink to nothing while the game is offline.
    static inline std::function<void(bool)> setScaleAnnouncer;

    static void ResetForTests() {
        isShopGameStarted = nullptr;
        isNextOfferAvailable = nullptr;
        acceptPerson = nullptr;
        chooseAnotherPerson = nullptr;
        openInstagram = nullptr;
        isPayedForStartClawMachine = nullptr;
        setClawMachineGameStarted = nullptr;
        isNeededMissionMarker = nullptr;
        findReferenceSprite = nullptr;
        setScaleAnnouncer = nullptr;
    }
};

}  // namespace tw
