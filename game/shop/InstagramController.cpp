/*
 * Runs a toy's photo post from the snapshot to the payout and the feed. TakeScreenshot works out
 * the pay and likes, GoToResultScreen plays the result timeline, CompleteResultScreen pays,
 * GoToInstagramScreen files the post, and AutoCloseInstagram raises the level and hides the feed.
 * OpenInstagram and ManualCloseInstagram are a separate path for just looking at the feed. Most
 * steps are callbacks queued on tween sequences, so they run after the method has returned and
 * read members that earlier steps have set, such as currentInstagramCell and currentSpriteData.
 */
#include "game/shop/InstagramController.h"

#include <functional>

#include <fmt/format.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/framework/Hub.h"
#include "game/services/AppsflyerCustomEvents.h"
#include "game/services/GAManager.h"
#include "game/shop/HeartsFountain.h"
#include "game/shop/InstagramContentCell.h"
#include "game/shop/InstagramMultiplier.h"
#include "game/shop/InstagramSlider.h"
#include "game/shop/InstagramTemplate.h"
#include "game/shop/PhoneCamera.h"
#include "game/shop/TradeController.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "game/workshop/Toy.h"

namespace tw {

namespace {
constexpr const char* kAfVersionKey = "afVersion";

// Holds the feed that was enabled last; the static functions at the end reach it through Instance.
engine::Ref<InstagramController>& Current() {
    static engine::Ref<InstagramController> current;
    return current;
}

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Null covers three cases: no level manager, nothing buffered, or a buffered component that is not
// a Toy.
Toy* BufferedToy() {
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    engine::Component* toy = levels ? levels->bufferedToy.get() : nullptr;
    return toy ? dynamic_cast<Toy*>(toy) : nullptr;
}

bool IsAuctionOrder() {
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    return levels && levels->currentOrder.orderType == CustomersOrder::OrderType::AuctionInvite;
}

void SetObject(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}

// Turns an empty reference into null, which ShowUIByScaling accepts and ignores.
template <class C>
engine::GameObject* ObjectOf(const engine::Ref<C>& c) {
    return c ? &c->gameObject() : nullptr;
}
}  // namespace

InstagramController* InstagramController::Instance() { return Current().get(); }

void InstagramController::OnEnable() { Current() = this; }

// Only the registered feed clears the reference, so an older feed destroyed after a newer one was
// enabled does not unregister the newer one.
void InstagramController::OnDestroy() {
    if (Current().get() == this) Current().Reset();
}

// The object to switch off when the feed closes: the parent of the feed screen, or this object
// when there is no screen or no parent.
engine::GameObject& InstagramController::Root() const {
    const engine::ui::CanvasGroup* screen = instagramScreen.get();
    engine::Transform* parent = screen ? screen->transform().parent() : nullptr;
    return parent ? parent->gameObject() : gameObject();
}

void InstagramController::SetScreenActive(engine::ui::CanvasGroup* screen, bool isActive) {
    if (screen) screen->gameObject().SetActive(isActive);
}

void InstagramController::ShowUIByScaling(engine::GameObject* uiObject, float time) {
    if (!uiObject) return;
    // The scale drops to zero at once, before the queued activation, so the object does not flash
    // up at full size.
    uiObject->transform().SetLocalScale(engine::vec3(0.0f));
    engine::tween::Sequence(*uiObject)
        .AppendCallback([uiObject] { uiObject->SetActive(true); })
        .Append(engine::tween::Scale(uiObject->transform(), 1.0f, time).SetEase(engine::Ease::InQuad));
}

void InstagramController::HideUIByScaling(engine::GameObject* uiObject, float time) {
    if (!uiObject) return;
    // Deactivation waits for the shrink to end; done earlier, it would cut the animation off.
    engine::tween::Sequence(*uiObject)
        .Append(engine::tween::Scale(uiObject->transform(), 0.0f, time))
        .AppendCallback([uiObject] { uiObject->SetActive(false); });
}

void InstagramController::SetPosts(int value) {
    postsCount = value;
    if (engine::ui::Text* t = postsText.get()) t->SetText(std::to_string(value));
}

// Writes the save as well as the label. AnimateFollowers calls this only at the end of its
// count-up.
void InstagramController::SetFollowers(int value) {
    PlayerStorage::SetFollowers(value);
    if (engine::ui::Text* t = followersText.get()) t->SetText(std::to_string(value));
    followersCount = value;
}

// With first set, the new tile goes ahead of its siblings; otherwise it stays where Instantiate
// put it. Null means there is no parent, no prefab or no cell component, and callers check for it.
InstagramContentCell* InstagramController::CreateCell(bool first) {
    engine::GameObject* parent = contentCellsParent.get();
    if (!parent || !contentCellPrefab.valid()) return nullptr;
    engine::GameObject* go = contentCellPrefab.Instantiate(&parent->transform());
    if (first) go->transform().SetAsFirstSibling();
    return go->GetComponent<InstagramContentCell>();
}

void InstagramController::CreateNewContentCell() {
    InstagramContentCell* cell = CreateCell(true);
    currentInstagramCell = cell;
    if (cell) instagramContentCells.emplace_back(*cell);
}

// A new post counts only once SetCellData has filled its tile, which is why the slider is updated
// after that step.
int InstagramController::GetAllLikesFromContent() const {
    int sum = 0;
    for (const auto& cell : instagramContentCells)
        if (const InstagramContentCell* c = cell.get()) sum += c->cellData.likesAmount;
    return sum;
}

int InstagramController::DaysToComeTileCount(int posts) {
    // Fills the grid up to 8 tiles, then keeps 2 or 3 days ahead so that the total stays even: 3
    // posts give 5 tiles, 6 give 2, and 7 give 3 (the lower bound, 2 + 1), 10 in all.
    return std::clamp(8 - posts, 2 + posts % 2, 8);
}

// Call once per feed, as tiles are added without removing earlier ones. With willBeAddedPost set,
// the post count and day labels already include the photo whose tile comes later from
// CreateNewContentCell.
void InstagramController::LoadInstagramData(bool willBeAddedPost) {
    const int added = willBeAddedPost ? 1 : 0;
    const std::vector<InstagramCellData>& stored = PlayerStorage::InstagramCellsData();
    SetPosts(added + static_cast<int>(stored.size()));
    SetFollowers(PlayerStorage::Followers());
    if (InstagramSlider* slider = instagramSlider.get()) slider->LoadLikeBarAsset(InstagramSlider::CurrentBar());
    for (const InstagramCellData& data : stored) {
        // Each stored post goes to the front, so the last one in the save ends up first in the
        // grid.
        InstagramContentCell* cell = CreateCell(true);
        // A missing parent or prefab would fail for the other posts too, so the loop ends.
        if (!cell) break;
        cell->LoadCellData(data);
        instagramContentCells.emplace_back(*cell);
    }
    const int daysToCome = DaysToComeTileCount(postsCount);
    for (int i = 0; i < daysToCome; ++i)
        if (InstagramContentCell* cell = CreateCell(false))
            cell->ShowCell(nullptr, (added + PlayerStorage::CurrentAnalyticsLevel() + i) / 3 + 1);
}

// The amounts must be set before GoToResultScreen, which copies them into its timeline. Without a
// finished toy the error is logged, the money and ticket fields keep their values, and the
// timeline still plays.
void InstagramController::TakeScreenshot(PhoneCamera& camera, Day::Task task) {
    phoneCamera = &camera;
    LoadInstagramData(true);
    const int level = PlayerStorage::CurrentAnalyticsLevel();
    if (const Toy* toy = BufferedToy()) {
        defaultMoneyAmount = toy->GetToyDefaultMoney(static_cast<int>(task));
        if (level == 1 || level == 2) defaultMoneyAmount *= 2;
        bonusMoneyAmount = toy->GetToyBonusMoney();
        bonusTicketsAmount = toy->GetToyBonusTickets();
        likesAmount = toy->GetToyLikesForFoto();
    } else {
        engine::Log::Error("Social feed: no finished toy to pay for");
    }
    // Replaces the toy's own likes on the first three levels: 21 at level 0, 33 at level 1 and 45
    // at level 2.
    if (level <= 2) likesAmount = 12 * level + 21;
    // The bonus is added to the stored multiplier, so it builds up from photo to photo.
    PlayerStorage::SetCurrentLikesMultiplier(PlayerStorage::CurrentLikesMultiplier() +
                                             InstagramSlider::CurrentBar().additionalLikesMultiplier);
    GoToResultScreen();
    Hub::PlaySFXCamera.Fire();
}

void InstagramController::GoToResultScreen() {
    const std::string version = engine::platform::Application::AppVersion();
    // The version event goes out only when the stored version differs from the running one, so
    // once per version as long as the preference is kept.
    if (engine::Prefs::GetString(kAfVersionKey) != version) {
        engine::Prefs::SetString(kAfVersionKey, version);
        AppsflyerCustomEvents::SendVersion(version);
    }
    GAManager::SendInstagramStartedEvent(PlayerStorage::CurrentAnalyticsLevel() + 1);
    if (engine::ui::Text* t = bonusTicketsText.get()) t->SetText(fmt::format("{0}<sprite=0>", bonusTicketsAmount));
    if (engine::ui::Text* t = defaultMoneyText.get()) t->SetText("0<sprite=0>");
    Hub::SwitchCrossPromo.Fire(false);
    if (engine::ui::Text* t = likesText.get()) t->SetText("");
    // Default and bonus money are summed here, so the multiplier picked later applies to both.
    earnedMoney = defaultMoneyAmount + bonusMoneyAmount;
    earnedTickets = bonusTicketsAmount;

    const bool auction = IsAuctionOrder();
    // From here on the timeline is only being built. Values read outside a callback, such as
    // auction and likesAmount, are fixed now, while those inside are read when their step runs.
    engine::tween::Sequence seq(gameObject());
    if (auction && recordingScreen) {
        engine::ui::CanvasGroup* rec = recordingScreen.get();
        seq.AppendCallback([rec] {
            rec->gameObject().SetActive(true);
            rec->SetAlpha(0.0f);
        });
        seq.Append(engine::tween::Fade(*rec, 1.0f, 0.15f));
    }
    seq.AppendInterval(0.25f);
    if (engine::ui::CanvasGroup* white = whiteTransitionScreen.get()) {
        seq.AppendCallback([white] {
            white->gameObject().SetActive(true);
            white->SetAlpha(0.0f);
        });
        seq.Append(engine::tween::Fade(*white, 1.0f, 0.15f));
    } else {
        // Stands in for the fade, so the later steps keep their timing when there is no white
        // screen.
        seq.AppendInterval(0.15f);
    }
    // The pose changes after the fade to white, and the 0.3 s wait lets it take effect before the
    // photo.
    if (auction) {
        seq.AppendCallback([] {
            if (TradeController* trade = TradeController::Instance()) trade->ConfigurePhotoPose();
        });
        seq.AppendInterval(0.3f);
    }
    // The picture has to come back through SetSpriteData, which keeps the bytes that
    // GoToInstagramScreen later stores with the post.
    seq.AppendCallback([this] {
        if (PhoneCamera* camera = phoneCamera.get())
            camera->TakeScreenshot(PhotoSize, PhotoSize);
        else
            engine::Log::Error("Social feed: no phone camera for the photo");
    });
    if (auction) seq.AppendCallback([this] { SetScreenActive(recordingScreen.get(), false); });
    // The result screen is set up before the white fades out, so the change is covered when there
    // is a white screen.
    seq.AppendCallback([this] {
        SetScreenActive(resultScreen.get(), true);
        if (resultScreen) resultScreen->SetAlpha(1.0f);
        SetObject(resultScreenshotFrame, true);
    });
    if (engine::ui::CanvasGroup* white = whiteTransitionScreen.get()) {
        seq.Append(engine::tween::Fade(*white, 0.0f, 0.15f));
        seq.AppendCallback([white] { white->gameObject().SetActive(false); });
    }
    seq.AppendCallback([this] {
        SetScreenActive(instagramScreen.get(), true);
        // The tile is made while still empty, so that it has a place in the grid by the time
        // GoToInstagramScreen moves the photo to it.
        CreateNewContentCell();
        if (HeartsFountain* hearts = heartsParticleSystem.get()) hearts->Play();
    });
    // Counts the likes up over 1.5 s. The cast drops the fraction, so the label shows whole
    // numbers and reaches likesAmount at the end.
    seq.Append(engine::tween::Float(0.0f, static_cast<float>(likesAmount), 1.5f, [this](float v) {
        if (engine::ui::Text* t = likesText.get()) t->SetText(std::to_string(static_cast<int>(v)));
    }));
    seq.AppendCallback([this] {
        if (HeartsFountain* hearts = heartsParticleSystem.get()) hearts->Stop();
        ShowUIByScaling(moneyPanel.get(), 0.25f);
    });
    seq.AppendInterval(0.25f);
    const float money = static_cast<float>(defaultMoneyAmount + bonusMoneyAmount);
    seq.Append(engine::tween::Float(0.0f, money, 0.5f, [this](float v) {
        if (engine::ui::Text* t = defaultMoneyText.get())
            t->SetText(fmt::format("{0}<sprite=0>", static_cast<int>(v)));
    }));
    seq.AppendCallback([this] { ShowUIByScaling(ticketsPanel.get(), 0.25f); });
    seq.AppendInterval(0.25f).AppendInterval(0.5f);
    seq.AppendCallback([this] { ShowUIByScaling(ObjectOf(instagramMultiplier), 0.25f); });
    // Longer than the 0.25 s scale-up, so the multiplier starts to turn only once it has its full
    // size.
    seq.AppendInterval(0.35f);
    seq.AppendCallback([this] {
        if (InstagramMultiplier* hand = instagramMultiplier.get()) hand->SetRotating(true);
    });
    seq.AppendInterval(0.25f);
    // Level 0 offers a single button, getFreeX2Button. Later levels show getx2Button first and
    // getButton 2 seconds after it.
    if (PlayerStorage::CurrentAnalyticsLevel() == 0) {
        seq.AppendCallback([this] { ShowUIByScaling(ObjectOf(getFreeX2Button), 0.25f); });
    } else {
        seq.AppendCallback([this] { ShowUIByScaling(ObjectOf(getx2Button), 0.25f); });
        seq.AppendInterval(2.0f);
        seq.AppendCallback([this] { ShowUIByScaling(ObjectOf(getButton), 0.25f); });
    }
}

// The bytes are kept for the save even if there is no image to show them on. The sprite's
// rectangle matches the PhotoSize square asked of the camera.
void InstagramController::SetSpriteData(const std::vector<uint8_t>& png, engine::render::TexturePtr texture) {
    currentSpriteData = png;
    if (engine::ui::Image* image = resultScreenshotImage.get()) {
        image->SetSprite(engine::ui::Sprite::Create(std::move(texture),
                                                    engine::Rect{0.0f, 0.0f, static_cast<float>(PhotoSize), static_cast<float>(PhotoSize)}));
        image->SetColor(engine::Color::white());
    }
}

void InstagramController::CompleteResultScreen(int multiplier) {
    // Set before anything is paid, so a second press or a late callback cannot pay again. Nothing
    // below clears the flag, so one controller pays out once.
    if (paid_) return;
    paid_ = true;
    if (InstagramMultiplier* hand = instagramMultiplier.get()) hand->SetRotating(false);
    // Only money is multiplied: with 40 earned and a multiplier of 3 the player gets 120, while
    // the tickets are added as they are.
    earnedMoney = multiplier * earnedMoney;
    PlayerStorage::AddMoney(static_cast<float>(earnedMoney));
    PlayerStorage::AddTickets(earnedTickets);
    PlayerStorage::SaveDataOnPoints();  // paid is kept, whatever happens before the feed closes
    GoToInstagramScreen();
}

// The order matters: the photo flies to its tile, the tile takes over the post, the slider counts
// its likes, and the new followers are stored before the feed closes and saves.
void InstagramController::GoToInstagramScreen() {
    engine::tween::Sequence seq(gameObject());
    if (engine::ui::CanvasGroup* result = resultScreen.get()) seq.Append(engine::tween::Fade(*result, 0.0f, 0.15f));
    seq.AppendCallback([this] {
        SetObject(resultScreenshotFrame, false);
        engine::ui::Image* image = resultScreenshotImage.get();
        InstagramContentCell* cell = currentInstagramCell.get();
        if (!image) return;
        // The photo leaves its old parent so that it can travel to the tile on its own. Resize and
        // move run side by side for 0.3 s, and the interval that follows waits for them.
        image->transform().SetParent(&transform(), true);
        auto* rect = image->gameObject().GetComponent<engine::ui::RectTransform>();
        if (rect) engine::tween::SizeDelta(*rect, {CellSize, CellSize}, 0.3f);
        if (cell) engine::tween::Move(image->transform(), cell->transform().position(), 0.3f);
    });
    seq.AppendInterval(0.3f);
    seq.AppendCallback([this] {
        // Fills the tile and stores the post in one call, then the flying photo is hidden, as the
        // tile now shows the same picture.
        if (InstagramContentCell* cell = currentInstagramCell.get()) cell->SetCellData({currentSpriteData, likesAmount});
        if (engine::ui::Image* image = resultScreenshotImage.get()) image->gameObject().SetActive(false);
        SetScreenActive(resultScreen.get(), false);
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([this] {
        if (InstagramSlider* slider = instagramSlider.get()) slider->UpdateSliderLikesAmount(GetAllLikesFromContent());
    });
    seq.AppendInterval(1.5f);
    // Both bounds count: 20 to 30 new followers.
    seq.AppendCallback([this] { AnimateFollowers(std::uniform_int_distribution<int>(20, 30)(Rng())); });
    // Covers the 1 s count-up in AnimateFollowers and leaves about 1.5 s to read the result. Below
    // 1 s, AutoCloseInstagram would save before the new follower count is set.
    seq.AppendInterval(2.5f);
    seq.AppendCallback([this] { AutoCloseInstagram(); });
}

// Only the label moves during the count. The exact total is written at the end by SetFollowers, so
// the rounding of the animated value does not reach the save.
void InstagramController::AnimateFollowers(int addedFollowers) {
    const int from = followersCount;
    const int to = followersCount + addedFollowers;
    engine::tween::Sequence(gameObject())
        .Append(engine::tween::Float(static_cast<float>(from), static_cast<float>(to), 1.0f,
                                     [this](float v) {
                                         if (engine::ui::Text* t = followersText.get())
                                             t->SetText(fmt::format("{0}", static_cast<int>(v)));
                                     }))
        .AppendCallback([this, to] { SetFollowers(to); });
}

namespace {

// The white flash between the feed and the game: fades in over 0.15 s, runs `between` at full
// white, fades out over `fadeOut` seconds (without a white screen, only `between` runs).
void AppendWhiteFlash(engine::tween::Sequence& seq, engine::ui::CanvasGroup* white, std::function<void()> between,
                      float fadeOut) {
    if (white) {
        seq.AppendCallback([white] {
            white->gameObject().SetActive(true);
            white->SetAlpha(0.0f);
        });
        seq.Append(engine::tween::Fade(*white, 1.0f, 0.15f));
    }
    seq.AppendCallback(std::move(between));
    if (white) {
        seq.Append(engine::tween::Fade(*white, 0.0f, fadeOut));
        seq.AppendCallback([white] { white->gameObject().SetActive(false); });
    }
}

}  // namespace

void InstagramController::AutoCloseInstagram() {
    // Levels are stored from 0 and reported from 1: stored level 0 is sent as 1, matching the
    // started event from GoToResultScreen. It is read before the stored level goes up.
    const int level = PlayerStorage::CurrentAnalyticsLevel() + 1;
    GAManager::SendInstagramCompletedEvent(level);
    engine::Log::Info("Level {0} completed", level);
    GAManager::SendLevelCompletedEvent(level);
    PlayerStorage::SetCurrentAnalyticsLevel(PlayerStorage::CurrentAnalyticsLevel() + 1);
    // Comes after the level change, so the save holds the new level along with the post and
    // followers set earlier.
    PlayerStorage::SaveDataOnPoints();
    Hub::SwitchCrossPromo.Fire(true);
    engine::tween::Sequence seq(gameObject());
    AppendWhiteFlash(seq, whiteTransitionScreen.get(), [this] { SetScreenActive(instagramScreen.get(), false); }, 0.4f);
    // Root goes off as the last step, after the fade-out has had its time.
    seq.AppendCallback([this] { Root().SetActive(false); });
}

void InstagramController::OpenInstagram() {
    // Runs at once, ahead of the flash, so the tiles are in place when the screen appears. No post
    // is pending, so the counts come from the save alone.
    LoadInstagramData(false);
    engine::tween::Sequence seq(gameObject());
    AppendWhiteFlash(seq, whiteTransitionScreen.get(), [this] { SetScreenActive(instagramScreen.get(), true); }, 0.15f);
    seq.AppendInterval(1.0f);
    seq.AppendCallback([this] { ShowUIByScaling(ObjectOf(buttonCloseInstagram), 0.25f); });
}

// Closes a feed opened just for viewing: unlike AutoCloseInstagram it raises no level, sends no
// events and saves nothing, and it ends by asking UIController to delete the feed.
void InstagramController::ManualCloseInstagram() {
    Hub::SwitchCrossPromo.Fire(true);
    engine::tween::Sequence seq(gameObject());
    AppendWhiteFlash(seq, whiteTransitionScreen.get(), [this] { SetScreenActive(instagramScreen.get(), false); }, 0.4f);
    seq.AppendCallback([this] {
        Root().SetActive(false);
        if (UIController* ui = UIController::Instance()) ui->DeleteInstagram();
    });
}

// Entry point for callers that hold no feed. With none registered the request is dropped with a
// warning.
void InstagramController::TakeScreenshotOnFeed(PhoneCamera& camera, Day::Task task) {
    if (InstagramController* feed = Instance())
        feed->TakeScreenshot(camera, task);
    else
        engine::Log::Warning("Photo asked for with no social feed open");
}

void InstagramController::SetSpriteDataOnFeed(const std::vector<uint8_t>& png, engine::render::TexturePtr texture) {
    if (InstagramController* feed = Instance())
        feed->SetSpriteData(png, std::move(texture));
    else
        engine::Log::Warning("Photo taken with no social feed open");
}

// Looks for a controller under the feed before building one, so repeated calls return the same
// controller instead of a second set of screens.
InstagramController* InstagramController::Ensure(engine::GameObject& feed) {
    if (auto* existing = feed.GetComponentInChildren<InstagramController>(true)) return existing;
    return InstagramTemplate::Build(feed);
}

}  // namespace tw
