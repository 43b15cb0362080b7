// The bonus bubbles in the real main scene: a group floats up at the shop, a tap pops and
// pays a free bubble, rewarded ones go through the offer; owned content turns into tickets,
// bubbles expire, a second tap does nothing and the edges send a bubble back inside.
#include <gtest/gtest.h>

#include "game/bonus/BubbleBonusController.h"
#include "game/framework/ResourceAsset.h"
#include "game/shop/Customer.h"
#include "game/shop/ShopBonusSeams.h"
#include "game/state/UnlockContentManager.h"
#include "tests/game/bonus/BonusFixture.h"

using namespace tw;
using Type = BubbleBonusesData::BonusType;

namespace {

// Boots the real main scene for each test and drives the bubbles through pointer input, simulated
// time and direct controller calls. A test seeds the save first, then boots with its own bonus
// groups and waits for the shop panel, since the spawned bubbles are read from the controller in
// the running scene. Results are checked in three places: the bubbles still under the controller's
// parent, the counted analytics-style events and the values in PlayerStorage. The parameterized
// suites reuse the same helpers for the reward offer and for the bounce at the edges.
class BubbleBonusTest : public test::BonusFixture {
protected:
    BubbleBonusController* Controller() const { return BubbleBonusController::Find(); }
    // Searches the scene on each call, so a bubble that has been destroyed drops out of the next
    // result. Pointers kept from an earlier call can outlive their bubble.
    std::vector<BubbleBonus*> Bubbles() const {
        return Controller()->bubblesParent->gameObject().GetComponentsInChildren<BubbleBonus>();
    }
    // Groups for the running game, set before the main scene loads.
    static std::function<void()> WithGroups(std::vector<BubbleBonusesData::BonusGroup> groups) {
        // The groups are captured by value because the callback runs later, inside Boot, when the
        // caller's argument is gone.
        return [groups] { BubbleBonusesData::Instance()->bonusGroups = groups; };
    }
    static BubbleBonusesData::Bonus B(Type type, int value, ContentKey key = ContentKey::None) { return {type, value, key}; }
    void TapBubble(BubbleBonus& bubble) {
        // A bubble still making its entry is given up to 3 s to finish it. The other two
        // conditions end the wait early for a bubble without a bouncer or no longer living, and
        // the tap is sent whatever ended it. The centre is read after the wait because the bubble
        // moves meanwhile.
        RunUntil([&bubble] { return !bubble.bubbleBouncer || bubble.bubbleBouncer->canUpdate || !bubble.IsLiving(); }, 3);
        t->Pointer().Tap(CentreOf(bubble.gameObject()));
        t->PlayInput();
    }
};

TEST_F(BubbleBonusTest, TheShopSpawnsTheNextGroupAndATapPaysAFreeBubble) {
    SaveAt(1, 0, 0);
    Boot(WithGroups({{{B(Type::Money, 100), B(Type::Money, 50)}}, {{B(Type::Tickets, 2)}}}));
    ASSERT_TRUE(WaitForShopPanel());
    // The shop spawned the first group without a request from the test, so the saved turn already
    // points at the second.
    EXPECT_EQ(PlayerStorage::BubbleBonusNextGroupIndex(), 1);
    // The event is counted per bubble, not per group: one group of two gives 2.
    EXPECT_EQ(Count("Bubble_Bonus:Spawned"), 2);
    std::vector<BubbleBonus*> bubbles = Bubbles();
    ASSERT_EQ(bubbles.size(), 2u);
    BubbleBonus* first = bubbles[0];
    EXPECT_FALSE(first->BonusInsideBubble().isRewarded);
    TapBubble(*first);
    EXPECT_EQ(Count("Bubble_Bonus:Tapped"), 1);
    // The two may float over each other: the one that took the tap is the one paid.
    BubbleBonus* tapped = bubbles[0]->isInteractable ? bubbles[1] : bubbles[0];
    BubbleBonus* other = tapped == bubbles[0] ? bubbles[1] : bubbles[0];
    ASSERT_FALSE(tapped->isInteractable);
    EXPECT_TRUE(other->isInteractable);
    // The balance started at zero, so it now equals the popped bubble's own value, 100 or 50
    // depending on which one took the tap.
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), static_cast<float>(tapped->BonusInsideBubble().bonusData->value));
    const float paid = PlayerStorage::Money();
    // With the other bubble still there, the second press could land on it where the two overlap,
    // and its payment would look like a double one.
    other->Deinitialize();
    t->Frames(1);
    TapBubble(*tapped);  // a second press on the popped bubble
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), paid) << "pays once";
    EXPECT_EQ(Count("Bubble_Bonus:Tapped"), 1);
    t->Seconds(2.1);
    EXPECT_TRUE(Bubbles().empty()) << "the popped bubble is gone 2 s later";
}

TEST_F(BubbleBonusTest, ABubbleLeftAloneIsIgnoredAndAnExpiredContentOfferUnlocksItsContent) {
    SaveAt(0, 0, 0);
    Boot(WithGroups({{{B(Type::Content, 0, ContentKey::Accesoir_Hat_6), B(Type::Money, 10)}}}));
    ASSERT_TRUE(WaitForShopPanel());
    Controller()->RequestBubbleGroupSpawn(false);
    ASSERT_EQ(Bubbles().size(), 2u);
    // Expiry comes in two steps: both bubbles count as ignored by 15.2 s, and their objects are
    // gone by about 16.3 s.
    t->Seconds(15.2);
    EXPECT_EQ(Count("Bubble_Bonus:Ignored"), 2);
    t->Seconds(1.1);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(ContentKey::Accesoir_Hat_6));
    // Unlocked but not obtained: letting the offer expire opens the content without giving it
    // away. The money bubble beside it pays nothing.
    EXPECT_FALSE(PlayerStorage::IsContentObtained(ContentKey::Accesoir_Hat_6));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f);
}

struct OfferCase {
    const char* name;
    bool owned;    // the content is owned before the bubble comes
    bool refuse;
    // -1 means the value read from the bubble at run time, for rows where owned content was
    // exchanged for tickets.
    int tickets;   // tickets after
    // State of the original content key at the end. In the owned rows both are true from the start
    // and must stay so.
    bool unlocked, obtained;
};
class BubbleOfferTest : public BubbleBonusTest, public ::testing::WithParamInterface<OfferCase> {};

// Both ways out of the offer end in the same checks: the screen is closed, and tickets and content
// match the row.
TEST_P(BubbleOfferTest, ARewardedBubbleIsPaidThroughTheVideoOrLetGo) {
    const OfferCase& c = GetParam();
    SaveAt(0, 0, 0);
    const ContentKey key = ContentKey::Accesoir_Hat_6;
    // Ownership has to be in place before the bubble spawns, because the exchange for tickets is
    // already visible on the fresh bubble.
    if (c.owned) UnlockContentManager::ObtainContent({key});
    Boot(WithGroups({{{B(Type::Content, 0, key)}}}));
    ASSERT_TRUE(WaitForShopPanel());
    t->Seconds(2.0);  // the first video is ready a moment after start
    Controller()->RequestBubbleGroupSpawn(false);
    ASSERT_EQ(Bubbles().size(), 1u);
    BubbleBonus* bubble = Bubbles()[0];
    EXPECT_TRUE(bubble->BonusInsideBubble().isRewarded);
    if (c.owned) {
        EXPECT_EQ(bubble->BonusInsideBubble().contentKey, ContentKey::Ticket);
        EXPECT_GT(bubble->BonusInsideBubble().bonusData->value, 0);
    }
    // Read before the tap, as the bubble may no longer exist when the offer has closed.
    const int ticketValue = bubble->BonusInsideBubble().bonusData->value;
    t->Seconds(0.5);
    TapBubble(*bubble);
    BubbleBonusUIController* offer = Controller()->bubbleBonusUIController.get();
    ASSERT_TRUE(Active(offer->offerPanel.get()));
    EXPECT_EQ(offer->headerText->text(), "POP BUBBLE\nAND GET A BONUS!");
    if (c.refuse) {
        TapObject(offer->refuseButton->gameObject());
    } else {
        TapObject(offer->rewardedVideoGetButton->gameObject());
        t->Seconds(6.0);  // the whole video
        ASSERT_TRUE(Active(offer->rewardPanel.get()));
        // A match at position 0 makes this a starts-with check; the rest of the text depends on
        // the prize.
        EXPECT_EQ(offer->rewardHeaderText->text().rfind("YOU GOT\n", 0), 0u);
        TapObject(offer->claimButton->gameObject());
    }
    t->Frames(2);
    EXPECT_FALSE(Active(offer->screen.get()));
    EXPECT_EQ(PlayerStorage::Tickets(), c.tickets == -1 ? ticketValue : c.tickets);
    EXPECT_EQ(PlayerStorage::IsContentUnlocked(key), c.unlocked);
    EXPECT_EQ(PlayerStorage::IsContentObtained(key), c.obtained);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Offers, BubbleOfferTest,
                         ::testing::Values(OfferCase{"ContentWatched", false, false, 0, true, true},
                                           OfferCase{"ContentRefused", false, true, 0, true, false},
                                           OfferCase{"OwnedBecomesTicketsWatched", true, false, -1, true, true},
                                           OfferCase{"OwnedTicketsRefused", true, true, 0, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The customer at the counter is the shop's centre of attention: however a group floats and
// bounces for its whole life, no bubble passes over her face.
TEST_F(BubbleBonusTest, TheBubblesFloatClearOfTheCustomersFace) {
    SaveAt(1, 0, 0);
    Boot(WithGroups({{{B(Type::Money, 10), B(Type::Money, 20), B(Type::Tickets, 2), B(Type::Money, 30),
                       B(Type::Tickets, 1)}}}));
    ASSERT_TRUE(WaitForShopPanel());
    const std::vector<Customer*> customers = engine::FindObjectsOfType<Customer>();
    ASSERT_FALSE(customers.empty());
    // The face's box as the camera sees it.
    auto faceOnScreen = [](const Customer& customer) {
        const engine::Bounds b = customer.faceMeshRenderer->bounds();
        // The minimum starts huge and the maximum hugely negative, so the first corner replaces
        // both. Width and height are filled in after the loop.
        engine::Rect r{1e9f, 1e9f, 0.0f, 0.0f};
        engine::vec2 hi(-1e9f);
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the signs: i = 5 has bits 0 and 2 set, giving (+1, -1,
            // +1). All eight corners are needed because the camera decides which of them end up
            // outermost on the screen.
            const engine::vec3 corner = b.center + b.extents * engine::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            const engine::vec2 p = ScreenOf(corner);
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            hi = glm::max(hi, p);
        }
        r.width = hi.x - r.x;
        r.height = hi.y - r.y;
        return r;
    };
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons, so rectangles that only touch do not count: one spanning x 0 to 10
        // and one starting at 10 are clear of each other.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Without this the loop below would pass on an empty scene.
    ASSERT_EQ(Bubbles().size(), 5u);
    int frames = 0;
    // The check runs before the first frame step too, so the entry is covered. The cap of 1200
    // frames ends the loop if the bubbles stay, and the last expectation then fails.
    while (!Bubbles().empty() && frames < 1200) {
        for (const Customer* customer : customers) {
            const engine::Rect face = faceOnScreen(*customer);
            for (const BubbleBonus* bubble : Bubbles()) {
                const engine::Rect shown = bubble->GetComponent<engine::ui::RectTransform>()->ScreenRect();
                ASSERT_FALSE(overlap(shown, face))
                    << "a bubble at (" << shown.center().x << ", " << shown.center().y << ") covers the face at ("
                    << face.center().x << ", " << face.center().y << ") after " << frames << " frames";
            }
        }
        t->Frames(1);
        ++frames;
    }
    EXPECT_TRUE(Bubbles().empty()) << "the group's life is over";
}

TEST_F(BubbleBonusTest, TheGroupTurnWrapsAroundAndKeepsCountingInTheSave) {
    SaveAt(0, 0, 0);
    // Set before Boot and beyond the two groups on purpose, so the turn has to wrap.
    PlayerStorage::SetBubbleBonusNextGroupIndex(3);
    Boot(WithGroups({{{B(Type::Money, 1)}}, {{B(Type::Money, 2), B(Type::Money, 3)}}}));
    ASSERT_TRUE(WaitForShopPanel());
    Controller()->RequestBubbleGroupSpawn(true);  // 3 mod 2 = the second group
    // The groups differ in size, so two bubbles prove that the second was chosen. The saved turn
    // goes on to 4 instead of being stored wrapped.
    EXPECT_EQ(Bubbles().size(), 2u);
    EXPECT_EQ(PlayerStorage::BubbleBonusNextGroupIndex(), 4);
}

struct BounceCase {
    const char* name;
    // `at` is a fraction of the allowed half width and half height: 1 or -1 lies on the limit, 0
    // in the middle. `velocity` points outward across that limit.
    engine::vec2 at, velocity;
};
class BubbleBounceTest : public BubbleBonusTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BubbleBounceTest, AtAnEdgeTheBubbleHeadsBackInsideAndStays) {
    SaveAt(0, 0, 0);
    Boot(WithGroups({{{B(Type::Money, 1)}}}));
    ASSERT_TRUE(WaitForShopPanel());
    Controller()->RequestBubbleGroupSpawn(false);
    BubbleBonus* bubble = Bubbles().at(0);
    BubbleBonusBouncer* bouncer = bubble->bubbleBouncer.get();
    ASSERT_TRUE(RunUntil([bouncer] { return bouncer->canUpdate; }, 3)) << "the entry ends inside the bounds";
    auto* rect = bubble->GetComponent<engine::ui::RectTransform>();
    const engine::Rect bounds = Controller()->bubblesParent->rect();
    // The inset from the parent's edges that limits the bubble. With a centred parent 1000 wide
    // and an inset of 100, x may run from -400 to 400, and an `at.x` of 1 gives 500 - 100 = 400.
    const float off = bouncer->boundsOffset;
    // Put it on (or past) an edge moving outward; whatever the wobble does, it comes back.
    rect->SetAnchoredPosition(GetParam().at * engine::vec2(bounds.width * 0.5f - off, bounds.height * 0.5f - off));
    bouncer->velocity = GetParam().velocity;
    // Checked after each frame, so even a short overshoot fails. The 0.01 leaves room for float
    // rounding.
    for (int i = 0; i < 150; ++i) {
        t->Frames(1);
        const engine::vec2 p = rect->anchoredPosition();
        ASSERT_GE(p.x, bounds.x + off - 0.01f);
        ASSERT_LE(p.x, bounds.x + bounds.width - off + 0.01f);
        ASSERT_GE(p.y, bounds.y + off - 0.01f);
        ASSERT_LE(p.y, bounds.y + bounds.height - off + 0.01f);
    }
    const engine::vec2 p = rect->anchoredPosition();
    const engine::vec2 edge = GetParam().at * engine::vec2(bounds.width * 0.5f - off, bounds.height * 0.5f - off);
    // A bubble stuck on the limit would pass the range checks above, so it must also end more than
    // 50 units from where it was put.
    EXPECT_GT(glm::length(p - edge), 50.0f) << "not pinned to the edge";
}

// The corner row crosses both limits at once, so both parts of the velocity have to be turned.
INSTANTIATE_TEST_SUITE_P(Edges, BubbleBounceTest,
                         ::testing::Values(BounceCase{"Right", {1.0f, 0.0f}, {1.0f, 0.2f}},
                                           BounceCase{"Left", {-1.0f, 0.3f}, {-1.0f, -0.1f}},
                                           BounceCase{"Top", {0.2f, 1.0f}, {0.1f, 1.0f}},
                                           BounceCase{"BottomCorner", {-1.0f, -1.0f}, {-1.0f, -1.0f}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
