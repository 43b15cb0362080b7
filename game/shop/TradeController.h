// The auction stage: five bidders of the next group stand at their spawn points with the
// finished toy on show; a second after set-up the first bids, and the host points at whoever
// bids. The hub's panel skips an offer (the bidder walks off and the next one bids) or
// accepts it (cheers, then the photo with the winner). The photo's feed pays the accepted
// bid; then the stage hands back to the shop. Accept and skip do nothing before the first
// offer or once the auction has ended.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/shop/Customer.h"
#include "game/shop/PhoneCamera.h"

namespace tw {

class TradeController : public engine::Component {
public:
    static constexpr int Bidders = 5;
    static const engine::Color FogColor;
    static constexpr float FogStart = 13.0f, FogEnd = 45.7f;

    // The current offer (kept until the level ends).
    static inline float lastOfferMoney = 0.0f;

    engine::Ref<engine::GameObject> levelCompletedEffects;
    std::vector<engine::Ref<engine::GameObject>> customersSpawnPoints;
    std::vector<engine::Ref<Customer>> people;
    std::vector<Customer::Path> customerPaths;  // walk-off paths, front first
    engine::Ref<Customer> lastPerson;
    int personOfferIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> gameObjectsToHideOnPhoto;
    engine::Ref<engine::GameObject> winnerCustomerPosition;
    engine::Ref<PhoneCamera> phoneCamera;
    std::vector<int> peopleBetsOverrides;

    static TradeController* Instance();
    bool IsNextOfferAvailable() const { return people.size() != 2; }
    bool IsOffering() const { return state_ == State::Offering; }
    bool HasEnded() const { return state_ == State::Ended; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChooseAnotherPerson();
    void AcceptPerson();
    void ConfigurePhotoPose();
    engine::Routine PhotoCycle();
    void EndAuction();
    // A random offer: r in [0, spread) plus the toy's stage money under the auction rules.
    static int RandomOffer(int spread, float stageMoney);

private:
    void SetUp();
    void Dismiss();
    void NextOffer();
    float AuctionStageMoney() const;
    enum class State { Waiting, Offering, Ended };
    State state_ = State::Waiting;
};

}  // namespace tw
