/*
 * Runs one showing of the wheel, from the choice of prizes to the payout. Build makes the disc and
 * copies the data; Initialize puts contents on the tiles and shows the object, or ends at once
 * when there is nothing to give. Spin turns the owned count into a final angle, StartRotation
 * waits for the turn and stores the winning tile, and GetPrize pays it and fires OnEnded. Nothing
 * here resets spun_ or taken_, so one object gives one spin and one prize.
 */
#include "game/bonus/NotificationFortuneWheel.h"

#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/bonus/StartupWheel.h"
#include "game/bonus/NotificationWheelData.h"
#include "game/framework/ResourceAsset.h"
#include "game/services/GAManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"
#include "game/ui/ContentPictures.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

// Build picks from these with i % 8, so a change in their number needs the same change there.
const Color kTileColors[] = {{1.0f, 0.45f, 0.64f, 1.0f}, {1.0f, 0.8f, 0.36f, 1.0f}, {0.45f, 0.72f, 1.0f, 1.0f},
                             {0.5f, 0.85f, 0.5f, 1.0f},  {0.72f, 0.55f, 0.95f, 1.0f}, {1.0f, 0.62f, 0.3f, 1.0f},
                             {0.4f, 0.85f, 0.85f, 1.0f}, {1.0f, 0.55f, 0.5f, 1.0f}};
}  // namespace

void NotificationFortuneWheel::Awake() {
    BindWheelButtons(buttonSpin, buttonGet, [this] { Spin(); }, [this] { GetPrize(); });
}

// Walks the contents until there is one candidate for each tile, so the owned count depends on
// where the walk stops. With two tiles and the list A (owned), B, C, D (owned), it offers B and C
// and counts only A.
std::vector<NotificationFortuneWheel::WheelTileContent> NotificationFortuneWheel::Offered(int* owned) const {
    std::vector<WheelTileContent> offered;
    int count = 0;
    for (const WheelTileContent& content : wheelTileContents) {
        if (offered.size() >= wheelTiles.size()) break;  // later contents are neither offered nor counted
        if (PlayerStorage::IsContentUnlocked(content.contentKey) || PlayerStorage::IsContentObtained(content.contentKey))
            ++count;
        else
            offered.push_back(content);
    }
    if (owned) *owned = count;
    return offered;
}

// Applies the same filter as Initialize, so while ownership stays unchanged a true answer means
// Initialize will show the wheel.
bool NotificationFortuneWheel::HasContentToShow() const { return !wheelTiles.empty() && !Offered(nullptr).empty(); }

void NotificationFortuneWheel::Initialize() {
    unlockedContentCount = 0;
    std::vector<WheelTileContent> offered = Offered(&unlockedContentCount);
    if (offered.empty()) {
        // Nothing left to give: the start-up goes on as without a wheel.
        OnEnded.Invoke();
        return;
    }
    while (offered.size() < wheelTiles.size()) offered.push_back(offered.front());
    // The padding above makes offered[i] valid for each tile. Contents A and B on four tiles
    // become A, B, A, A, so the spare tiles repeat the content of highest priority.
    for (size_t i = 0; i < wheelTiles.size(); ++i) {
        WheelTile& tile = wheelTiles[i];
        tile.tileContent = offered[i];
        if (auto* image = tile.spriteRenderer.get()) {
            ui::SpritePtr sprite = offered[i].sprite ? offered[i].sprite : ContentPictures::Get(offered[i].contentKey);
            image->SetSprite(sprite);
            image->SetColor(sprite ? Color::white() : Color(1, 1, 1, 0));
        }
    }
    gameObject().SetActive(true);
}

// Spin adds this to targetZAngle. As 2520 is whole turns, 173 stops at 173, while -19 gives 2501,
// which is 341 on the wheel. The tiles' ranges decide what these angles win, so the two must be
// changed together.
float NotificationFortuneWheel::Offset(int count) {
    switch (count) {
        case 0: return 173.0f;
        case 1: return 15.0f;
        case 2: return 60.0f;
        case 3: return -19.0f;
        default: {
            static std::mt19937 rng{std::random_device{}()};
            // The distribution leaves out its upper bound, so the bound is one float above 360 to
            // let 360 itself come up.
            return std::uniform_real_distribution<float>(0.0f, std::nextafter(360.0f, 361.0f))(rng);
        }
    }
}

// On a shared border the lower index wins: with ranges 0 to 90 and 90 to 180, an angle of 90 gives
// the first tile.
int NotificationFortuneWheel::ResultTileFor(float angle) const {
    const float a = WheelAngle360(angle);
    for (size_t i = 0; i < wheelTiles.size(); ++i)
        if (a >= wheelTiles[i].startRotation && a <= wheelTiles[i].endRotation) return static_cast<int>(i);
    return 0;
}

void NotificationFortuneWheel::Spin() {
    if (spun_) return;
    // Set before the routine starts, so a second press cannot start a second turn.
    spun_ = true;
    ShowWheelButton(buttonSpin, false);
    GAManager::SendNotificationFortuneWheelSpinEvent();
    StartRoutine(StartRotation(rotationTime, targetZAngle + Offset(unlockedContentCount)));
}

engine::Routine NotificationFortuneWheel::StartRotation(float time, float angle) {
    isRotating = true;
    co_await EasedWheelSpin(spinningObject, time, angle, &startZAngle);
    isRotating = false;
    // Worked out from the requested angle, not from the disc's pose, so the easing cannot change
    // the prize. An empty wheel needs its own -1, because ResultTileFor would still return 0.
    resultTile = wheelTiles.empty() ? -1 : ResultTileFor(angle);
    ShowWheelButton(buttonGet, true);
    if (resultTile >= 0) PulseWheelPrize(wheelTiles[static_cast<size_t>(resultTile)].prizeTransform.get());
}

void NotificationFortuneWheel::GetPrize() {
    if (taken_ || !spun_ || isRotating || resultTile < 0) return;
    // Set before paying, so another press can neither pay twice nor fire OnEnded again.
    taken_ = true;
    ShowWheelButton(buttonGet, false);
    // Paid first: the start-up saves when it hears the wheel ended, and that save keeps it.
    if (const auto& content = wheelTiles[static_cast<size_t>(resultTile)].tileContent) {
        order = content->order;
        // Offered counts a content as owned in either state; both are set here.
        UnlockContentManager::UnlockContent({content->contentKey});
        UnlockContentManager::ObtainContent({content->contentKey});
        engine::Log::Info("Returning wheel: won {}", ContentKeyName(content->contentKey));
    }
    OnEnded.Invoke();
}

NotificationFortuneWheel* NotificationFortuneWheel::Build(engine::Transform& parent) {
    const Color blue(0.38f, 0.6f, 0.98f, 1.0f);
    const StartupWheelFace face = StartupWheelFace::Build(parent, "NotificationFortuneWheel", "WELCOME BACK!", blue, 880.0f);
    static ResourceAsset<NotificationWheelData> asset(NotificationWheelData::ResourcePath);
    // Without the asset no tiles are built, HasContentToShow answers false, and the header's
    // default time and angle stay.
    const NotificationWheelData* data = asset.Value();
    const size_t tiles = data ? data->tiles.size() : 0;
    GameObject* disc = face.disc;
    auto* w = face.root->AddComponent<NotificationFortuneWheel>();
    for (size_t i = 0; i < tiles; ++i) {
        const NotificationWheelData::Tile& range = data->tiles[i];
        // A tile wins when the disc stops at an angle in its range: its sector sits under the
        // pointer (at the top) for those angles.
        const float span = std::max(1.0f, range.endRotation - range.startRotation);
        // Range 0 to 90 has its mean at 45, so the sector's middle lies at 45 on the disc; turning
        // the disc by 45 brings it to 90, the top.
        const float middle = 90.0f - (range.startRotation + range.endRotation) * 0.5f;
        GameObject* sector = UIHubBuilder::Panel("Tile" + std::to_string(i), &disc->transform(), {0.5f, 0.5f}, {0, 0},
                                                 {790, 790}, kTileColors[i % 8], ui::ProceduralSprites::Circle(512));
        auto* image = sector->GetComponent<ui::Image>();
        image->type = ui::Image::Type::Filled;
        image->fillMethod = ui::Image::FillMethod::Radial360;
        image->fillOrigin = ui::Image::RadialRight;
        image->fillClockwise = false;
        image->SetFillAmount(span / 360.0f);
        // The fill grows counterclockwise from the right, so the sector is turned to its starting
        // edge. Range 0 to 45 gives middle 67.5 and span 45: it starts at 45 and ends at 90.
        sector->transform().SetLocalEulerAngles({0, 0, middle - span * 0.5f});
        const float a = glm::radians(middle);
        GameObject* prize = ui::RectTransform::CreateUIObject("Prize", &disc->transform());
        auto* prizeRect = prize->GetComponent<ui::RectTransform>();
        prizeRect->SetAnchoredPosition({std::cos(a) * 270.0f, std::sin(a) * 270.0f});
        prizeRect->SetSizeDelta({200, 200});
        // Cancels the disc's turn at the middle of the range: for a mean of 45 the prize is turned
        // by -45, so it stands upright when it wins.
        prize->transform().SetLocalEulerAngles({0, 0, middle - 90.0f});
        GameObject* picture = UIHubBuilder::Panel("Picture", &prize->transform(), {0.5f, 0.5f}, {0, 0}, {200, 200},
                                                  Color::white());
        picture->GetComponent<ui::Image>()->preserveAspect = true;
        WheelTile tile;
        tile.startRotation = range.startRotation;
        tile.endRotation = range.endRotation;
        tile.prizeTransform = prize;
        tile.spriteRenderer = picture->GetComponent<ui::Image>();
        w->wheelTiles.push_back(std::move(tile));
    }
    w->spinningObject = disc;
    w->buttonSpin = face.spin;
    w->buttonGet = face.get;
    w->middlePosition = face.wheel;
    if (data) {
        w->rotationTime = data->rotationTime;
        w->targetZAngle = data->targetZAngle;
        for (const auto& c : data->contents) w->wheelTileContents.push_back({nullptr, c.contentKey, c.order});
    }
    return w;
}

}  // namespace tw
