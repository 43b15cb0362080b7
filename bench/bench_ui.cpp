// UI per-frame cost, headless: laying out a canvas of 300 widgets (100 rows of a rounded
// sliced panel, an icon and a label, in a vertical layout group) and filling its draw list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct UiScene {
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
    std::vector<Text*> labels;

    // The scene is built once, before a benchmark's timing loop starts, so setup cost stays out of
    // the results. The canvas and label pointers are not owned by this struct.
    UiScene() {
        Log::SetQuiet(true);
        Screen::SetSize(1080, 1920);
        EngineConfig cfg;
        cfg.fixedFrameDt = 0.02;
        engine = std::make_unique<Engine>(cfg);
        GameObject* root = Canvas::Create("Canvas");
        canvas = root->GetComponent<Canvas>();
        GameObject* list = RectTransform::CreateUIObject("List", &root->transform());
        auto* listRect = list->GetComponent<RectTransform>();
        listRect->SetStretch();
        auto* layout = list->AddComponent<VerticalLayoutGroup>();
        layout->childControlWidth = true;
        layout->childForceExpandHeight = false;
        layout->spacing = 4;
        const SpritePtr panel = ProceduralSprites::RoundedRect(24, 8);
        const SpritePtr dot = ProceduralSprites::Circle(64);
        for (int i = 0; i < 100; ++i) {
            GameObject* row = RectTransform::CreateUIObject("Row" + std::to_string(i), &list->transform());
            // Rows that keep this height fill almost the whole screen: 100 * 15 plus 99 gaps of 4
            // is 1896 of the 1920 units.
            row->GetComponent<RectTransform>()->SetSizeDelta({1000, 15});
            auto* bg = row->AddComponent<Image>();
            bg->SetSprite(panel);
            bg->type = Image::Type::Sliced;
            bg->SetColor({0.55f, 0.8f, 1.0f, 1.0f});
            GameObject* icon = RectTransform::CreateUIObject("Icon", &row->transform());
            auto* iconRect = icon->GetComponent<RectTransform>();
            // Both anchors sit on one point, the middle of the row's left edge, so the size delta
            // below is the icon's real size.
            iconRect->SetAnchors({0, 0.5f}, {0, 0.5f});
            iconRect->SetAnchoredPosition({30, 0});
            iconRect->SetSizeDelta({12, 12});
            icon->AddComponent<Image>()->SetSprite(dot);
            GameObject* label = RectTransform::CreateUIObject("Label", &row->transform());
            auto* labelRect = label->GetComponent<RectTransform>();
            labelRect->SetStretch();
            // On a stretched rect the size delta is relative to the parent, so the label is 80
            // narrower than its row. With a centred pivot, the shift of 40 then leaves 80 free on
            // the left for the icon and none on the right.
            labelRect->SetSizeDelta({-80, 0});
            labelRect->SetAnchoredPosition({40, 0});
            auto* text = label->AddComponent<Text>();
            // The amounts differ from row to row: row 30 gives 1110 % 1000, so "Toy 30 sold for
            // 110.5K".
            text->SetText("Toy " + std::to_string(i) + " sold for " + std::to_string(i * 37 % 1000) + ".5K");
            text->SetFontSize(12);
            text->outlineWidth = 1.5f;
            text->alignment = TextAnchor::MiddleLeft;
            labels.push_back(text);
        }
    }
};

void BM_UiLayoutAndDrawList(benchmark::State& state) {
    UiScene scene;
    render::DrawList2D list;
    for (auto _ : state) {
        // Starting from an empty list makes the sizes read after the loop those of a single frame.
        list.Clear();
        scene.canvas->UpdateLayout({1080, 1920});
        scene.canvas->FillDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // 100 rows of three widgets: panel, icon and label.
    state.counters["widgets"] = 300;
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutOnly(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) {
        scene.canvas->UpdateLayout({1080, 1920});
        // This loop has no result to hand to DoNotOptimize, so the layout's memory writes are made
        // to count as observed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_UiLayoutOnly)->Unit(benchmark::kMicrosecond);

// Every label changes each frame (a money counter on every row): text layout is redone.
void BM_UiChangingTexts(benchmark::State& state) {
    UiScene scene;
    render::DrawList2D list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Row i shows frame + i, so its text differs from the previous frame's. A string does come
        // back one row up: row 1 shows "2 coins" in frame 1 and row 0 shows it in frame 2.
        for (size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->SetText(std::to_string(frame + static_cast<int>(i)) + " coins");
        list.Clear();
        scene.canvas->UpdateLayout({1080, 1920});
        scene.canvas->FillDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Items here are the 100 labels, not the 300 widgets, so this rate does not compare directly
    // with the other two benchmarks.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_UiChangingTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
