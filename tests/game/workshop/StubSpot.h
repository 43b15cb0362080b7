// A small station built with the station kit, for driving the level cycle in tests: it
// works through the context the cycle hands it, can put a toy on the conveyor, arms the
// lever (default position), waits for the press, scores its record, waits its final wait
// and completes. It is registered through a station table line of its own.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyTemplates.h"
#include "game/workshop/stations/StationTable.h"
#include "game/workshop/stations/ToyChooser/AccuracyToyChooseData.h"

namespace tw::test {

class StubSpot : public InteractionSpot {
public:
    bool placesToy = false;
    float finalWait = 0.5f;
    std::function<Record()> makeRecord = [] {
        auto r = std::make_shared<AccuracyToyChooseData>();
        r->toyType = r->materialType = ToyAccuracyStageData::ItemType::Default;
        return r;
    };
    std::function<void()> onLeverPressed;  // runs after the press, before the record is made

    bool running = false;
    int refreshCount = 0;
    ToyAccuracyStageResult lastResult;

    engine::Routine SpotCycle() override {
        running = true;
        ClearCompletionFlag();
        if (placesToy) PlaceToy();
        ArmLever(true);
        co_await engine::Until([this] { return completionFlag(); });
        if (onLeverPressed) onLeverPressed();
        Record record = makeRecord();
        lastResult = ScoreAndReact(*record);
        co_await engine::Seconds(finalWait);
        running = false;
        Complete(record);
    }
    void RefreshContent() override { ++refreshCount; }

    // A catalogue toy of three parts, as the rack makes it, filled; its face is along its
    // local +z (turned 180 degrees it faces the camera, as the toys do).
    static constexpr const char* ToyTemplate = "Toy_Flurrow";
    static Toy* MakeToy(engine::Transform* parent) {
        if (!engine::Prefab::Find(ToyTemplate)) ToyTemplates::Register();
        const engine::Prefab* prefab = engine::Prefab::Find(ToyTemplate);
        if (!prefab) return nullptr;
        Toy* toy = prefab->Instantiate(parent)->GetComponent<Toy>();
        toy->FillToy(999.0f);
        return toy;
    }

private:
    void PlaceToy() {
        engine::GameObject* holder = context().toyHolder();
        if (!holder) return;
        Toy* toy = MakeToy(&holder->transform());
        toy->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        context().SetToy(toy);
    }
};

// A stub station with a small pastel machine behind the belt.
inline void BuildStubSpot(engine::GameObject& root) {
    using namespace engine::render;
    root.AddComponent<StubSpot>();
    auto prop = [&](MeshPtr mesh, engine::Color c, engine::vec3 p) {
        engine::GameObject* g = engine::GameObject::Create("Machine", &root.transform());
        g->transform().SetLocalPosition(p);
        g->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Toon", c));
    };
    prop(CreateRoundedBox({0.5f, 3.0f, 0.5f}, 0.2f), {0.55f, 0.8f, 1.0f}, {-2.2f, 1.5f, 1.9f});
    prop(CreateRoundedBox({0.5f, 3.0f, 0.5f}, 0.2f), {0.55f, 0.8f, 1.0f}, {2.2f, 1.5f, 1.9f});
    prop(CreateRoundedBox({5.0f, 0.7f, 1.2f}, 0.3f), {1.0f, 0.75f, 0.55f}, {0.0f, 3.2f, 1.9f});
    prop(CreateSphere(0.35f, 20, 14), {1.0f, 0.5f, 0.6f}, {0.0f, 3.75f, 1.7f});
}

// The stub's line of a station table.
inline constexpr StationEntry StubSpotEntry{"StubSpot", BuildStubSpot};

// Registers "StubSpot" as a station template.
inline void RegisterStubSpot() {
    StationTable::RegisterTemplate(StubSpotEntry);
}

}  // namespace tw::test
