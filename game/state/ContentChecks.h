// The checks of the content assets: the catalogue's templates, the unlock rules against the
// catalogue and the display names, the gifts, the tray layouts, the accessory slots, the
// like bars and the station bonus marks. Each returns its problems (empty: sound).
#pragma once

#include <string>
#include <vector>

namespace tw {

struct StorageSettings;
struct UnlockContentSettings;
struct ContentKeysData;
struct GiftSettings;
struct VipContentSettings;
struct FlexibleHolderSettings;
struct LevelsSettings;
struct LikeBarSettings;
struct SpotBonusProgressBarSettings;

class ContentChecks {
public:
    using Problems = std::vector<std::string>;
    // The first-week days (0-6) must each bring something new.
    static constexpr int CheckedDays = 7;
    static constexpr int PlannedDays = 15;

    static Problems Catalogue(const StorageSettings& s);
    // Every key that can be offered (initial, progress, bound, priced, video, gift, VIP) has
    // a template and a display name; prices, stages, templates; bath bombs never locked;
    // every first-week day brings something.
    static Problems Offers(const UnlockContentSettings& u, const StorageSettings& storage, const ContentKeysData& names,
                           const GiftSettings* gifts, const VipContentSettings* vip);
    static Problems KeysData(const ContentKeysData& d);
    static Problems Gifts(const GiftSettings& g);
    static Problems Trays(const FlexibleHolderSettings& f);
    static Problems Slots(const LevelsSettings& l);
    static Problems LikeBars(const LikeBarSettings& l);
    static Problems SpotBonuses(const SpotBonusProgressBarSettings& s);
};

}  // namespace tw
