// The game's fixed set of shared signals, for parts of the game that hold no reference to
// each other: sound requests, bonus-screen requests, a few others.
#pragma once

#include "game/framework/Signal.h"

namespace tw {

// Gathers the signals as inline static members, so all code that includes the header shares one
// instance of each and reaches it through the class name without creating a Hub. Signals that
// carry no data use the Signal alias, and those with a payload use SignalOf with its type. Nothing
// here links one signal to another: an open and a close signal are independent objects, and
// keeping them paired is up to the code that raises them.
class Hub {
public:
    using Signal = SignalsFramework::Signal<>;
    template <class T>
    using SignalOf = SignalsFramework::Signal<T>;

    static inline Signal OpenMachineClawGame;
    static inline Signal CloseMachineClawGame;
    static inline Signal FloorRoomUpgrade;
    static inline Signal WallRoomUpgrade;
    static inline Signal InteriorRoomUpgrade;
    static inline Signal OpenUpgradeShopMode;
    static inline Signal CloseUpgradeShopMode;
    static inline Signal SwitchOnRewardButton;
    static inline Signal OpenDailyMisionScreen;
    static inline Signal CloseDailyMissionScreen;
    static inline Signal GoToShopUpgrade;
    // Inside Hub the plain name Time means this signal and hides a type of that name from an outer
    // scope.
    static inline SignalOf<float> Time;
    static inline SignalOf<int> TutorStep;
    static inline Signal StopSound;
    static inline SignalOf<bool> StopSoundSmooth;
    static inline Signal PlaySFXAccesory;
    static inline Signal PlaySFXBlowerloop;
    static inline Signal PlaySFXCamera;
    static inline Signal PlaySFXCheers;
    static inline Signal PlaySFXConveyorloop;
    static inline Signal PlaySFXCrowdloop;
    static inline Signal PlaySFXMaterial;
    static inline Signal PlaySFXPainting;
    static inline Signal PlaySFXSprayend;
    static inline Signal PlaySFXSprayloop;
    static inline Signal PlaySFXSticker;
    static inline Signal PlaySFXTimerloop;
    static inline Signal PlaySFXToyfinal;
    static inline Signal PlaySFXUiclick;
    static inline Signal PlaySFXScrollerClick;
    static inline Signal PlaySFXBoyEmotion;
    static inline Signal PlaySFXGirlEmotion;
    static inline SignalOf<bool> SwitchCrossPromo;
};

}  // namespace tw
