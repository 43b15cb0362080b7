// The tutorial's hand-pointer hints. A station asks for one of twelve steps by its key; the
// hand moves, taps or swipes between the designers' points on the hub's canvas until the
// station reports that the player did it (the step's key is stored as passed) or that the
// station finished anyway (the hint is only hidden). A passed step comes back only to a player
// who stays idle for 3 s. A press hides the hand; it comes back 1 s after the release. Nothing
// is shown while the game's tutorial setting is off.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ContentKey.h"

namespace tw {

class Tutorial : public engine::Component {
public:
    static constexpr const char* ScrollToyHolderKey = "ScrollToyHolderTutorialStep";
    static constexpr const char* DropToyOnConveyorKey = "DropToyOnConveyorTutorialStep";
    static constexpr const char* DropMaterialOnToyKey = "DropMaterialOnToyTutorialStep";
    static constexpr const char* DropBombInWaterKey = "DropBombInWaterTutorialStep";
    static constexpr const char* DropToyInWaterKey = "DropToyInWaterTutorialStep";
    static constexpr const char* HoldToyInWaterKey = "HoldToyInWaterTutorialStep";
    static constexpr const char* DragStickerOnToyKey = "DragStickerOnToyTutorialStep";
    static constexpr const char* InflateToyKey = "InflateToyTutorialStep";
    static constexpr const char* DragPaintingSprayOnToyKey = "DragPaintingSprayOnToyTutorialStep";
    static constexpr const char* DragAccesoirOnToyKey = "DragAccesoirOnToyTutorialStep";
    static constexpr const char* TapOnCanPainterKey = "TapOnCanPainterTutorialStep";
    static constexpr const char* TapOnToyWithCanPainterKey = "TapOnToyWithCanPainterTutorialStep";

    static constexpr float RepeatDelaySeconds = 3.0f;  // a passed step, for an idle player
    static constexpr float GraceSeconds = 2.0f;        // presses ignored after the tutorial starts
    static constexpr float ResumeSeconds = 1.0f;       // the hand comes back after a release
    static constexpr float FadeSeconds = 0.3f;
    static constexpr float HandSpeed = 1.3f;  // canvas units a second (a unit: a tenth of its height)

    struct StagePoints {
        std::vector<engine::Ref<engine::ui::RectTransform>> points;
    };
    // How a step hears its station: completeOn(f) calls f when the player did the step,
    // hideOn(f) when the station ended anyway. Either may be empty.
    struct StepListeners {
        std::function<void(std::function<void()>)> completeOn;
        std::function<void(std::function<void()>)> hideOn;
        // The station is still there (a delayed show of a station that has gone does nothing).
        std::function<bool()> stationAlive;
    };

    engine::Ref<engine::ui::RectTransform> currentCanvas;
    engine::Ref<engine::GameObject> tapCircle;
    std::vector<StagePoints> stagesPoints;  // eight entries, one per station and the swipe
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::ui::Image> image;
    float seconds = 0.0f;
    engine::tween::Sequence seq;
    bool canDrag = false;
    bool needToKillDotween = false;
    bool isNeededTutorialAfterDelay = false;
    engine::RoutineHandle moveHandCoroutine;
    bool isLeftBorderOffscreen = false, isRightBorderOffscreen = false;
    std::string lastRequestedStep;  // the last step a station asked for
    int currentStep = 0;            // the step index a tray reports when it snaps (TutorStep)

    void Awake() override;
    void LateUpdate() override;

    // The only entry point: the stations ask for a step.
    void ShowTutorial(const std::string& key, bool ignorePassedTutorialStep, StepListeners listeners = {});
    // Ends the running hint; a non-empty key is stored as passed.
    void CompleteTutorStep(const std::string& key);
    static bool IsPassed(const std::string& key);

    void FadeShowHand();
    void FadeHideHand();
    bool CanInvokeFindContentPoint(ContentKey key) const;
    // The first tray item of the key on the canvas, and whether it is off either side.
    engine::vec2 FindContentPoint(ContentKey key, bool& isOffRightBorder, bool& isOffLeftBorder) const;

    // The hand as it stands (for the game's checks and the tests).
    bool IsHandShown() const;

private:
    struct Step {
        int stage = 0;
        int from = 0, to = 0;
        enum class Animation { Move, MoveWithTap, Tap, FollowSpray, FollowCan } animation = Animation::Move;
    };
    static const Step* StepOf(const std::string& key);
    engine::ui::RectTransform* Point(int stage, int index) const;
    void StartStep(const std::string& key, const Step& step, const StepListeners& listeners);
    void MoveHandFromPointToPoint(engine::ui::RectTransform* a, engine::ui::RectTransform* b);
    // The first step of each pass of the hand's move: dragging allowed, the hand put back at
    // `from` and fading in.
    std::function<void()> HandBackAt(engine::Ref<engine::ui::RectTransform> from);
    void MoveHandFromPointToPointWithTap(engine::ui::RectTransform* a, engine::ui::RectTransform* b);
    void TapHand(engine::ui::RectTransform* p);
    engine::Routine MoveHandCoroutine(engine::Ref<engine::ui::RectTransform> start, engine::Ref<engine::ui::RectTransform> end);
    engine::Routine FollowContent(engine::Ref<engine::ui::RectTransform> point, ContentKey key);
    engine::Routine ShowTutorialDelayed(std::string key, StepListeners listeners);
    float MoveSeconds(engine::ui::RectTransform* a, engine::ui::RectTransform* b) const;
    void StopFollow();

    engine::RoutineHandle followCoroutine_;
    engine::Ref<engine::ui::RectTransform> followedPoint_;
    engine::vec2 followedPointStart_{0.0f};
    float handScale_ = 1.0f;
};

}  // namespace tw
