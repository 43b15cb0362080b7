// The toy: pay formulas, filling and joint springs, shake, accessory slots, the outline pulse,
// and the 45 generated templates (UV islands, painted shares, rack and conveyor moves).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/paint/SpherePainter.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/state/GameExtensions.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyTemplates.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::vec3;

// Checks the toy by building it, setting its public fields and hooks, and reading back what its
// methods did to renderers, joints, paint and transforms. The fixture brings up player storage,
// then the engine, then the registered templates, and tears the engine down before the storage.
// Most tests get a toy from a registered prefab through Make, while the pay and shake tests put a
// bare component together to control its inputs. Some hooks are static on Toy and outlive a test,
// so a test that sets one clears it again.
class ToyTest : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<TestEngine>();
        ToyTemplates::Register();
        storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
        // Tests read the storage through this pointer without checking it, so setup stops here if
        // the asset did not load.
        ASSERT_NE(storage, nullptr);
    }
    void TearDown() override {
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    Toy* Make(const std::string& name, engine::Transform* parent = nullptr) {
        const engine::Prefab* prefab = engine::Prefab::Find(name);
        // An unregistered name gives null, which most callers turn into an assert with the toy's
        // name in the trace.
        if (!prefab) return nullptr;
        return prefab->Instantiate(parent)->GetComponent<Toy>();
    }
    std::unique_ptr<TestEngine> t;
    // Points at the loaded asset; the fixture does not own or free it.
    const StorageSettings* storage = nullptr;
};

TEST_F(ToyTest, PayFormulasTruncateDoubleAndAddLikesAfterTheFactor) {
    Toy* toy = engine::GameObject::Create("T")->AddComponent<Toy>();
    std::vector<ToyAccuracyStageResult> stages;
    std::vector<SpotBonus> bonuses;
    // Both lambdas capture the local vectors by reference, so assigning to stages or bonuses later
    // changes what the toy sees without setting the hooks again. The task argument is ignored, so
    // every task gets the same stages.
    toy->stagesResult = [&](Day::Task) { return stages; };
    toy->spotBonuses = [&] { return bonuses; };
    // A fixed factor in place of a random one makes the likes exact.
    toy->likesRandom = [] { return 1.05f; };
    auto stage = [](float money) {
        ToyAccuracyStageResult r;
        r.money = money;
        return r;
    };
    stages = {stage(5.2f), stage(7.5f)};  // 12.7
    // 5.2 + 7.5 = 12.7 is cut to 12 and then multiplied by 4 in all. Multiplying first would give
    // 50.8 and so 50, which is how the test tells the two orders apart.
    EXPECT_EQ(toy->GetToyDefaultMoney(0), 48);
    EXPECT_EQ(toy->GetToyDefaultMoney(2), 48);
    // An index without a pay formula yields zero instead of failing.
    EXPECT_EQ(toy->GetToyDefaultMoney(7), 0);
    Toy::lastOfferMoney = [] { return std::optional<float>(99.9f); };
    // Index 1 pays from the last offer: 99.9 is cut to 99 and doubled to 198, where doubling first
    // would give 199.
    EXPECT_EQ(toy->GetToyDefaultMoney(1), 198);
    Toy::lastOfferMoney = [] { return std::optional<float>(); };  // no trade level live
    EXPECT_EQ(toy->GetToyDefaultMoney(1), 0);
    // The hook is static, so it is cleared before other tests build toys.
    Toy::lastOfferMoney = nullptr;

    EXPECT_EQ(toy->GetToyBonusMoney(), 0);
    EXPECT_EQ(toy->GetToyBonusTickets(), 0);
    bonuses = {{0.3f, SpotBonus::BonusType::Money, 5}, {0.6f, SpotBonus::BonusType::Money, 2},
               {0.9f, SpotBonus::BonusType::Tickets, 3}, {1.0f, SpotBonus::BonusType::Likes, 7}};
    // Money bonuses 5 + 2 are doubled to 14, and the single tickets bonus of 3 to 6. The likes
    // entry enters neither sum; it is added to the photo's likes below.
    EXPECT_EQ(toy->GetToyBonusMoney(), 14);
    EXPECT_EQ(toy->GetToyBonusTickets(), 6);
    stages = {stage(10.0f), stage(10.0f)};
    PlayerStorage::SetCurrentLikesMultiplier(2.0f);
    EXPECT_EQ(toy->GetToyLikesForFoto(), 42 + 7);  // trunc(20 x 2 x 1.05) + 7, not doubled
    toy->likesRandom = [] { return 0.95f; };
    EXPECT_EQ(toy->GetToyLikesForFoto(), 38 + 7);
}

TEST_F(ToyTest, FillingSetsTheDeflateWeightAndJointSprings) {
    Toy* toy = Make("Toy_Cow");
    ASSERT_NE(toy, nullptr);
    // With no joints the spring checks below would loop over nothing and pass.
    ASSERT_FALSE(toy->joints.empty());
    struct Case {
        float seconds, factor, maxSpring, weight, spring;
    };
    // The cow is full after 2.5 seconds, so the weight is 100 x (1 - seconds / 2.5), held at 0:
    // 1.25 gives 50 and 1.0 gives 60. The spring is 200 x seconds x factor, so 1.25 with factor 3
    // gives 750. A negative maxSpring turns the clamp off. Otherwise the spring stays between 10
    // and twice maxSpring: with 20, 500 comes down to 40 and 0 goes up to 10; with 2, the upper
    // bound of 4 lies below 10, and 10 is used.
    const Case cases[] = {
        {0.0f, 1.0f, -1.0f, 100.0f, 0.0f},    {1.25f, 1.0f, -1.0f, 50.0f, 250.0f},
        {1.25f, 3.0f, -1.0f, 50.0f, 750.0f},  {999.0f, 1.0f, -1.0f, 0.0f, 199800.0f},
        {2.5f, 1.0f, 20.0f, 0.0f, 40.0f},     {0.0f, 1.0f, 20.0f, 100.0f, 10.0f},
        {1.0f, 1.0f, 2.0f, 60.0f, 10.0f},  // the lower bound wins when the two cross
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seconds " << c.seconds << " factor " << c.factor << " clamp " << c.maxSpring);
        // The factor and the clamp are read inside FillToy, so they are set before the call.
        toy->configurableJointMultiplyParam = c.factor;
        toy->maximumAngularSpring = c.maxSpring;
        toy->FillToy(c.seconds);
        for (auto& part : toy->meshRenderersWithColliders)
            EXPECT_NEAR(part.renderer->GetBlendShapeWeight(0), c.weight, 1e-3f);
        for (auto& j : toy->joints) {
            EXPECT_NEAR(j->angularXDrive().positionSpring, c.spring, 1e-2f);
            EXPECT_NEAR(j->angularYZDrive().positionSpring, c.spring, 1e-2f);
            EXPECT_EQ(j->angularXDrive().positionDamper, 0.0f);
        }
    }
    // A toy built without a filling time stays flat and limp instead of turning NaN.
    toy->maxSecondsToGetFulls = 0.0f;
    // The last case left the clamp at 2, whose lower bound would lift the spring to 10 and hide
    // the zero expected here.
    toy->maximumAngularSpring = -1.0f;
    toy->FillToy(0.0f);
    EXPECT_EQ(toy->meshRenderersWithColliders[0].renderer->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(toy->joints[0]->angularXDrive().positionSpring, 0.0f);
}

TEST_F(ToyTest, ShakeTakesTheFirstThirdOfTheJointsAndNeverTheGiraffe) {
    Toy* toy = engine::GameObject::Create("T")->AddComponent<Toy>();
    // Eight joints do not divide evenly by three: 8 / 3 in whole numbers is 2, so the check also
    // fixes the rounding.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* bone = engine::GameObject::Create("Bone", &toy->transform());
        bone->AddComponent<engine::physics::Rigidbody>()->SetIsKinematic(true);
        toy->joints.push_back(bone->AddComponent<engine::physics::ConfigurableJoint>());
    }
    toy->contentKey = ContentKey::Toy_Cow;
    const auto shaken = toy->ShakenJoints();
    ASSERT_EQ(shaken.size(), 2u);
    EXPECT_EQ(shaken[0], toy->joints[0].get());
    EXPECT_EQ(shaken[1], toy->joints[1].get());
    // Same joints, different key: the empty result comes from the toy's kind and not from its
    // joint count.
    toy->contentKey = ContentKey::Toy_Giraffe;
    EXPECT_TRUE(toy->ShakenJoints().empty());
    // Back to the cow, so that the next empty result is due to the count: 2 / 3 in whole numbers
    // is 0.
    toy->contentKey = ContentKey::Toy_Cow;
    toy->joints.resize(2);
    EXPECT_TRUE(toy->ShakenJoints().empty());
}

TEST_F(ToyTest, UnsetAccesoirTakesOffOnlyThatSlotAndResetsPlacedItems) {
    Toy* toy = Make("Toy_Lion");
    ASSERT_NE(toy, nullptr);
    std::vector<ContentKey> reset;
    // The hook captures a local vector by reference, so it must be cleared before this test
    // returns.
    Toy::resetPlacedAccesoir = [&](ContentKey k) { reset.push_back(k); };
    const ContentKey eyes1 = *ContentKeyFromName("Accesoir_Eyes_1"), eyes2 = *ContentKeyFromName("Accesoir_Eyes_2"),
                     mouth = *ContentKeyFromName("Accesoir_Mouth_4");
    toy->SetAccesoir(eyes1, AccesoirLocation::Eyes);
    // A second accessory in the same slot does not push out the first; both are worn, and taking
    // off the slot has to find both.
    toy->SetAccesoir(eyes2, AccesoirLocation::Eyes);
    toy->SetAccesoir(mouth, AccesoirLocation::Mouth);
    ASSERT_NE(toy->accesoirHolder->FindAccesoir(eyes1), nullptr);
    EXPECT_TRUE(toy->accesoirHolder->FindAccesoir(eyes1)->activeSelf());
    EXPECT_GT(toy->accesoirHolder->FindAccesoir(eyes1)->transform().childCount(), 0u);  // its model is built
    toy->UnsetAccesoir(AccesoirLocation::Eyes);
    // Cleared here and not at the end, so the last call below also runs with no hook set.
    Toy::resetPlacedAccesoir = nullptr;
    EXPECT_EQ(toy->accesoirDict.size(), 1u);
    EXPECT_EQ(toy->accesoirDict.count(mouth), 1u);
    EXPECT_FALSE(toy->accesoirHolder->FindAccesoir(eyes1)->activeSelf());
    EXPECT_FALSE(toy->accesoirHolder->FindAccesoir(eyes2)->activeSelf());
    EXPECT_TRUE(toy->accesoirHolder->FindAccesoir(mouth)->activeSelf());
    // Compared as a sequence: one reset for each of the two eyes accessories in the order they
    // were put on, and none for the mouth.
    EXPECT_EQ(reset, (std::vector<ContentKey>{eyes1, eyes2}));
    toy->UnsetAccesoir(AccesoirLocation::Body);  // nothing worn there, no station: quiet
    EXPECT_EQ(toy->accesoirDict.size(), 1u);
}

TEST_F(ToyTest, OutlinePulseIsATriangleWaveAndOneRunsAtATime) {
    struct Case {
        float t, outline;
    };
    // The outline climbs by 24 a second to 16 at 2/3, then falls back to 0 at 4/3, where the
    // period ends. At 1 it is on the way down, 16 - 24 x 1/3 = 8; at 2 it is 2/3 into the second
    // period and at the peak again.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f / 3.0f, 8.0f}, Case{2.0f / 3.0f, 16.0f}, Case{1.0f, 8.0f},
                          Case{4.0f / 3.0f, 0.0f}, Case{2.0f, 16.0f}})
        EXPECT_NEAR(Toy::OutlinePulse(c.t), c.outline, 1e-3f) << "t " << c.t;

    Toy* toy = Make("Toy_Deer");
    ASSERT_NE(toy, nullptr);
    toy->ActivatePainting();
    toy->TriggerClearPartHighlighting();
    ASSERT_TRUE(toy->materialHighlightingCoroutine.IsRunning());
    // The second trigger overwrites the member, so a copy of the handle is needed to see that the
    // first run was stopped.
    engine::RoutineHandle first = toy->materialHighlightingCoroutine;
    // Kept so that the outline can still be read from this material after the highlighting has
    // stopped, whatever the toy's member then holds.
    engine::render::MaterialPtr material = toy->highlightedMaterial;
    t->Frames(20);
    toy->TriggerClearPartHighlighting();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(toy->materialHighlightingCoroutine.IsRunning());
    toy->StopClearPartHighlighting();
    EXPECT_FALSE(toy->materialHighlightingCoroutine.IsRunning());
    // Stopping in the middle of a pulse must leave no outline behind on the material.
    EXPECT_EQ(material->ResolveFloat(engine::render::ShaderProperty::Outline, nullptr), 0.0f);
}

// Every template once: islands never share a texel, and a band painted across a part reads
// that band's share of the part's surface.
TEST_F(ToyTest, EveryTemplateHasSeparateIslandsAndReadsPaintedAreaShares) {
    ASSERT_EQ(storage->allToysData.size(), 45u);
    engine::GameObject* rack = engine::GameObject::Create("Rack");
    for (const auto& row : storage->allToysData) {
        SCOPED_TRACE(row.toy);
        Toy* toy = Make(row.toy, &rack->transform());
        ASSERT_NE(toy, nullptr);
        // The two lists are walked by the same index below, and the catalogue's part count has to
        // agree with the built toy.
        ASSERT_EQ(int(toy->meshRenderersWithColliders.size()), row.meshParts);
        // Far beyond any filling time, so the toy is fully inflated before painting starts. The
        // paint layer's surface and the mesh baked below for comparison then describe the same
        // shape.
        toy->FillToy(999.0f);
        toy->ActivatePainting();
        toy->BakeMeshCollider();
        for (size_t p = 0; p < toy->meshRenderersWithColliders.size(); ++p) {
            const auto& mesh = *toy->meshRenderersWithColliders[p].renderer->sharedMesh();
            // Texel centres inside two triangles.
            const int n = Toy::PaintTextureSize;
            // One counter per texel, fresh for each part, because each part has its own texture.
            std::vector<uint8_t> hits(size_t(n) * n, 0);
            int doubled = 0;
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const engine::vec2 a = mesh.uvs[mesh.indices[i]] * float(n), b = mesh.uvs[mesh.indices[i + 1]] * float(n),
                                   c = mesh.uvs[mesh.indices[i + 2]] * float(n);
                // Twice the signed area in texels; its sign tells the winding, which mirrored
                // islands may reverse.
                const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                // A triangle with no area in UV space covers no texel centre and has no usable
                // winding sign.
                if (std::fabs(area) < 1e-9f) continue;
                // The triangle's bounding box, clamped to the texture so that the index into hits
                // stays in range.
                const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x})))), x1 = std::min(n - 1, int(std::max({a.x, b.x, c.x})));
                const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y})))), y1 = std::min(n - 1, int(std::max({a.y, b.y, c.y})));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const engine::vec2 q(x + 0.5f, y + 0.5f);
                        // Multiplying by the winding sign makes the inside positive for either
                        // orientation, so one test serves all triangles.
                        auto edge = [&](engine::vec2 u, engine::vec2 v) { return ((v.x - u.x) * (q.y - u.y) - (q.x - u.x) * (v.y - u.y)) * (area > 0 ? 1.0f : -1.0f); };
                        // The comparisons are strict, so a centre lying exactly on an edge shared
                        // by two neighbours belongs to neither and is no false overlap. The
                        // increment yields the old value: the first triangle on a texel sees 0,
                        // and a later one counts as doubled.
                        if (edge(a, b) > 0 && edge(b, c) > 0 && edge(c, a) > 0 && hits[size_t(y) * n + x]++) ++doubled;
                    }
            }
            EXPECT_EQ(doubled, 0) << "part " << p;

            // A band across the middle of the part: its area share against the painted share.
            engine::paint::PaintLayer& layer = *toy->partPaintings[p].layer;
            const auto& s = layer.surface();
            const engine::Bounds bounds = layer.surfaceBounds();
            // The band runs from 30% to 60% of the part's height. Both measurements below use the
            // same half-open range, lower edge in and upper edge out.
            const float lo = bounds.min().y + 0.3f * bounds.size().y, hi = bounds.min().y + 0.6f * bounds.size().y;
            double inBand = 0.0, total = 0.0;
            engine::render::Mesh baked;
            // Baking applies the current blend shape and pose, which the shared mesh does not
            // contain.
            toy->meshRenderersWithColliders[p].renderer->BakeMesh(baked);
            for (size_t i = 0; i + 2 < baked.indices.size(); i += 3) {
                const vec3 &a = baked.positions[baked.indices[i]], &b = baked.positions[baked.indices[i + 1]],
                           &c = baked.positions[baked.indices[i + 2]];
                // Sample each triangle on a small barycentric grid for its share inside the band.
                const double area = 0.5 * glm::length(glm::cross(b - a, c - a));
                // Six steps give 6 + 5 + 4 + 3 + 2 + 1 = 21 samples a triangle.
                constexpr int kSteps = 6;
                int inside = 0, samples = 0;
                for (int u = 0; u < kSteps; ++u)
                    for (int v = 0; u + v < kSteps; ++v, ++samples) {
                        // The offset of 1/3 keeps each sample inside the triangle: the largest sum
                        // of fu and fv is (5 + 2/3) / 6, about 0.94, so none falls on or past the
                        // far edge.
                        const float fu = (u + 1.0f / 3.0f) / kSteps, fv = (v + 1.0f / 3.0f) / kSteps;
                        const float y = a.y + fu * (b.y - a.y) + fv * (c.y - a.y);
                        if (y >= lo && y < hi) ++inside;
                    }
                total += area;
                // The area is a double and comes first, so the two counts are never divided as
                // whole numbers.
                inBand += area * inside / samples;
            }
            ASSERT_TRUE(layer.BeginStamp());
            // The surface arrays run in parallel: entry i holds a height and the texel it belongs
            // to. Texels outside the part's surface are not listed and so stay unpainted.
            for (size_t i = 0; i < s.size(); ++i)
                if (s.py[i] >= lo && s.py[i] < hi) layer.Write(s.texel[i], engine::Color32(255, 0, 0, 255));
            layer.EndStamp();
            // At full resolution the texels are the surface's shares; the game's counter reads a
            // copy halved three times, where the smallest islands round at their borders.
            engine::paint::ChannelCounter full(toy->partPaintings[p].layer, 127, 0);
            full.Refresh();
            EXPECT_NEAR(double(full.CountA()) / double(full.Total()), inBand / total, 0.02) << "part " << p;
            // PartPercent runs to 100, hence the division; the wider tolerance allows for the
            // coarser copy it reads.
            EXPECT_NEAR(toy->PartPercent(p) / 100.0, inBand / total, 0.035) << "part " << p;
        }
        engine::Destroy(&toy->gameObject());
    }
    t->Frames(1);
}

TEST_F(ToyTest, RackToConveyorAndBackEndsAtTheRackPose) {
    engine::GameObject* rack = engine::GameObject::Create("Rack");
    rack->transform().SetPosition(vec3(2.0f, 1.0f, 0.0f));
    engine::GameObject* middle = engine::GameObject::Create("MiddlePoint");
    middle->transform().SetPosition(vec3(-1.0f, 0.5f, 3.0f));
    for (const char* name : {"Toy_Dragon", "Toy_Giraffe"}) {
        SCOPED_TRACE(name);
        Toy* toy = Make(name, &rack->transform());
        ASSERT_NE(toy, nullptr);
        // Offset from the rack before InitTransform records it, so that a return to the rack's
        // origin would not pass for a return to the recorded pose.
        toy->transform().SetLocalPosition(vec3(0.3f, -0.2f, 0.0f));
        toy->Initialize();
        toy->InitTransform();
        toy->InitTransform();  // a second record replaces the first
        // Appending on the second call would have left twice as many entries as joints.
        ASSERT_EQ(toy->holderBonesPositions.size(), toy->joints.size());
        // The rack pose is copied before the first move, because on the conveyor the ragdoll is
        // active and may turn the bones.
        std::vector<engine::quat> rackBones;
        for (auto& j : toy->joints) rackBones.push_back(j->transform().localRotation());
        const vec3 hip = toy->Hip()->localPosition();
        auto h = toy->StartRoutine(toy->MoveToyOnConveyor(&middle->transform()));
        // Long enough for the move to finish; the checks that follow look at its end state.
        t->Seconds(0.6);
        EXPECT_EQ(toy->transform().parent(), &middle->transform());
        // The toy stops at the middle point plus its own conveyor offset, not on the point itself.
        EXPECT_LT(glm::distance(toy->transform().position(), middle->transform().position() + toy->deltaConveyor), 1e-3f);
        EXPECT_TRUE(toy->ragdoll->activeSelf());
        toy->StartRoutine(toy->MoveToyOnHolder());
        t->Seconds(0.6);
        EXPECT_EQ(toy->transform().parent(), &rack->transform());
        // Local coordinates are compared because the toy is under the rack again and its recorded
        // position is relative to it.
        EXPECT_LT(glm::distance(toy->transform().localPosition(), vec3(0.3f, -0.2f, 0.0f)), 1e-3f);
        EXPECT_LT(glm::distance(toy->Hip()->localPosition(), hip), 1e-3f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. Above 0.9999 the two differ by less than about 1.7 degrees.
        for (size_t i = 0; i < toy->joints.size(); ++i)
            EXPECT_GT(std::fabs(glm::dot(toy->joints[i]->transform().localRotation(), rackBones[i])), 0.9999f);
        EXPECT_FALSE(toy->ragdoll->activeSelf());
        EXPECT_EQ(toy->capsuleCollider->direction(), 1);
    }
}

TEST_F(ToyTest, LockVisualsFollowOwnershipAndTheOrder) {
    // The order that the toy's visuals depend on is set on this instance, so it has to exist
    // before a toy is refreshed.
    auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelPrefabManager>();
    ASSERT_EQ(LevelPrefabManager::Instance(), levels);
    const UnlockContentSettings* unlock = UnlockContentSettings::asset.Value();
    ASSERT_NE(unlock, nullptr);
    // Returns the first catalogue row whose key fits, or nothing. The toys are picked by rule and
    // not by name, so catalogue changes do not break the test.
    auto first = [&](auto pred) -> std::optional<StorageSettings::ToyData> {
        for (const auto& row : storage->allToysData)
            if (pred(row.key)) return row;
        return std::nullopt;
    };
    const auto plain = first([](ContentKey k) {
        return !PlayerStorage::IsContentObtained(k) && !GameExtensions::IsPaidContent(k) && !GameExtensions::IsRewardedVideoContent(k);
    });
    const auto owned = first([](ContentKey k) { return PlayerStorage::IsContentObtained(k); });
    const auto paid = first([](ContentKey k) { return !PlayerStorage::IsContentObtained(k) && GameExtensions::IsPaidContent(k); });
    const auto video = first([](ContentKey k) { return !PlayerStorage::IsContentObtained(k) && GameExtensions::IsRewardedVideoContent(k); });
    ASSERT_TRUE(plain);
    // Lock and draggable are separate: paid and video toys show no lock yet cannot be dragged, and
    // differ from each other by colour. A toy order frees a plain locked toy without it being
    // owned.
    struct Case {
        const char* name;
        std::optional<StorageSettings::ToyData> row;
        CustomersOrder::OrderType order;
        bool lock, draggable;
        engine::Color colour;
    };
    const Case cases[] = {
        {"locked, auction", plain, CustomersOrder::OrderType::AuctionInvite, true, false, unlock->LockedColor},
        {"locked, toy order", plain, CustomersOrder::OrderType::ToyOrder, false, true, unlock->UnlockedColor},
        {"owned, auction", owned, CustomersOrder::OrderType::AuctionInvite, false, true, unlock->UnlockedColor},
        {"paid, auction", paid, CustomersOrder::OrderType::AuctionInvite, false, false, unlock->LockedColor},
        {"video, auction", video, CustomersOrder::OrderType::AuctionInvite, false, false, unlock->RewardColor},
    };
    for (const Case& c : cases) {
        if (!c.row) continue;  // the catalogue has no toy of that kind
        SCOPED_TRACE(c.name);
        // Set before the refresh, which decides by the current order type.
        levels->currentOrder.orderType = c.order;
        Toy* toy = Make(c.row->toy);
        ASSERT_NE(toy, nullptr);
        toy->RefreshAvailabilityVisual();
        EXPECT_EQ(toy->lockRoot->activeSelf(), c.lock);
        EXPECT_EQ(toy->dragCollider->enabled(), c.draggable);
        // The tint is a per-renderer override, so it is read from the property block and not from
        // the shared material.
        engine::render::MaterialPropertyBlock block;
        toy->meshRenderersWithColliders[0].renderer->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor("_Color"), c.colour);
        UnlockContentSettings::Data data;
        // The day index starts at zero while the text starts at one: index 4 reads "DAY 5".
        // Without unlock data the text is not checked.
        if (c.lock && unlock->TryFindData(c.row->key, data)) {
            EXPECT_EQ(toy->lockText->text(), "DAY " + std::to_string(data.unlockDayIndex + 1));
        }
    }
    // Once owned, the locked toy is free in an auction too.
    levels->currentOrder.orderType = CustomersOrder::OrderType::AuctionInvite;
    // Done last, since it changes the stored ownership that the locked cases above rely on.
    PlayerStorage::ObtainContent({plain->key});
    Toy* toy = Make(plain->toy);
    toy->RefreshAvailabilityVisual();
    EXPECT_FALSE(toy->lockRoot->activeSelf());
    EXPECT_TRUE(toy->dragCollider->enabled());
}

TEST_F(ToyTest, DescriptionCheckNamesEveryBrokenRule) {
    // A copy of the loaded description, so breaking it below leaves the asset as it was.
    ToyDescription d = engine::Assets::Load<ToyDescription>(std::string(ToyDescription::Folder) + "Toy_Cow");
    EXPECT_TRUE(ToyTemplates::Check("Toy_Cow", d, int(d.parts.size()), *storage).empty());
    d.maxSecondsToGetFulls = 0.0f;
    d.configurableJointMultiplyParam = -1.0f;
    // The last anchor is the one for Body, which the check then reports as absent.
    d.anchors.pop_back();
    d.anchors[0].accesoirs.push_back("Accesoir_Eyes_1");  // an eyes accessory on the head-top slot
    // One part more than described stands in for a mesh that does not match, the fifth broken
    // rule.
    const auto problems = ToyTemplates::Check("Toy_Cow", d, int(d.parts.size()) + 1, *storage);
    auto has = [&](const std::string& text) {
        // Searches for a fragment, so the messages may be reworded around the name they must
        // contain.
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("maxSecondsToGetFulls")) << testing::PrintToString(problems);
    EXPECT_TRUE(has("configurableJointMultiplyParam"));
    EXPECT_TRUE(has("meshParts"));
    EXPECT_TRUE(has("no anchor for Body"));
    EXPECT_TRUE(has("Accesoir_Eyes_1 is no accessory of that slot"));
    // Five rules broken, five messages: none is repeated, and no check stops at the first problem
    // it meets.
    EXPECT_EQ(problems.size(), 5u);
}

}  // namespace
}  // namespace tw::test
