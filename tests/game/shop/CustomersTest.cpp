// Customers and orders: the rotations and their counters, the data errors refused at load,
// greetings, bids, the reaction score, emotions that end in the hand-over pose, and lending
// a video toy for one order; the selfie's photo framing the toy.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/shop/Auctionist.h"
#include "game/shop/CustomerAnimator.h"
#include "game/shop/CustomerBidCanvasController.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/PhoneCamera.h"
#include "game/shop/ShopAssets.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/ToyAccuracyStageResult.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/game/workshop/StubSpot.h"

using namespace tw;

namespace {

// Builds settings in memory, so a test decides how long the lists are instead of relying on the
// shipped data. Customers are named C0, C1 and so on and the four orders O0 to O3, so the name a
// lookup returns tells which index it picked. Tests of plain rules start from here or from literal
// values, while those that need bodies, faces and animation use the loaded settings and step a
// running engine through the shop fixture.
CustomersSettings Sized(size_t customers, size_t groups = 2) {
    CustomersSettings s;
    for (size_t i = 0; i < customers; ++i) s.customers.push_back({std::string(1, 'C') += std::to_string(i)});
    s.customerGroups.resize(groups);
    s.orders.resize(4);
    s.repairOrders.resize(2);
    for (size_t i = 0; i < s.orders.size(); ++i) s.orders[i].name = std::string(1, 'O') += std::to_string(i);
    return s;
}

// These tests touch preferences, player storage, assets and static rules but create no scene
// objects, so there is no time to step.
class CustomersTest : public tw::test::PlayerStorageFixture {};

// An index is stored raw and reduced by the list length at lookup. With three customers 7 gives 1
// and -4 gives 2; with four orders 5 gives 1 and -1 gives 3.
TEST_F(CustomersTest, RotationsWrapAndNeverGoNegative) {
    const CustomersSettings s = Sized(3);
    engine::Prefs::SetInt(CustomersSettings::NextShopCustomerIndexKey, 7);
    // Starts at a value that is not the stored one, so reading 7 afterwards proves that
    // GetNextCustomer wrote its out parameter.
    int index = -5;
    EXPECT_EQ(s.GetNextCustomer(index).name, "C1");
    EXPECT_EQ(index, 7) << "the stored value is handed out unreduced";
    EXPECT_EQ(s.GetCustomer(7).name, "C1");
    // The remainder of a negative number is negative in C++ (-1 % 3 is -1), so the lookup has to
    // lift the result into range before it indexes the list.
    EXPECT_EQ(s.GetCustomer(-1).name, "C2") << "a wheel order first in a run names the last customer";
    EXPECT_EQ(s.GetCustomer(-4).name, "C2");
    EXPECT_EQ(s.FindCustomerOrder(5).name, "O1");
    EXPECT_EQ(s.FindCustomerOrder(-1).name, "O3");
    // Advancing is a separate step. Reading 8 here shows that the lookups above left the stored 7
    // alone and that the update adds one without wrapping at the list length.
    CustomersSettings::UpdateCustomersQueue();
    EXPECT_EQ(engine::Prefs::GetInt(CustomersSettings::NextShopCustomerIndexKey), 8);
}

TEST_F(CustomersTest, BidderGroupsTakeTurnsAndFirstAuctionBidsOnlyAtTheStart) {
    CustomersSettings s = Sized(3, 2);
    s.customerGroups[0].customers = {{"A"}};
    s.customerGroups[1].customers = {{"B"}};
    std::string order;
    // Here the call itself moves the turn on, unlike the customer lookup, which waits for
    // UpdateCustomersQueue. Four calls over two groups show the wrap.
    for (int i = 0; i < 4; ++i) order += s.GetNextCustomerGroup().customers[0].name;
    EXPECT_EQ(order, "ABAB");
    s.firstAuctionPeopleBetsOverrides = {10, 20};
    PlayerStorage::SetCurrentAnalyticsLevel(0);
    EXPECT_EQ(s.GetPeopleBetsOverrides(), (std::vector<int>{10, 20}));
    // The list still holds 10 and 20, so the empty result comes from the level and not from
    // missing data.
    PlayerStorage::SetCurrentAnalyticsLevel(1);
    EXPECT_TRUE(s.GetPeopleBetsOverrides().empty());
}

// InitializeOrders(false) has to leave the normal lists as they are; with true the review lists
// take their place, for customer orders and repair orders alike.
TEST_F(CustomersTest, ReviewPhaseSwapsTheOrderListsOnlyWhenOn) {
    CustomersSettings s = Sized(1);
    s.configOrdersForReview.resize(1);
    s.configOrdersForReview[0].name = "R";
    s.configRepairOrdersForReview.resize(1);
    s.configRepairOrdersForReview[0].name = "RR";
    s.InitializeOrders(false);
    EXPECT_EQ(s.orders.size(), 4u);
    s.InitializeOrders(true);
    // The review list has one entry, so index 3 wraps to 0. Had the review order been appended to
    // the four normal ones, index 3 would still return O3.
    EXPECT_EQ(s.FindCustomerOrder(3).name, "R");
    EXPECT_EQ(s.FindRepairOrder(0).name, "RR");
}

// The wrapped lookups have no entry to return from an empty list, so loading must stop with an
// AssetError that names the field at fault.
TEST_F(CustomersTest, EmptyRotationsAndGroupsNotOfFiveAreRefusedAtLoad) {
    const CustomerLook one{"X"};
    // A valid group of five names; one of the cases erases an entry from it to get the refused
    // count of four.
    const nlohmann::json five = nlohmann::json::array(
        {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}, {{"name", "d"}}, {{"name", "e"}}});
    // Returns a new document on each call, so the damage done by one case does not carry over into
    // the next.
    auto base = [&] {
        return nlohmann::json{{"customers", {{{"name", "a"}}}},
                              {"customerGroups", {{{"customers", five}}}},
                              {"orders", {{{"name", "o"}}}},
                              {"repairOrders", {{{"name", "r"}}}},
                              {"configOrdersForReview", {{{"name", "o"}}}},
                              {"configRepairOrdersForReview", {{{"name", "r"}}}}};
    };
    // Each text must appear in the error message. The cases cover an empty list, a key missing
    // altogether and a group of the wrong size, whose message must also give the count found.
    const std::pair<const char*, std::function<void(nlohmann::json&)>> cases[] = {
        {"customers", [](nlohmann::json& j) { j["customers"] = nlohmann::json::array(); }},
        {"customerGroups", [](nlohmann::json& j) { j["customerGroups"] = nlohmann::json::array(); }},
        {"orders", [](nlohmann::json& j) { j["orders"] = nlohmann::json::array(); }},
        {"configRepairOrdersForReview", [](nlohmann::json& j) { j.erase("configRepairOrdersForReview"); }},
        {"customerGroups[0].customers: 4",
         [](nlohmann::json& j) { j["customerGroups"][0]["customers"].erase(0); }},
    };
    // The undamaged document has to load first; otherwise the refusals below could come from a
    // mistake in the base and prove nothing about the spoiled field.
    CustomersSettings ok;
    EXPECT_NO_THROW(engine::JsonRead(base(), ok, "Customers.json"));
    for (const auto& [field, spoil] : cases) {
        nlohmann::json j = base();
        spoil(j);
        CustomersSettings s;
        // Reaching the line after JsonRead means the bad data was accepted. An exception of
        // another type is not caught here, so it fails the test too.
        try {
            engine::JsonRead(j, s, "Customers.json");
            ADD_FAILURE() << field << ": accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
    (void)one;
}

// The variant is the greeting count modulo three, plus 1 for men and plus 4 for women, so the two
// sets do not overlap.
TEST_F(CustomersTest, GreetingsCycleThroughEachSexsOwnVariants) {
    // The count is zero-based: 3 is the fourth greeting, and 3 modulo 3 leads back to the first
    // variant.
    EXPECT_EQ(Customer::GreetingTrigger(true, 3), "Greetings_1") << "a man's 4th greeting";
    std::string male, female;
    // Six greetings run through each set twice. Keeping just the last character works because the
    // variant numbers have a single digit.
    for (int n = 0; n < 6; ++n) {
        male += Customer::GreetingTrigger(true, n).back();
        female += Customer::GreetingTrigger(false, n).back();
    }
    EXPECT_EQ(male, "123123");
    EXPECT_EQ(female, "456456");
}

TEST_F(CustomersTest, BidsReadAsPlainNumbersWithADollarSign) {
    // The fractions are exact in binary, so the text can be compared literally. The largest amount
    // guards against exponent notation: a general format with six significant digits would print
    // it as 2e+07.
    const std::pair<float, const char*> cases[] = {{1500.0f, "1500 $"},
                                                   {12.5f, "12.5 $"},
                                                   {0.0f, "0 $"},
                                                   {99.25f, "99.25 $"},
                                                   {20000000.0f, "20000000 $"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(CustomerBidCanvasController::FormatBid(amount), text) << amount;
}

TEST_F(CustomersTest, ReactionNeedsThreeMoreGoodStagesThanBadOnes) {
    using R = ToyAccuracyReactionType;
    // The rows fit one score, good stages minus bad ones: 3 gives Good, 2 gives Neutral and less
    // gives Bad. Three good and one bad make 2, hence Neutral; neutral and None stages add
    // nothing, and an empty list scores 0, hence Bad.
    const std::pair<std::vector<R>, R> cases[] = {
        {{R::Good, R::Good, R::Good}, R::Good},
        {{R::Good, R::Good, R::Neutral}, R::Neutral},
        {{R::Good, R::Good, R::Bad}, R::Bad},
        {{R::Good, R::Neutral, R::Neutral}, R::Bad},
        {{R::Good, R::Good, R::Good, R::Bad}, R::Neutral},
        {{}, R::Bad},
        {{R::Good, R::Good, R::None}, R::Neutral},
    };
    for (const auto& [stages, expected] : cases) {
        std::vector<ToyAccuracyStageResult> results;
        // The second value stays zero, so the outcome can depend on the reaction types alone.
        for (R r : stages) results.push_back({r, 0.0f});
        EXPECT_EQ(ShopController::Reaction(results), expected) << stages.size() << " stages";
    }
}

// The check returns its findings as text, so an empty list is a pass. It runs over the shipped
// data with the review phase off and on, then over a copy with one deliberate mistake to prove
// that it can find one.
TEST_F(CustomersTest, ShippedOrdersAskOnlyForOwnedContentAndTheCheckFindsAMiss) {
    const auto& customers = engine::Assets::Load<CustomersSettings>(CustomersSettings::ResourcePath);
    const auto& storage = engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath);
    const auto& unlock = engine::Assets::Load<UnlockContentSettings>(UnlockContentSettings::ResourcePath);
    // Pins the shipped cast at six customers, three of them men; a change to the customer data has
    // to be matched here.
    EXPECT_EQ(customers.customers.size(), 6u);
    int men = 0;
    for (const auto& c : customers.customers) men += c.isMale ? 1 : 0;
    EXPECT_EQ(men, 3);
    for (bool review : {false, true})
        EXPECT_TRUE(ShopAssets::CheckOrdersOverDayPlan(customers, storage, unlock, review).empty()) << review;
    // A first order asking for a colour that unlocks only on day 1.
    CustomersSettings spoiled = customers;
    spoiled.orders[0].correctColor = ContentKey::Color_Pink;
    const auto problems = ShopAssets::CheckOrdersOverDayPlan(spoiled, storage, unlock, false);
    // One wrong colour must give one finding. The assertion also stops the test before problems[0]
    // is read from an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("orders[0].correctColor: Color_Pink"), std::string::npos) << problems[0];
}

// Customers here live in a running engine: the tests step time through t or RunUntil to let
// animations and routines advance, and destroy what they created before they go on.
class CustomerActorTest : public tw::test::ShopFixture {};

// The first loop checks how every shipped customer looks when just created, with the phone hidden
// and the pop-up transparent. The second plays the reactions and waits for the pose from which the
// toy is handed over.
TEST_F(CustomerActorTest, EveryReactionEndsInTheHandOverPose) {
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    for (const CustomerLook& look : settings->customers) {
        // The rotation lists w first, so {1, 0, 0, 0} means no turn; the selfie test uses {0, 0,
        // 1, 0}, half a turn about the vertical axis.
        Customer* c = Customer::Create(look, nullptr, {0, 0, 0}, {1, 0, 0, 0});
        if (look.isMale) {
            EXPECT_FALSE(c->toyPointTwoHands->transform().children().empty()) << look.name;
        }
        EXPECT_FALSE(c->phone->activeInHierarchy());
        EXPECT_FLOAT_EQ(c->popUpCanvasGroup->alpha(), 0.0f);
        engine::Destroy(&c->gameObject());
    }
    for (const char* trigger :
         {"StopClapping", "NeutralToyReaction_0", "BadToyReaction_0", "BadToyReaction_1"}) {
        // A new customer for each trigger keeps the pose reached by one reaction from satisfying
        // the wait of the next.
        Customer* c = Customer::Create(settings->customers[0], nullptr, {0, 0, 0}, {1, 0, 0, 0});
        t->Frames(2);
        // StopClapping ends a reaction that must already be running, so clapping is started first
        // and given 0.3 seconds to get going.
        if (std::string(trigger) == "StopClapping") c->customerAnimator->SetTrigger("StartClapping");
        t->Seconds(0.3);
        c->customerAnimator->SetTrigger(trigger);
        // Waits for a tag rather than a state name, so reactions may end in different states as
        // long as those carry the hand-over tag.
        EXPECT_TRUE(RunUntil(
            [&] {
                return c->customerAnimator->GetCurrentAnimatorStateInfo(0).IsTag(
                    CustomerAnimator::GiftStartTag);
            },
            4.0))
            << trigger;
        engine::Destroy(&c->gameObject());
        t->Frames(1);
    }
}

// The selfie's photo, from either phone spot of the room and for a woman and a man: the toy
// on the raised fist is wholly in the picture and fills a good part of it, the face beside
// it, and the phone is back in its place after the shot.
TEST_F(CustomerActorTest, TheSelfieFramesTheToyBesideTheFaceFromEitherPhone) {
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    // Slot 0 takes the first woman and slot 1 the first man in the list; a null left in either
    // means the cast lacks one of them.
    const CustomerLook* looks[2] = {};
    for (const CustomerLook& look : settings->customers)
        if (!looks[look.isMale ? 1 : 0]) looks[look.isMale ? 1 : 0] = &look;
    ASSERT_TRUE(looks[0] && looks[1]);
    const engine::vec3 phoneSpots[] = {{1.4f, 5.2f, -4.6f}, {-1.4f, 5.6f, -4.4f}};  // the shop's, at full size
    for (const CustomerLook* look : looks)
        for (const engine::vec3& spot : phoneSpots) {
            SCOPED_TRACE(look->name + (spot.x > 0 ? ", phone on the right" : ", phone on the left"));
            Customer* c = Customer::Create(*look, nullptr, {0, 0, 0}, {0, 0, 1, 0});  // facing the phones
            engine::GameObject* phoneGo = engine::GameObject::Create("PhoneCamera");
            phoneGo->transform().SetPosition(spot);
            phoneGo->transform().LookAt({0, 4.6f, 0});
            auto* lens = phoneGo->AddComponent<engine::render::Camera>();
            lens->SetFieldOfView(45.0f);
            auto* phone = phoneGo->AddComponent<PhoneCamera>();
            // The phone is put together in code, so its lens has to be assigned before TakePhoto
            // and TakeScreenshot use it.
            phone->camera = lens;
            Toy* toy = test::StubSpot::MakeToy(nullptr);
            toy->transform().SetLocalScale(engine::vec3(0.2f));  // the delivered toy at the room's full size
            toy->transform().SetPosition(c->toyPointTwoHands->transform().position());
            t->Frames(2);
            c->TakePhoto(*phone, toy->gameObject());
            t->Seconds(0.8);
            phone->TakeScreenshot(400, 400);  // as the feed asks for it
            // Measured right after the picture is requested, before further frames let the phone
            // return. The limits start inverted so that the first corner replaces both; if the toy
            // had no renderer they would stay inverted and the size check below would fail.
            engine::vec3 low(1e9f), high(-1e9f);
            for (const engine::render::Renderer* r : toy->gameObject().GetComponentsInChildren<engine::render::Renderer>())
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Bounds b = r->bounds();
                    // The three bits of the corner number choose the larger or smaller bound per
                    // axis: corner 5, binary 101, is max x, min y, max z.
                    const engine::vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                         corner & 4 ? b.max().z : b.min().z);
                    // Viewport coordinates run from 0 to 1 across the picture, and z is the
                    // distance in front of the lens. A point behind the lens can still give a
                    // plausible x and y, so z is checked too.
                    const engine::vec3 v = lens->WorldToViewportPoint(p);
                    low = glm::min(low, v);
                    high = glm::max(high, v);
                }
            const engine::vec3 head = c->transform().Find("Rig/Head")->position();
            EXPECT_GT(low.z, 0.0f) << "the toy is in front of the phone";
            EXPECT_GT(low.x, -0.05f);
            EXPECT_LT(high.x, 1.05f);
            EXPECT_GT(low.y, -0.05f);
            EXPECT_LT(high.y, 1.05f);
            // Takes the larger of width and height: a toy from 0.3 to 0.7 across covers 0.4 and
            // passes even if it is low.
            EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 0.35f) << "the toy fills a good part of the picture";
            const engine::vec3 face = lens->WorldToViewportPoint(head);
            // The face's middle may be past the edge; the face (half a metre across) still shows.
            EXPECT_GT(face.z, 0.0f);
            EXPECT_GT(face.x, -0.3f);
            EXPECT_LT(face.x, 1.3f);
            EXPECT_GT(face.y, 0.0f);
            EXPECT_LT(face.y, 1.3f);
            t->Frames(2);  // the picture is delivered
            EXPECT_NEAR(glm::distance(phoneGo->transform().position(), spot), 0.0f, 1e-4f) << "back in its place";
            engine::Destroy(&toy->gameObject());
            engine::Destroy(phoneGo);
            engine::Destroy(&c->gameObject());
            t->Frames(1);
        }
}

// The auction's host cheers when the toy is sold, then stands idle again.
TEST_F(CustomerActorTest, TheAuctionHostCheersAtTheSale) {
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    // The auctioneer has a look of its own outside the customers list but gets the same body,
    // whose animator the host component then borrows.
    Customer* c = Customer::Create(settings->auctioneer, nullptr, {0, 0, 0}, {1, 0, 0, 0});
    auto* host = c->gameObject().AddComponent<Auctionist>();
    host->animator = c->customerAnimator;
    t->Frames(2);
    // Capturing starts after the set-up, so the check on log levels at the end judges just the
    // cheer and the return to idle.
    engine::LogCapture log;
    host->HappyReact();
    // Leaving Idle has to be seen first; without this wait the next one would succeed at once for
    // a host that had not reacted.
    EXPECT_TRUE(RunUntil([&] { return !c->customerAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 1.0))
        << "the host reacts";
    EXPECT_TRUE(RunUntil([&] { return c->customerAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 4.0))
        << "and goes back to idle";
    for (const auto& line : log.lines()) EXPECT_TRUE(line.level == engine::LogLevel::Info) << line.text;
    engine::Destroy(&c->gameObject());
}

TEST_F(CustomerActorTest, FaceTakesTheEmotionsBlendShapes) {
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    struct Case {
        const char* name;
        // A pointer to the emotion method lets one loop body run the three emotions.
        engine::Routine (Customer::*emotion)();
        float sad, smile;
    };
    // Shape 0 is sadness and shape 1 the smile; the two weights add up to 100, with neutral
    // halfway.
    const Case cases[] = {{"good", &Customer::ShowGoodEmotion, 0, 100},
                          {"neutral", &Customer::ShowNeutralEmotion, 50, 50},
                          {"bad", &Customer::ShowBadEmotion, 100, 0}};
    for (const Case& c : cases) {
        Customer* customer = Customer::Create(settings->customers[1], nullptr, {0, 0, 0}, {1, 0, 0, 0});
        // The call only yields the routine, and StartRoutine runs it. The inner parentheses are
        // needed because a call binds tighter than ->*.
        customer->StartRoutine((customer->*c.emotion)());
        t->Seconds(1.0);
        EXPECT_NEAR(customer->faceMeshRenderer->GetBlendShapeWeight(0), c.sad, 0.5f) << c.name;
        EXPECT_NEAR(customer->faceMeshRenderer->GetBlendShapeWeight(1), c.smile, 0.5f) << c.name;
        engine::Destroy(&customer->gameObject());
        t->Frames(1);
    }
}

TEST_F(CustomerActorTest, LendingTakesBackOnlyWhatWasNotOwned) {
    // Toy_Cute_Dragon is video content; what it binds comes with it when it is unlocked.
    for (bool ownedBefore : {false, true}) {
        SCOPED_TRACE(ownedBefore ? "bought before the order" : "lent for the order");
        // Storage outlives a pass of the loop, so both the ownership and the list of lent content
        // are cleared before each case.
        PlayerStorage::RemoveObtaintContent({ContentKey::Toy_Cute_Dragon});
        PlayerStorage::ClearBuffer();
        if (ownedBefore) UnlockContentManager::ObtainContent({ContentKey::Toy_Cute_Dragon});
        engine::GameObject* root = t->Create("Shop");
        ShopController* shop = root->AddComponent<ShopController>();
        Customer* customer = Customer::Create(CustomersSettings::asset.Value()->customers[0],
                                              &root->transform(), {0, 0, 0}, {1, 0, 0, 0});
        customer->currentOrder.toyKey = ContentKey::Toy_Cute_Dragon;
        // The shop learns which toy to lend from its current customer's order, so both must be set
        // before the unlock.
        shop->currentCustomer = customer;
        shop->TemporaryUnlockRewardToy();
        EXPECT_TRUE(PlayerStorage::IsContentObtained(ContentKey::Toy_Cute_Dragon));
        // The buffer records what was lent: one key for a toy the player lacked, none for one
        // already bought. That difference tells the end of the level what to take back.
        EXPECT_EQ(PlayerStorage::BufferContentKeys().size(), ownedBefore ? 0u : 1u);
        PlayerStorage::SetCurrentLevelIndex(7);  // a rotated order, long after the second level
        GameManager::Instance()->LevelCompleted();
        // After the level a lent toy is gone again and a bought one stays, and the buffer is empty
        // in both cases.
        EXPECT_EQ(PlayerStorage::IsContentObtained(ContentKey::Toy_Cute_Dragon), ownedBefore);
        EXPECT_TRUE(PlayerStorage::BufferContentKeys().empty());
        engine::Destroy(root);
        t->Frames(1);
    }
}

}  // namespace
