// The auction stage in a headless game: five bidders of the next group, the first offer a
// second in, the first auction's fixed bids then random ones over the toy's stage money,
// skips and the accept by scripted taps on the hub's auction panel, the photo with the
// winner, the feed paying twice the accepted bid, and the shop's decision step after it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/services/ApplovinManager.h"
#include "game/shop/Auctionist.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/PhoneCamera.h"
#include "game/shop/TradeController.h"
#include "game/workshop/Toy.h"
#include "tests/game/shop/ShopFixture.h"

using namespace tw;

namespace {

class AuctionTest : public tw::test::ShopFixture {
protected:
    // The trade level for a finished toy whose auction-rule stage money sums to 350.
    void StartAuction(int analyticsLevel, std::vector<int> fixedBids) {
        tapThroughAuction = false;  // the tests answer the offers themselves
        SaveAfterLevels(1, analyticsLevel);
        if (CustomersSettings* settings = CustomersSettings::asset.Mutable())
            settings->firstAuctionPeopleBetsOverrides = std::move(fixedBids);
        engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();
        Boot();
        toy = tw::test::StubSpot::MakeToy(nullptr);
        toy->stagesResult = [](Day::Task) {
            return std::vector<ToyAccuracyStageResult>{{ToyAccuracyReactionType::Good, 200.0f},
                                                       {ToyAccuracyReactionType::Good, 150.9f}};
        };
        manager->bufferedToy = toy;
        manager->currentOrder.orderType = CustomersOrder::OrderType::AuctionInvite;
        ui->LoadTradeLevel();
        t->Frames(2);
        trade = TradeController::Instance();
    }
    float Offer() const { return TradeController::lastOfferMoney; }
    void TapPanel(const char* name) {
        t->Pointer().TapNamed(name);
        t->PlayInput();
    }
    bool Shown(const engine::Ref<engine::ui::Button>& b) const { return b && b->gameObject().activeInHierarchy(); }

    Toy* toy = nullptr;
    TradeController* trade = nullptr;
    engine::LogCapture log;
};

TEST_F(AuctionTest, FixedBidsComeFirstThenRandomOnesOverTheStageMoney) {
    StartAuction(0, {100, 200});
    ASSERT_NE(trade, nullptr);
    ASSERT_EQ(trade->people.size(), 5u);
    EXPECT_FALSE(trade->IsOffering());
    // A press in the first second reads no bidder: nothing happens.
    TapPanel("DeclineButton");
    TapPanel("AcceptButton");
    EXPECT_EQ(trade->people.size(), 5u);
    EXPECT_FALSE(trade->HasEnded());
    t->Seconds(1.0);
    ASSERT_TRUE(trade->IsOffering());
    EXPECT_EQ(Offer(), 100.0f);
    EXPECT_EQ(trade->lastPerson.get(), trade->people.front().get());
    EXPECT_EQ(trade->lastPerson->LastTrigger(), "RaiseHand");
    EXPECT_GT(Auctionist::Instance()->Weight("Rig 2"), 0.0f) << "the host points at the bidder";
    TapPanel("DeclineButton");
    EXPECT_EQ(Offer(), 200.0f);
    EXPECT_EQ(trade->people.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        TapPanel("DeclineButton");
        EXPECT_GE(Offer(), 350.0f);
        EXPECT_LT(Offer(), 350.0f + 500.0f);
    }
    // Two bidders left: the panel turns to keeping the toy as the fourth skip brings the last offer.
    EXPECT_FALSE(trade->IsNextOfferAvailable());
    EXPECT_TRUE(Shown(ui->declineTradeButton));
    TapPanel("DeclineButton");
    EXPECT_EQ(trade->people.size(), 1u);
    EXPECT_FALSE(Shown(ui->declineTradeButton));
    EXPECT_TRUE(Shown(ui->toCollectionButton));
}

// Every slot of the hall, with the bubble on either side of the bidder: the whole bid bubble
// (its rectangle and its raised face) is on the screen, and one that fits stays at the head.
TEST_F(AuctionTest, EveryBidderShowsTheWholeBidBubbleOnScreen) {
    StartAuction(1, {});
    ASSERT_NE(trade, nullptr);
    ASSERT_EQ(trade->people.size(), 5u);
    const engine::vec2 screen(engine::Screen::width(), engine::Screen::height());
    int atTheHead = 0;
    for (size_t slot = 0; slot < trade->people.size(); ++slot) {
        for (const bool lookingLeft : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "slot " << slot << (lookingLeft ? " left" : " right"));
            Customer* person = trade->people[slot].get();
            CustomerBidCanvasController* bids = person->BidCanvasController();
            ASSERT_NE(bids, nullptr);
            bids->isLeftLookingCanvas = lookingLeft;
            bids->ShowOffer(99999.0f);
            t->Frames(2);
            engine::GameObject* bubble = (lookingLeft ? bids->leftCanvas : bids->rightCanvas).get();
            ASSERT_TRUE(bubble && bubble->activeInHierarchy());
            engine::Rect box = bubble->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            const engine::Transform* face = bubble->transform().Find("Face");
            ASSERT_NE(face, nullptr);
            const engine::Rect faceBox = face->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(box.x, faceBox.x), 0.0f);
            EXPECT_GE(std::min(box.y, faceBox.y), 0.0f);
            EXPECT_LE(std::max(box.x + box.width, faceBox.x + faceBox.width), screen.x);
            EXPECT_LE(std::max(box.y + box.height, faceBox.y + faceBox.height), screen.y);
            // Not pushed where it fits: the bubble's corner at the head's screen point.
            const engine::vec3 head =
                engine::render::Camera::main()->WorldToScreenPoint(person->bubbleAnchor->transform().position());
            const float cornerX = lookingLeft ? box.x + box.width : box.x;
            const bool fits = lookingLeft ? head.x - box.width >= Customer::BidScreenMargin
                                          : head.x + box.width <= screen.x - Customer::BidScreenMargin;
            // The tail stays by the bidder as far as the bubble's bottom edge reaches.
            const engine::Transform* tail = bubble->transform().Find("Tail");
            ASSERT_NE(tail, nullptr);
            const engine::Rect tailBox = tail->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            const float inset = Customer::BidTailInset * box.width / 300.0f;  // bid bubbles are 300 wide
            EXPECT_NEAR(tailBox.x + tailBox.width * 0.5f,
                        std::clamp(head.x + (lookingLeft ? -inset : inset), box.x + inset, box.x + box.width - inset),
                        1.0f);
            if (fits && head.y + box.height + 20.0f < screen.y) {
                EXPECT_NEAR(cornerX, head.x, 1.0f);
                EXPECT_NEAR(box.y, head.y, 1.0f);
                ++atTheHead;
            }
            bids->HideOffer();
        }
    }
    EXPECT_GE(atTheHead, 5) << "most bubbles fit beside their bidder";
}

// The toy on show looks out at the hall: its front (the face side) turned to the stage's camera.
TEST_F(AuctionTest, TheToyOnThePedestalFacesTheCamera) {
    StartAuction(1, {});
    ASSERT_NE(trade, nullptr);
    engine::render::Camera* camera = engine::render::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::vec3 towards = camera->transform().position() - toy->transform().position();
    towards.y = 0.0f;
    engine::vec3 front = toy->transform().forward();
    front.y = 0.0f;
    EXPECT_GT(glm::dot(glm::normalize(front), glm::normalize(towards)), 0.9f);
}

TEST(AuctionOfferTest, RandomOffersCoverTheSpreadOverTheStageMoney) {
    int low = 1 << 30, high = 0;
    for (int i = 0; i < 4000; ++i) {
        const int offer = TradeController::RandomOffer(500, 350.0f);
        low = std::min(low, offer);
        high = std::max(high, offer);
    }
    EXPECT_GE(low, 350);
    EXPECT_LE(low, 352);
    EXPECT_LE(high, 849);
    EXPECT_GE(high, 847);
    EXPECT_EQ(TradeController::RandomOffer(0, 120.7f), 120);
}

TEST_F(AuctionTest, AcceptingTheFirstOfferCheersPaysTwiceTheBidAndHandsBackToTheShop) {
    StartAuction(1, {});
    ASSERT_NE(trade, nullptr);
    t->Seconds(1.1);
    const float offer = Offer();
    const float before = PlayerStorage::Money();
    TapPanel("AcceptButton");
    ASSERT_TRUE(trade->HasEnded());
    ASSERT_EQ(trade->people.size(), 5u);
    EXPECT_EQ(trade->people[0]->LastTrigger(), "SelfCheering_2");
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(trade->people[i]->LastTrigger().rfind("Clapping_", 0), 0u) << i;
    EXPECT_TRUE(trade->levelCompletedEffects->activeSelf());
    TapPanel("AcceptButton");  // a second accept changes nothing
    EXPECT_EQ(Offer(), offer);
    // Three seconds of cheers, then the photo with the winner posing with the toy.
    t->Seconds(3.0 + 1.0);
    ASSERT_NE(InstagramController::Instance(), nullptr);
    EXPECT_EQ(trade->people[0]->transform().parent(), &trade->winnerCustomerPosition->transform());
    EXPECT_EQ(trade->people[0]->LastTrigger().rfind("PoseWithToy_", 0), 0u);
    EXPECT_NEAR(GameController::Instance()->middlePoint->transform().lossyScale().x, 0.11f, 1e-5f);
    EXPECT_EQ(InstagramController::Instance()->defaultMoneyAmount, 2 * 2 * static_cast<int>(offer))
        << "twice the bid, doubled again on the second level";
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel" && Shop(); }, 30.0));
    t->Frames(2);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), before + 4 * static_cast<int>(offer));
    EXPECT_EQ(Shop()->startPath(), ShopController::StartPath::DecisionStep) << "no second delivery of the sold toy";
    EXPECT_FALSE(manager->bufferedToy);
    EXPECT_TRUE(log.Contains("Level 2 completed"));
}

// The winner's photo from the stage's phone, in each of the winner's poses: the whole toy in
// the square picture, a good part of it, and the face in view, clear of the top and the sides.
TEST_F(AuctionTest, TheWinnersPhotoHoldsTheWholeToyAndTheFaceBelowTheTop) {
    StartAuction(1, {});
    ASSERT_NE(trade, nullptr);
    t->Seconds(1.1);
    TapPanel("AcceptButton");
    t->Seconds(3.0 + 1.0);  // the cheers, then the pose for the photo
    ASSERT_NE(InstagramController::Instance(), nullptr);
    Customer* winner = trade->people[0].get();
    engine::GameObject* holder = GameController::Instance()->middlePoint.get();
    const engine::Transform* head = winner->transform().Find("Rig/Head");
    PhoneCamera* phone = trade->phoneCamera.get();
    ASSERT_TRUE(holder && head && phone && phone->camera && winner->customerAnimator);
    engine::render::Camera* lens = phone->camera.get();
    // Viewport points of the square photo (the lens itself has the screen's aspect now).
    auto inPhoto = [&](engine::vec3 p) {
        engine::vec3 v = lens->WorldToViewportPoint(p);
        v.x = 0.5f + (v.x - 0.5f) * lens->aspect();
        return v;
    };
    for (const int pose : winner->isMale ? std::vector<int>{4, 5, 6} : std::vector<int>{1, 2, 3}) {
        SCOPED_TRACE("PoseWithToy_" + std::to_string(pose));
        winner->customerAnimator->SetTrigger("PoseWithToy_" + std::to_string(pose));
        t->Seconds(1.0);
        phone->FrameToy(*holder, &head->gameObject());  // as the shot is aimed
        engine::vec3 low(1e9f), high(-1e9f);
        for (const engine::render::Renderer* r : holder->GetComponentsInChildren<engine::render::Renderer>()) {
            const engine::Bounds b = r->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::vec3 v = inPhoto({corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                                corner & 4 ? b.max().z : b.min().z});
                low = glm::min(low, v);
                high = glm::max(high, v);
            }
        }
        EXPECT_GT(low.z, 0.0f) << "the toy is in front of the phone";
        EXPECT_GE(low.x, 0.0f);
        EXPECT_LE(high.x, 1.0f);
        EXPECT_GE(low.y, 0.0f);
        EXPECT_LE(high.y, 1.0f);
        EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 0.2f) << "the toy is clear, not a speck";
        const engine::vec3 face = inPhoto(head->position());
        EXPECT_GT(face.z, 0.0f);
        EXPECT_GT(face.x, 0.1f) << "the face is not cut by the picture's sides";
        EXPECT_LT(face.x, 0.9f) << "the face is not cut by the picture's sides";
        EXPECT_LT(face.y, 0.72f) << "the face's top is not cut by the picture's top";
    }
}

TEST_F(AuctionTest, DismissingEveryBidderEndsOnceWithAPhotoWithoutAPoseAndPaysTheLastOffer) {
    StartAuction(1, {});
    ASSERT_NE(trade, nullptr);
    t->Seconds(1.1);
    for (int i = 0; i < 4; ++i) TapPanel("DeclineButton");
    ASSERT_TRUE(Shown(ui->toCollectionButton));
    const float last = Offer();
    TapPanel("ToCollectionButton");
    EXPECT_TRUE(trade->HasEnded());
    EXPECT_TRUE(trade->people.empty());
    trade->ChooseAnotherPerson();  // a late skip: the auction is over
    trade->AcceptPerson();
    t->Seconds(0.5 + 1.0);
    InstagramController* feed = InstagramController::Instance();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->defaultMoneyAmount, 2 * 2 * static_cast<int>(last));
    const float before = PlayerStorage::Money();
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel" && Shop(); }, 30.0));
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), before + 4 * static_cast<int>(last));
    EXPECT_EQ(log.Count("Level 2 completed"), 1) << "one photo cycle";
}

}  // namespace
