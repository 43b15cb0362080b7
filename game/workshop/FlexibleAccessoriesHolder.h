// The accessory tray's order: accessories grouped by slot (eyes, mouth, body, glasses, top of
// the head) in two rows, an odd group completed by a spacer, groups divided by a pair of
// borders, and one plate per open group showing its picture. Only the slots open today make
// groups; with none open the tray is empty.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/state/AccesoirLocation.h"
#include "game/state/ContentKey.h"
#include "engine/routine/Routine.h"
#include "game/workshop/Accesoir.h"
#include "game/workshop/FlexibleHolder.h"

namespace tw {

class FlexibleAccessoriesHolder : public FlexibleHolder {
public:
    static constexpr ContentKey spacer = ContentKey::Spacer;
    static constexpr ContentKey border = ContentKey::Border;
    // Where the plates sit under the holder, and a plate's offset from its divider.
    static constexpr engine::vec3 kPlateLocalPosition{0.0f, -1.68f, -4.3f};
    static constexpr engine::vec3 kPlateOffset{0.3f, 0.0f, 0.45f};

    std::string trayPlatePrefab = "TrayPlate";  // children 0-5: the group pictures
    std::vector<engine::Ref<Accesoir>> accesoirs;
    std::vector<engine::Ref<engine::GameObject>> createdPlates;
    std::vector<int> additionalImagesIndex;

    void SetContent(const std::vector<ContentKey>& keys) override;
    void ClearContent() override;

    // The slot of an accessory key, or none when the catalogue has no model for it.
    using LocationOf = std::function<std::optional<AccesoirLocation>(ContentKey)>;

    struct Sorted {
        std::vector<ContentKey> keys;           // tray order, bottom/top alternating per column
        std::vector<int> additionalImagesIndex;  // the group pictures, one plate each
        float Columns() const { return keys.size() / 2.0f; }
    };
    // Group numbers 1..5 in tray order.
    static constexpr AccesoirLocation kGroups[5] = {AccesoirLocation::Eyes, AccesoirLocation::Mouth,
                                                    AccesoirLocation::Body, AccesoirLocation::Glasses,
                                                    AccesoirLocation::TopHead};

    static Sorted SortContentKey(const std::vector<ContentKey>& keys, const std::vector<AccesoirLocation>& open,
                                 const LocationOf& locationOf);
    // The catalogue's slots (StorageSettings), warning once per key without a model.
    static LocationOf CatalogueLocations();

private:
    // After the next physics step (the rows have laid out): one plate per open group.
    engine::Routine PlacePlates();
    engine::GameObject* MakePlate(size_t imageSlot);
};

}  // namespace tw
