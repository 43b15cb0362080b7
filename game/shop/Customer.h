// A person of the shop floor: walks along the room's paths, greets, shows its order in a
// bubble, reacts to the finished toy with face and body, takes a selfie with it, and at the
// auction bids and cheers. Built by code from a CustomerLook: a chubby body, a skinned face
// (blend shape 0 sad, 1 smile), hand points for the toy, a hidden phone, and a screen canvas
// that follows the head with the order bubble and the two bid bubbles.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/path/BezierPath.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/CustomerBidCanvasController.h"
#include "game/shop/CustomersSettings.h"
#include "game/state/CustomersOrder.h"

namespace tw {

class PhoneCamera;

class Customer : public engine::Component {
public:
    enum class MovingType {
        ToTable = 0,
        FromTableWithoutToy = 1,
        FromTableWithToy = 2,
        ToTableWithBrokenToy = 3
    };
    using Path = std::shared_ptr<const engine::path::BezierPath>;

    static constexpr const char* MaleAnimationIndexKey = "MaleAnimationIndex";
    static constexpr const char* FemaleAnimationIndexKey = "FemaleAnimationIndex";
    static constexpr float PopUpFadeSeconds = 0.25f;
    // A bid bubble keeps this far inside the screen; its face sits BidFaceLift above its rectangle.
    static constexpr float BidScreenMargin = 8.0f;
    static constexpr float BidFaceLift = 10.0f;
    // The tail's centre sits this far in from the bubble's corner at the head.
    static constexpr float BidTailInset = 34.0f;

    // A person of that look under parent at the given place.
    static Customer* Create(const CustomerLook& look, engine::Transform* parent, const engine::vec3& position,
                            const engine::quat& rotation);
    // Seconds of a walk of that type.
    static float WalkSeconds(MovingType type);
    // The greeting trigger for the stored counter value n: "Greetings_1".."3" for men, "4".."6" for women.
    static std::string GreetingTrigger(bool isMale, int n);
    // Where a bid bubble anchored at `at` goes so that all of it stays on a canvas of that size.
    static engine::vec2 KeepOnScreen(engine::vec2 at, const engine::ui::RectTransform& bubble, engine::vec2 canvasSize);

    engine::Ref<CustomerBidCanvasController> customerBidCanvasController;
    engine::Ref<engine::GameObject> phone;
    engine::Ref<engine::render::SkinnedMeshRenderer> faceMeshRenderer;
    engine::Ref<engine::GameObject> toyPointTwoHands, toyPointOneHand;
    engine::Ref<engine::ui::CanvasGroup> popUpCanvasGroup;
    engine::Ref<engine::ui::Image> referenceImage;
    engine::Ref<engine::GameObject> bubbleAnchor;  // the head point the screen canvas follows
    engine::Ref<engine::GameObject> canvasRoot;
    bool isMale = false;
    CustomersOrder currentOrder;
    engine::Ref<engine::anim::Animator> customerAnimator;

    CustomerBidCanvasController* BidCanvasController() const { return customerBidCanvasController.get(); }

    void Awake() override;
    void LateUpdate() override;

    void MoveOnPath(Path path, MovingType movingType);
    // Walks of the current or last MoveOnPath / Leave are over.
    bool IsWalking() const { return walking_; }
    void ShowPopUp();
    engine::Routine ShowGoodEmotion();
    engine::Routine ShowNeutralEmotion();
    engine::Routine ShowBadEmotion();
    void TakePhoto(PhoneCamera& phoneCamera, engine::GameObject& toy);
    void ShowOffer(float moneyAmount);
    void HideOffer(Path leavePath = nullptr);
    void Leave(Path leavePath);
    void Cheers();
    void SelfCheers();
    void PoseWithToy();

    // The last trigger set (for tests and logs).
    const std::string& LastTrigger() const { return lastTrigger_; }

private:
    engine::Routine Walk(Path path, std::string trigger, float duration, MovingType type, bool leaving);
    void Trigger(const std::string& name);
    void Greet();
    void SetFace(int shape, float weight);

    std::string lastTrigger_;
    bool walking_ = false;
};

}  // namespace tw
