/*
 * Reads the loaded content settings and turns what breaks their rules into text problems that
 * start with the place in the asset, such as "allPainters[2].contentKey: ...". The small helpers
 * append to the list the public check hands them and let the check go on, so one run reports as
 * much as it can instead of stopping at the first problem. Duplicates are found with sets local to
 * a check, and where such a set is created decides how far a key has to be unique. No state is
 * kept between checks, so they can run in any order.
 */
#include "game/state/ContentChecks.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/Engine.h"
#include "game/framework/ItemModel.h"
#include "game/state/ContentItemFactory.h"
#include "game/state/ContentKeysData.h"
#include "game/state/ContentPlan.h"
#include "game/state/FlexibleHolderSettings.h"
#include "game/state/GameExtensions.h"
#include "game/state/GiftSettings.h"
#include "game/state/LevelsSettings.h"
#include "game/state/LikeBarSettings.h"
#include "game/state/SpotBonusProgressBarSettings.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "game/state/VipContentSettings.h"

namespace tw {

namespace {

using Problems = ContentChecks::Problems;
using KindTest = std::function<bool(ContentKey)>;

// Results can be nested to give a full path: At("allAccesoirer", 3) + ".parts" passed in again
// with 0 gives "allAccesoirer[3].parts[0]".
std::string At(const std::string& field, size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

// Color_RewardBox is taken out here, so listing it as a spray colour is a problem whatever the
// general colour test says about it.
bool IsSprayColour(ContentKey k) {
    return GameExtensions::IsColorPainter(k) && k != ContentKey::Color_RewardBox;
}
// The same exclusion for accessories. Gifts() uses both tests, so neither reward box key can be
// the content of a gift.
bool IsAccessory(ContentKey k) {
    return GameExtensions::IsAccesoir(k) && k != ContentKey::Accesoir_RewardBox;
}

// Named, of the array's kind and not listed twice.
void CheckKey(ContentKey key, const std::string& field, const KindTest& kind, const char* kindName,
              std::set<ContentKey>& seen, Problems& problems) {
    // The tests form one chain, so a key gives at most one problem here. It enters `seen` only
    // after it has passed the name and kind tests; a wrong key listed twice is therefore reported
    // as wrong both times and not as a duplicate.
    if (!IsNamedContentKey(key))
        problems.push_back(field + ": " + ContentKeyName(key) + " is no content key");
    else if (!kind(key))
        problems.push_back(field + ": " + ContentKeyName(key) + " is no " + kindName);
    else if (!seen.insert(key).second)
        problems.push_back(field + ": " + ContentKeyName(key) + " is listed twice");
}

void CheckName(const std::vector<std::string>& names, const std::string& name, const std::string& field, Problems& problems) {
    if (!ItemModelNames::Contains(names, name)) problems.push_back(field + ": unknown '" + name + "'");
}

// The pattern name matters only when the style is "pattern". With another style it is left
// unchecked, so it may be empty or out of date.
void CheckPaint(const PaintLook& look, const std::string& field, Problems& problems) {
    CheckName(ItemModelNames::PaintStyles(), look.style, field + ".style", problems);
    if (look.style == "pattern") CheckName(ItemModelNames::Patterns(), look.pattern, field + ".pattern", problems);
}

// The empty name is ruled out before the lookup. The lookup sees the templates known at this
// moment, so they have to be registered before Offers() runs or their names are reported.
void CheckTemplateName(const std::string& name, const std::string& field, Problems& problems) {
    if (name.empty() || !engine::Prefab::Find(name)) problems.push_back(field + ": no template named '" + name + "'");
}

// The two values are tested independently: day -1 with stage 3 gives two problems. Days have no
// upper limit here.
void CheckStage(int day, int stage, const std::string& field, Problems& problems) {
    if (day < 0) problems.push_back(field + ".dayIndex: negative day " + std::to_string(day));
    if (stage < 0 || stage > 2) problems.push_back(field + ".levelIndex: stage " + std::to_string(stage) + " is not 0, 1 or 2");
}

}  // namespace

// One `seen` set serves the whole catalogue, so a key has to be unique across the lists and not
// just within its own. The order of the blocks decides which entry counts as the first and which
// one is reported.
Problems ContentChecks::Catalogue(const StorageSettings& s) {
    Problems problems;
    std::set<ContentKey> seen;
    // Toys are compared for duplicates without going through CheckKey, so this loop tests neither
    // the name nor the kind of their keys.
    for (size_t i = 0; i < s.allToysData.size(); ++i)
        if (!seen.insert(s.allToysData[i].key).second)
            problems.push_back(At("allToysData", i) + ".key: " + ContentKeyName(s.allToysData[i].key) + " is listed twice");
    for (size_t i = 0; i < s.allAccesoirer.size(); ++i) {
        const auto& a = s.allAccesoirer[i];
        const std::string f = At("allAccesoirer", i);
        CheckKey(a.contentKey, f + ".contentKey", IsAccessory, "accessory", seen, problems);
        // The enum comes from asset data and can hold any number, so it is compared as an int with
        // the slots 0 to 4; a 5 gives "no slot 5".
        if (static_cast<int>(a.location) < 0 || static_cast<int>(a.location) > 4)
            problems.push_back(f + ".location: no slot " + std::to_string(static_cast<int>(a.location)));
        // An empty list is reported here because the loop over the parts would pass over it
        // without a word.
        if (a.parts.empty()) problems.push_back(f + ".parts: an accessory needs at least one part");
        for (size_t p = 0; p < a.parts.size(); ++p)
            CheckName(ItemModelNames::PartShapes(), a.parts[p].shape, At(f + ".parts", p) + ".shape", problems);
    }
    for (size_t i = 0; i < s.allPainters.size(); ++i) {
        const std::string f = At("allPainters", i);
        CheckKey(s.allPainters[i].contentKey, f + ".contentKey", IsSprayColour, "spray colour", seen, problems);
        CheckPaint(s.allPainters[i].look, f + ".look", problems);
    }
    for (size_t i = 0; i < s.allCanPainters.size(); ++i) {
        const std::string f = At("allCanPainters", i);
        CheckKey(s.allCanPainters[i].contentKey, f + ".contentKey", GameExtensions::IsCanColorPainter, "paint can", seen,
                 problems);
        CheckPaint(s.allCanPainters[i].look, f + ".look", problems);
    }
    // The bath bomb test comes from the factory, so this list accepts the same keys that
    // BuildModel() treats as bath bombs.
    for (size_t i = 0; i < s.allBathBombs.size(); ++i) {
        const std::string f = At("allBathBombs", i);
        CheckKey(s.allBathBombs[i].contentKey, f + ".contentKey", ContentItemFactory::IsBathBomb, "bath bomb", seen, problems);
        CheckPaint(s.allBathBombs[i].look, f + ".look", problems);
    }
    for (size_t i = 0; i < s.allSticker.size(); ++i) {
        const auto& st = s.allSticker[i];
        const std::string f = At("allSticker", i);
        CheckKey(st.contentKey, f + ".contentKey", GameExtensions::IsSticker, "sticker", seen, problems);
        CheckName(ItemModelNames::StickerShapes(), st.look.shape, f + ".look.shape", problems);
        CheckName(ItemModelNames::StickerGlyphs(), st.look.glyph, f + ".look.glyph", problems);
    }
    for (size_t i = 0; i < s.toyMaterials.size(); ++i) {
        const std::string f = At("toyMaterials", i);
        CheckKey(s.toyMaterials[i].key, f + ".key", GameExtensions::IsTexture, "toy material", seen, problems);
        CheckName(ItemModelNames::MaterialPatterns(), s.toyMaterials[i].material.pattern, f + ".material.pattern", problems);
    }
    // With two allowed keys and the shared `seen` set, the spacer and the border can each be
    // listed once; a second entry for either is a duplicate.
    for (size_t i = 0; i < s.layoutMarkers.size(); ++i)
        CheckKey(s.layoutMarkers[i].contentKey, At("layoutMarkers", i) + ".contentKey",
                 [](ContentKey k) { return k == ContentKey::Spacer || k == ContentKey::Border; }, "layout marker", seen,
                 problems);
    // A spray colour and its paint can come together (obtaining one owns the other).
    for (const auto& p : s.allPainters)
        if (IsSprayColour(p.contentKey)) {
            // The pairing rests on the enum numbers: a paint can's value is its spray colour's
            // value plus 2700, so a spray key of 5 would need a can of 2705. Renumbering one range
            // without the other breaks this. The test runs one way, so a can without a spray
            // colour is not reported.
            const auto can = static_cast<ContentKey>(static_cast<int>(p.contentKey) + 2700);
            if (!std::any_of(s.allCanPainters.begin(), s.allCanPainters.end(), [can](const auto& c) { return c.contentKey == can; }))
                problems.push_back("allCanPainters: " + ContentKeyName(p.contentKey) + " has no paint can " + ContentKeyName(can));
        }
    return problems;
}

// Gathers the keys from the places that can offer content and puts them through `offered`, then
// tests the locks, the templates and the first days. `gifts` and `vip` may be null, which skips
// their keys.
Problems ContentChecks::Offers(const UnlockContentSettings& u, const StorageSettings& storage, const ContentKeysData& names,
                               const GiftSettings* gifts, const VipContentSettings* vip) {
    Problems problems;
    // Captures by reference and adds straight to `problems`. A key without a name in the enum ends
    // here, since the two lookups below would just report the same mistake again. A named key can
    // still give two problems, one for the template and one for the display name.
    auto offered = [&](ContentKey key, const std::string& field) {
        if (!IsNamedContentKey(key)) {
            problems.push_back(field + ": " + ContentKeyName(key) + " is no content key");
            return;
        }
        if (!storage.HasTemplate(key)) problems.push_back(field + ": " + ContentKeyName(key) + " has no template in StorageSettings");
        const DataRelatedToContentKey* name = names.GetData(key);
        if (!name || name->name.empty()) problems.push_back(field + ": " + ContentKeyName(key) + " has no name in ContentKeysData");
    };
    // Repeats are not looked for: a key may be in several of these lists, and is tested again for
    // each place it stands in.
    auto list = [&](const std::vector<ContentKey>& keys, const std::string& field) {
        for (size_t i = 0; i < keys.size(); ++i) offered(keys[i], At(field, i));
    };
    list(u.initialUnlockedContentKeys, "initialUnlockedContentKeys");
    list(u.initialUnlockedContentKeysForReview, "initialUnlockedContentKeysForReview");
    list(u.rewardedVideoTrayContentKeys, "rewardedVideoTrayContentKeys");
    // The same limits as CheckStage(), written out because the fields have other names here and
    // the message has to point at the real one.
    for (size_t i = 0; i < u.data.size(); ++i) {
        offered(u.data[i].key, At("data", i) + ".key");
        if (u.data[i].unlockDayIndex < 0)
            problems.push_back(At("data", i) + ".unlockDayIndex: negative day " + std::to_string(u.data[i].unlockDayIndex));
        if (u.data[i].unlockLevelIndex < 0 || u.data[i].unlockLevelIndex > 2)
            problems.push_back(At("data", i) + ".unlockLevelIndex: stage " + std::to_string(u.data[i].unlockLevelIndex) +
                               " is not 0, 1 or 2");
    }
    // The main key and the keys bound to it are all tested, since a bound key needs its template
    // and name as much as one offered directly.
    for (size_t i = 0; i < u.bindContentData.size(); ++i) {
        offered(u.bindContentData[i].mainKey, At("bindContentData", i) + ".mainKey");
        list(u.bindContentData[i].dependedKeys, At("bindContentData", i) + ".dependedKeys");
    }
    for (size_t i = 0; i < u.lockedPaidContentKeys.size(); ++i) {
        const auto& paid = u.lockedPaidContentKeys[i];
        offered(paid.key, At("lockedPaidContentKeys", i) + ".key");
    }
    // Bath bombs have no price tag or video lock.
    for (const auto& paid : u.lockedPaidContentKeys)
        if (ContentItemFactory::IsBathBomb(paid.key))
            problems.push_back("lockedPaidContentKeys: bath bomb " + ContentKeyName(paid.key) + " cannot be priced");
    // The message gives the key and not its index, and comes in addition to what `offered` found
    // for the same entry.
    for (ContentKey key : u.rewardedVideoTrayContentKeys)
        if (ContentItemFactory::IsBathBomb(key))
            problems.push_back("rewardedVideoTrayContentKeys: bath bomb " + ContentKeyName(key) + " cannot be video-locked");
    // The index in the path counts within one reward, so the first key of every reward is reported
    // as "GiftSettings content[0]"; the key name in the message tells them apart.
    if (gifts)
        for (const RewardContent* reward : gifts->RewardContents()) list(reward->ContentKeys, "GiftSettings content");
    if (vip) list(vip->contentKeys, "VipContentSettings.contentKeys");
    // The first entry spells out std::pair to fix the element type; the other braces are converted
    // to it, so that entry has to keep the explicit form. The second half points at the string
    // inside `u`, which avoids copying the names.
    for (const auto& [field, name] :
         {std::pair{"paidToyLocker", &u.paidToyLocker}, {"paidMaterialLocker", &u.paidMaterialLocker},
          {"paidPainterLocker", &u.paidPainterLocker}, {"paidAccesoirLocker", &u.paidAccesoirLocker},
          {"paidStickerLocker", &u.paidStickerLocker}, {"rewardedVideoContentToy", &u.rewardedVideoContentToy},
          {"rewardedVideoContentMaterial", &u.rewardedVideoContentMaterial},
          {"rewardedVideoContentAccesoir", &u.rewardedVideoContentAccesoir},
          {"rewardedVideoContentPainter", &u.rewardedVideoContentPainter},
          {"rewardedVideoContentPaintingCan", &u.rewardedVideoContentPaintingCan},
          {"rewardedVideoContentSticker", &u.rewardedVideoContentSticker}, {"MarkerNew", &u.MarkerNew}})
        CheckTemplateName(*name, field, problems);
    // The plan is worked out from the same rules and catalogue for CheckedDays (7) days. This
    // catches a gap that no single entry shows: every key can be valid while one day still has an
    // empty newKeys.
    const auto days = ContentPlan::Days(u, storage, CheckedDays, 0.0f);
    for (const auto& row : days)
        if (row.newKeys.empty()) problems.push_back("data: day " + std::to_string(row.day) + " brings nothing new");
    return problems;
}

Problems ContentChecks::KeysData(const ContentKeysData& d) {
    Problems problems;
    std::set<ContentKey> seen;
    for (size_t i = 0; i < d.data.size(); ++i) {
        // The kind test accepts everything, so what remains of CheckKey is the name and duplicate
        // tests, and the word "key" passed as the kind does not reach a message.
        CheckKey(d.data[i].contentKey, At("data", i) + ".contentKey", [](ContentKey) { return true; }, "key", seen, problems);
        // Tested for all entries, including keys that Offers() does not come across because
        // nothing offers them.
        if (d.data[i].name.empty()) problems.push_back(At("data", i) + ".name: empty");
    }
    return problems;
}

Problems ContentChecks::Gifts(const GiftSettings& g) {
    Problems problems;
    // Both reward lists follow the same rules. Repeats are allowed, so one key may be the content
    // of several gifts.
    auto rewards = [&](const std::vector<RewardContent>& list, const std::string& field) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& keys = list[i].ContentKeys;
            // The gift screen shows one accessory or spray colour.
            if (keys.size() != 1) problems.push_back(At(field, i) + ".ContentKeys: a gift holds one key, found " + std::to_string(keys.size()));
            // Runs even when the count is wrong: two keys of a wrong kind give three problems, one
            // for the count and one for each key. An empty gift gives just the count problem,
            // "found 0".
            for (ContentKey k : keys)
                if (!IsAccessory(k) && !IsSprayColour(k))
                    problems.push_back(At(field, i) + ".ContentKeys: " + ContentKeyName(k) + " is no accessory or spray colour");
        }
    };
    rewards(g.SequenceRewardContents, "SequenceRewardContents");
    rewards(g.RandomRewardContents, "RandomRewardContents");
    // Written as "not above 0" so that a NaN is reported too; a plain `<= 0` comparison would be
    // false for it and let it through.
    for (size_t i = 0; i < g.RewardCurrency.size(); ++i)
        if (!(g.RewardCurrency[i].value > 0.0f)) problems.push_back(At("RewardCurrency", i) + ".value: money above 0 expected");
    return problems;
}

Problems ContentChecks::Trays(const FlexibleHolderSettings& f) {
    Problems problems;
    auto layout = [&](const FlexibleHolderSettings::PainterHolderPerDay& l, const std::string& field, const KindTest& kind,
                      const char* kindName) {
        // Made anew for each layout and shared by its front and back rows. A colour may therefore
        // stand once in a tray, in one row or the other, while different layouts can use it again.
        std::set<ContentKey> seen;
        for (size_t i = 0; i < l.frontContentOrder.size(); ++i)
            CheckKey(l.frontContentOrder[i], At(field + ".frontContentOrder", i), kind, kindName, seen, problems);
        for (size_t i = 0; i < l.backContentOrder.size(); ++i)
            CheckKey(l.backContentOrder[i], At(field + ".backContentOrder", i), kind, kindName, seen, problems);
    };
    auto layouts = [&](const std::vector<FlexibleHolderSettings::PainterHolderPerDay>& list, const std::string& field,
                       const KindTest& kind, const char* kindName) {
        // Belongs to one call, so a spray tray and a can tray may both have a layout for the same
        // day and stage, but two spray trays may not.
        std::set<std::pair<int, int>> stages;
        for (size_t i = 0; i < list.size(); ++i) {
            layout(list[i], At(field, i), kind, kindName);
            CheckStage(list[i].dayIndex, list[i].levelIndex, At(field, i), problems);
            // The pair is recorded even when CheckStage() has rejected it, so two entries with the
            // same bad stage are also reported as a repeat.
            if (!stages.insert({list[i].dayIndex, list[i].levelIndex}).second)
                problems.push_back(At(field, i) + ": a second layout for day " + std::to_string(list[i].dayIndex) + " stage " +
                                   std::to_string(list[i].levelIndex) + " is never used");
        }
    };
    // The default trays have no day or stage to compare, so they go straight to `layout`.
    layout(f.paintingSprayTrayDefault, "paintingSprayTrayDefault", IsSprayColour, "spray colour");
    layout(f.paintingCanTrayDefault, "paintingCanTrayDefault", GameExtensions::IsCanColorPainter, "paint can");
    layouts(f.paintingSprayTrays, "paintingSprayTrays", IsSprayColour, "spray colour");
    layouts(f.paintingCanTrays, "paintingCanTrays", GameExtensions::IsCanColorPainter, "paint can");
    return problems;
}

Problems ContentChecks::Slots(const LevelsSettings& l) {
    Problems problems;
    // Used for the default slots and for the exclusions, so both accept the numbers 0 to 4 and
    // differ just in the path they report.
    auto slot = [&](AccesoirLocation loc, const std::string& field) {
        if (static_cast<int>(loc) < 0 || static_cast<int>(loc) > 4)
            problems.push_back(field + ": no slot " + std::to_string(static_cast<int>(loc)));
    };
    for (size_t i = 0; i < l.defaultAvailableAccesoirs.size(); ++i) slot(l.defaultAvailableAccesoirs[i], At("defaultAvailableAccesoirs", i));
    std::set<std::pair<int, int>> stages;
    for (size_t i = 0; i < l.gameLevels.size(); ++i) {
        const auto& g = l.gameLevels[i];
        CheckStage(g.dayIndex, g.levelIndex, At("gameLevels", i), problems);
        if (!stages.insert({g.dayIndex, g.levelIndex}).second)
            problems.push_back(At("gameLevels", i) + ": a second entry for the same day and stage is never used");
        for (size_t k = 0; k < g.excludedAccesoirs.size(); ++k) {
            slot(g.excludedAccesoirs[k], At(At("gameLevels", i) + ".excludedAccesoirs", k));
            // An exclusion has to name a slot from the default list. With slots 0, 1 and 3 open by
            // default, excluding 4 is reported although 4 is a real slot.
            if (std::find(l.defaultAvailableAccesoirs.begin(), l.defaultAvailableAccesoirs.end(), g.excludedAccesoirs[k]) ==
                l.defaultAvailableAccesoirs.end())
                problems.push_back(At(At("gameLevels", i) + ".excludedAccesoirs", k) + ": " +
                                   AccesoirLocationName(g.excludedAccesoirs[k]) + " is not open by default");
        }
    }
    return problems;
}

Problems ContentChecks::LikeBars(const LikeBarSettings& l) {
    Problems problems;
    // Without bars the loop below has nothing to test, so this is the one problem an empty asset
    // gives.
    if (l.likeBarsSettings.empty()) problems.push_back("likeBarsSettings: no bars");
    for (size_t i = 0; i < l.likeBarsSettings.size(); ++i) {
        const auto& bar = l.likeBarsSettings[i];
        const std::string f = At("likeBarsSettings", i);
        // A bar needs a length above zero; equal ends are reported as well as reversed ones.
        if (bar.maxLikesAmount <= bar.minLikesAmount)
            problems.push_back(f + ": maxLikesAmount " + std::to_string(bar.maxLikesAmount) + " is not above minLikesAmount " +
                               std::to_string(bar.minLikesAmount));
        // The bars have to join without gap or overlap. 0 to 100 followed by 100 to 250 passes; a
        // third bar starting at 300 gives "300 does not continue the previous bar's 250". The
        // first bar has no predecessor, so its start is free.
        if (i > 0 && bar.minLikesAmount != l.likeBarsSettings[i - 1].maxLikesAmount)
            problems.push_back(f + ".minLikesAmount: " + std::to_string(bar.minLikesAmount) +
                               " does not continue the previous bar's " + std::to_string(l.likeBarsSettings[i - 1].maxLikesAmount));
        if (bar.additionalLikesMultiplier < 0.0f) problems.push_back(f + ".additionalLikesMultiplier: negative");
    }
    return problems;
}

Problems ContentChecks::SpotBonuses(const SpotBonusProgressBarSettings& s) {
    Problems problems;
    // `maxProgress` is how far the station's progress can be marked. A mark at 1.1 passes for the
    // filler bar and fails for painting, whose limit is 1.0.
    auto bar = [&](const std::vector<SpotBonus>& list, const std::string& field, float maxProgress) {
        for (size_t i = 0; i < list.size(); ++i) {
            const SpotBonus& b = list[i];
            const std::string f = At(field, i);
            // The negated comparison also catches NaN. Zero itself is rejected, while a mark right
            // at the end passes, with 1e-6 allowed for float rounding.
            if (!(b.neededProgress > 0.0f) || b.neededProgress > maxProgress + 1e-6f)
                problems.push_back(f + ".neededProgress: " + std::to_string(b.neededProgress) + " is outside the bar (0.." +
                                   std::to_string(maxProgress) + ")");
            // Marks have to stand in rising order, but two at the same progress are accepted. Each
            // is compared with its direct predecessor, so 0.5, 0.2, 0.3 gives one problem, at the
            // 0.2.
            if (i > 0 && b.neededProgress < list[i - 1].neededProgress) problems.push_back(f + ".neededProgress: marks go down");
            // Read as an int because the asset can hold a number outside the enum; 0, 1 and 2 are
            // the known types.
            const int type = static_cast<int>(b.bonusType);
            if (type < 0 || type > 2) problems.push_back(f + ".bonusType: no bonus type " + std::to_string(type));
            if (b.value <= 0) problems.push_back(f + ".value: a bonus is above 0");
        }
    };
    bar(s.FillerSpotBonuses, "FillerSpotBonuses", 1.1f);  // inflation runs past full to its good range
    bar(s.PaintingSpotBonuses, "PaintingSpotBonuses", 1.0f);
    bar(s.PaintingCanSpotBonuses, "PaintingCanSpotBonuses", 1.0f);
    bar(s.AccesoiringSpotBonuses, "AccesoiringSpotBonuses", 1.2f);
    bar(s.StickeringSpotBonuses, "StickeringSpotBonuses", 1.0f);
    return problems;
}

}  // namespace tw
