/*
 * Turns a click into a sound, then the pressed event, and hides the button last, after the
 * handlers have run.
 */
#include "game/workshop/Lever.h"

#include "engine/ui/Button.h"
#include "game/framework/Hub.h"
#include "game/ui/UIController.h"

namespace tw {

void Lever::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.Subscribe(*this, [this] { Press(); });
}

void Lever::Press() {
    Hub::PlaySFXUiclick.Fire();
    OnLevelPressed.Invoke();
    if (UIController* ui = UIController::Instance()) ui->HideNextStageButton();
}

}  // namespace tw
