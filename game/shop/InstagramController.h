// The social feed on its screen object (made by the UI hub's CreateInstagram, destroyed by
// DeleteInstagram). At a level's end TakeScreenshot loads the feed, works out the pay from
// the finished toy, and runs the result panel: photo, likes, money, tickets, the swinging
// multiplier and the pay buttons. The pay-out adds the money and tickets and saves, the
// photo flies into the grid as a new post, the likes bar and the followers grow, and the
// feed closes itself (level completed, analytics level advanced, saved). OpenInstagram
// opens the same feed for browsing, which changes nothing in the save.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Day.h"

namespace tw {

class PhoneCamera;
class InstagramContentCell;
class InstagramSlider;
class InstagramMultiplier;
class HeartsFountain;

class InstagramController : public engine::Component {
public:
    static constexpr int PhotoSize = 400;
    static constexpr float CellSize = 432.0f;

    // The feed now open, or none.
    static InstagramController* Instance();

    // Screens.
    engine::Ref<engine::ui::CanvasGroup> instagramScreen, resultScreen, whiteTransitionScreen, recordingScreen;
    // Feed widgets.
    engine::Prefab contentCellPrefab;
    engine::Ref<engine::GameObject> contentCellsParent;
    engine::Ref<engine::ui::Text> followersText, postsText;
    engine::Ref<InstagramSlider> instagramSlider;
    engine::Ref<engine::ui::Button> buttonCloseInstagram;
    // Result widgets.
    engine::Ref<engine::ui::Text> likesText, defaultMoneyText, bonusTicketsText;
    engine::Ref<HeartsFountain> heartsParticleSystem;
    engine::Ref<engine::GameObject> moneyPanel, ticketsPanel, resultScreenshotFrame;
    engine::Ref<InstagramMultiplier> instagramMultiplier;
    engine::Ref<engine::ui::Image> resultScreenshotImage;
    engine::Ref<engine::ui::Button> getButton, getx2Button, getFreeX2Button;

    // Pay state.
    int defaultMoneyAmount = 0, bonusMoneyAmount = 0, bonusTicketsAmount = 0, likesAmount = 0;
    int earnedMoney = 0, earnedTickets = 0;
    // Feed state.
    int followersCount = 0, postsCount = 0;
    std::vector<engine::Ref<InstagramContentCell>> instagramContentCells;
    engine::Ref<InstagramContentCell> currentInstagramCell;
    std::vector<uint8_t> currentSpriteData;
    engine::Ref<PhoneCamera> phoneCamera;

    void OnEnable() override;
    void OnDestroy() override;

    // The level-end entry (the customer's selfie, the auction's photo cycle).
    void TakeScreenshot(PhoneCamera& camera, Day::Task task);
    void OpenInstagram();
    void ManualCloseInstagram();
    void SetSpriteData(const std::vector<uint8_t>& png, engine::render::TexturePtr texture);
    void CompleteResultScreen(int multiplier);
    void LoadInstagramData(bool willBeAddedPost);
    int GetAllLikesFromContent() const;
    // How many tiles of days to come follow `posts` posts: an even grid of at least 8 tiles.
    static int DaysToComeTileCount(int posts);

    static void SetScreenActive(engine::ui::CanvasGroup* screen, bool isActive);
    static void ShowUIByScaling(engine::GameObject* uiObject, float time);
    static void HideUIByScaling(engine::GameObject* uiObject, float time);

    // For the callers that only know the feed exists somewhere: forwarded to Instance().
    static void TakeScreenshotOnFeed(PhoneCamera& camera, Day::Task task);
    static void SetSpriteDataOnFeed(const std::vector<uint8_t>& png, engine::render::TexturePtr texture);
    // The feed behaviour on a feed screen object (built into it when it has none).
    static InstagramController* Ensure(engine::GameObject& feed);

private:
    void SetPosts(int value);
    void SetFollowers(int value);
    InstagramContentCell* CreateCell(bool first);
    void CreateNewContentCell();
    void GoToResultScreen();
    void GoToInstagramScreen();
    void AnimateFollowers(int addedFollowers);
    void AutoCloseInstagram();
    engine::GameObject& Root() const;
    bool paid_ = false;
};

}  // namespace tw
