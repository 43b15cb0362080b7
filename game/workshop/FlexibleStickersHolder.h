// The sticker tray's order and rows: free stickers first, then video offers, then owned ones,
// then priced ones, then the missions' rewards not won yet (locked, of no use before); placed bottom, top, bottom, ... (a sticker without a model does not
// advance the rows); the tray is sized by the stickers given, placed or not.
#pragma once

#include <functional>
#include <vector>

#include "game/state/ContentKey.h"
#include "game/workshop/FlexibleHolder.h"
#include "game/workshop/StickerHandler.h"

namespace tw {

class FlexibleStickersHolder : public FlexibleHolder {
public:
    std::vector<engine::Ref<StickerHandler>> stickersTop;  // every sticker placed, in order
    std::vector<engine::Ref<StickerHandler>> stickersBottom;  // emptied with the rest, never filled

    void SetContent(const std::vector<ContentKey>& keys) override;
    void ClearContent() override;

    struct Rows {
        std::vector<ContentKey> bottom, top;
        std::vector<ContentKey> stickersTop;  // every placed sticker, in order
        int columns = 0;
    };
    struct Ownership {
        std::function<bool(ContentKey)> isPaid, isRewardedVideo, isObtained;
        std::function<bool(ContentKey)> isMissionReward;  // had only by claiming its mission; none: no such stickers
    };
    static std::vector<ContentKey> Sort(std::vector<ContentKey> keys, const Ownership& own);
    // `hasModel` false: skipped (and said).
    static Rows Place(const std::vector<ContentKey>& sorted, const std::function<bool(ContentKey)>& hasModel);
    // The shipped rules: GameExtensions and the save record.
    static Ownership PlayerOwnership();
};

}  // namespace tw
