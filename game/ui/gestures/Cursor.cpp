#include "game/ui/gestures/Cursor.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameConfig.h"

namespace tw {

using engine::Input;
using engine::vec3;

void Cursor::Start() {
    if (const GameConfig* config = SingletonScriptableObject<GameConfig>::Instance()) {
        cursorInUse = config->Other.enableTheCursor;
        animSpeed = config->Other.cursorAnimCoef;
    }
    if (cursor) cursor->SetActive(cursorInUse);
    if (click) click->SetActive(cursorInUse);
    if (cursorInUse) sequence = engine::tween::Sequence(gameObject());
}

void Cursor::Update() {
    if (!cursorInUse || !cursor) return;
    cursor->transform().SetPosition(Input::mousePosition() + fixPosOnFinger);
    if (Input::GetMouseButtonDown(0))
        Animate(ClickScale, animSpeed * PressSeconds, TiltDegrees, true);
    else if (Input::GetMouseButtonUp(0))
        Animate(0.0f, animSpeed * ReleaseSeconds, 0.0f, false);
}

// A sequence that has already played does not take more steps, so each press and release
// plays a fresh one in its place.
void Cursor::Animate(float clickScale, float clickSeconds, float tilt, bool easeOut) {
    sequence.Kill();
    sequence = engine::tween::Sequence(gameObject());
    auto tiltTween =
        engine::tween::LocalRotate(cursor->transform(), vec3(0.0f, 0.0f, tilt), animSpeed * PressSeconds);
    if (click) {
        auto grow = engine::tween::Scale(click->transform(), clickScale, clickSeconds);
        if (easeOut) grow.SetEase(engine::Ease::OutQuad);
        sequence.Append(grow).Join(tiltTween);
    } else {
        sequence.Append(tiltTween);
    }
}

}  // namespace tw
