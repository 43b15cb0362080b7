// Painting kernel costs on a toy-like part (a sphere, radius 1, whose layer is fully used), each
// beside a plain read of the same number of bytes in the same run: the counter x_read is the
// kernel's time over that read's time, so 1.0 means "as fast as reading its bytes".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/paint/ChannelCounter.h"
#include "engine/paint/ColorCounter.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/SpherePainter.h"
#include "engine/paint/UndoStack.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Primitives.h"
#include "game/workshop/PaintColor.h"
#include "game/workshop/PaintDecal.h"
#include "game/workshop/PaintSphere.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyTemplates.h"
#include "game/workshop/stations/ToyCanPainter/CanFloodDecal.h"

namespace {

using namespace engine;
using namespace engine::paint;
using Clock = std::chrono::steady_clock;

// The plain read: sums the bytes as 32-bit words (one vector add per 16 bytes).
uint64_t SumBytes(const uint8_t* p, size_t n) {
    uint32_t s = 0;
    const size_t words = n / 4;
    for (size_t i = 0; i < words; ++i) {
        uint32_t w;
        std::memcpy(&w, p + i * 4, 4);
        s += w;
    }
    for (size_t i = words * 4; i < n; ++i) s += p[i];
    return s;
}

// Median time of a plain read of `bytes` bytes starting at `data` (warm, like the kernels).
double PlainReadSeconds(const void* data, size_t bytes) {
    std::vector<double> times;
    const auto* p = static_cast<const uint8_t*>(data);
    for (int r = 0; r < 51; ++r) {
        const auto t0 = Clock::now();
        uint64_t s = SumBytes(p, bytes);
        benchmark::DoNotOptimize(s);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + 25, times.end());
    return std::max(times[25], 1e-9);
}

// The same for a number of bytes with no particular place (a buffer of that size, warm).
double PlainReadSeconds(size_t bytes) {
    static std::vector<uint8_t> buffer;
    if (buffer.size() < bytes) buffer.assign(bytes, 1);
    return PlainReadSeconds(buffer.data(), bytes);
}

PaintLayerPtr Part(int size) {
    static std::map<int, PaintLayerPtr> parts;
    auto& part = parts[size];
    if (!part) part = std::make_shared<PaintLayer>(*render::CreateSphere(1.0f, 64, 48), size, size);
    return part;
}

// Stamp centres spread over the part's surface.
std::vector<vec3> Centres() {
    std::vector<vec3> c;
    for (int i = 0; i < 64; ++i) {
        const float y = 1.0f - 2.0f * (i + 0.5f) / 64.0f, r = std::sqrt(1.0f - y * y), a = 2.39996f * i;
        c.push_back(vec3(r * std::cos(a), y, r * std::sin(a)));
    }
    return c;
}

// A part half covered in stripes of eight colours, for the counters.
const Color kPaints[8] = {
    Color::red(),      Color::green(),          Color::blue(),           Color::yellow(),
    Color(1, 0.5f, 0), Color(0.6f, 0.2f, 0.8f), Color(0.1f, 0.8f, 0.8f), Color(0.9f, 0.4f, 0.6f)};
// With `soft`, the stamps fade out over the outer fifth of their radius as the spray does, so
// the edges hold thousands of distinct texels.
PaintLayerPtr PaintedPart(int size, bool soft = false) {
    static std::map<std::pair<int, bool>, PaintLayerPtr> parts;
    auto& part = parts[{size, soft}];
    if (!part) {
        part = std::make_shared<PaintLayer>(*render::CreateSphere(1.0f, 64, 48), size, size);
        SpherePainter sphere;
        sphere.radius = 0.3f;
        sphere.hardness = soft ? 0.8f : 1.0f;
        const std::vector<vec3> c = Centres();
        for (size_t i = 0; i < c.size(); i += 2) {
            sphere.color = kPaints[i % 8];
            sphere.Paint(PaintTarget{part.get()}, c[i]);
        }
    }
    return part;
}

// A colour unlike the last couple of hundred.
Color Freshest(size_t i) {
    return Color(static_cast<float>(20 + i % 200) / 255.0f, 0.3f, 0.7f, 1.0f);
}

void ReportAgainstRead(benchmark::State& state, double seconds, size_t bytes, double readSeconds) {
    const double perIteration = seconds / std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["x_read"] = perIteration / readSeconds;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_PlainReadTexture(benchmark::State& state) {
    const PaintLayerPtr layer = PaintedPart(static_cast<int>(state.range(0)));
    const auto* p = reinterpret_cast<const uint8_t*>(layer->texture()->data());
    const size_t bytes = layer->texture()->pixels().size() * sizeof(Color32);
    for (auto _ : state) benchmark::DoNotOptimize(SumBytes(p, bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainReadTexture)->Arg(1024);

// A spray stamp: radius as a share of the part's size (its diameter, 2), on a size^2 layer.
// A new colour each time, so every covered texel changes.
void BM_SphereStamp(benchmark::State& state) {
    const PaintLayerPtr layer = Part(static_cast<int>(state.range(0)));
    SpherePainter sphere;
    sphere.radius = 2.0f * static_cast<float>(state.range(1)) / 100.0f;
    sphere.hardness = 0.8f;
    const std::vector<vec3> centres = Centres();
    int64_t changed = 0;
    size_t i = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        sphere.color = Freshest(i);
        changed += sphere.Paint(PaintTarget{layer.get()}, centres[i++ % centres.size()]);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double perStamp =
        static_cast<double>(changed) / std::max<double>(1.0, static_cast<double>(state.iterations()));
    // Its bytes: each painted texel's surface record (19 bytes) and pixel (4).
    const size_t bytes = static_cast<size_t>(perStamp * 23.0);
    ReportAgainstRead(state, seconds, bytes, PlainReadSeconds(bytes));
    state.counters["texels"] = perStamp;
    state.counters["ns_per_texel"] = seconds * 1e9 / std::max(1.0, static_cast<double>(changed));
}
// Layer size with the radius fixed at 10% of the part: the cost follows the stamp, not the texture.
BENCHMARK(BM_SphereStamp)->Args({256, 10})->Args({512, 10})->Args({1024, 10})->Args({2048, 10});
// Radius 2.5% .. 40% on 1024^2.
BENCHMARK(BM_SphereStamp)->Args({1024, 2})->Args({1024, 5})->Args({1024, 20})->Args({1024, 40});

void BM_DecalStamp(benchmark::State& state) {
    const PaintLayerPtr layer = Part(1024);
    DecalPainter decal;
    // A sticker: its picture is also its shape (alpha), as the sticker station sets it up.
    decal.texture = std::make_shared<render::Texture2D>(256, 256, Color32(200, 120, 40, 255));
    decal.shape = decal.texture;
    decal.radius = 0.2f;  // a sticker, 10% of the part
    const std::vector<vec3> centres = Centres();
    int64_t changed = 0;
    size_t i = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        const vec3 c = centres[i % centres.size()];
        decal.color = Freshest(i);
        ++i;
        changed += decal.Paint(PaintTarget{layer.get()}, TRS(c * 1.1f, LookRotation(-c), vec3(1.0f)));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double perStamp =
        static_cast<double>(changed) / std::max<double>(1.0, static_cast<double>(state.iterations()));
    const size_t bytes = static_cast<size_t>(perStamp * 23.0);
    ReportAgainstRead(state, seconds, bytes, PlainReadSeconds(bytes));
    state.counters["texels"] = perStamp;
}
BENCHMARK(BM_DecalStamp);

// Full counts of a 1024^2 part at downsample 0, 3 and 5, against a plain read of its pixels.
void BM_ChannelCountFull(benchmark::State& state) {
    const PaintLayerPtr layer = PaintedPart(1024);
    ChannelCounter counter(layer, 127, static_cast<int>(state.range(0)));
    const auto t0 = Clock::now();
    for (auto _ : state) {
        counter.Recount();
        benchmark::DoNotOptimize(counter.CountA());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const size_t bytes = layer->texture()->pixels().size() * sizeof(Color32);
    ReportAgainstRead(state, seconds, bytes, PlainReadSeconds(layer->texture()->data(), bytes));
}
BENCHMARK(BM_ChannelCountFull)->Arg(0)->Arg(3)->Arg(5);

void ColorCountFull(benchmark::State& state, bool soft) {
    const PaintLayerPtr layer = PaintedPart(1024, soft);
    ColorCounter counter(layer, 255, static_cast<int>(state.range(0)));
    for (const Color& c : kPaints) counter.AddColor(Color32::From(c));
    const auto t0 = Clock::now();
    for (auto _ : state) {
        counter.Recount();
        benchmark::DoNotOptimize(counter.GetCount(Color32::From(kPaints[0])));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const size_t bytes = layer->texture()->pixels().size() * sizeof(Color32);
    ReportAgainstRead(state, seconds, bytes, PlainReadSeconds(layer->texture()->data(), bytes));
    state.counters["colours"] = 8;
}
void BM_ColorCountFull(benchmark::State& state) {
    ColorCountFull(state, false);
}
BENCHMARK(BM_ColorCountFull)->Arg(0)->Arg(3)->Arg(5);
// The same part sprayed with soft edges.
void BM_ColorCountSoft(benchmark::State& state) {
    ColorCountFull(state, true);
}
BENCHMARK(BM_ColorCountSoft)->Arg(0)->Arg(3)->Arg(5);

// One spray frame as the toy runs it: a stamp (radius 10% of the part), then the part's channel
// counter (downsample 3) and colour counter (downsample 5, eight colours) brought up to date.
void BM_SprayFrame(benchmark::State& state) {
    const PaintLayerPtr layer = Part(1024);
    ChannelCounter channels(layer, 127, 3);
    ColorCounter colours(layer, 255, 5);
    for (const Color& c : kPaints) colours.AddColor(Color32::From(c));
    colours.Refresh();
    SpherePainter sphere;
    sphere.radius = 0.2f;
    sphere.hardness = 0.8f;
    const std::vector<vec3> centres = Centres();
    size_t i = 0;
    for (auto _ : state) {
        sphere.color = Freshest(i);
        sphere.Paint(PaintTarget{layer.get()}, centres[i++ % centres.size()]);
        channels.Refresh();
        colours.Refresh();
        benchmark::DoNotOptimize(channels.CountA());
    }
    state.counters["units_recounted"] = channels.unitsCountedLastRefresh();
}
BENCHMARK(BM_SprayFrame)->Unit(benchmark::kMicrosecond);

// The spray station's frame while a brush sprays the toy: the brush's ray finds a toy part and
// its painter stamps (the first level's sphere cloud, arg 0, or the later levels' decal onto
// any facing, arg 1, both ten radii deep) over the toy's three 512^2 parts, then the coverage
// over every part's channel counter is brought up to date and the colour counters tick on
// their 1 s interval. Against BM_SprayFrame (one stamp and both counters of one part).
void BM_SprayStationFrame(benchmark::State& state) {
    Engine engine;
    tw::ToyTemplates::Register();
    const Prefab* prefab = Prefab::Find("Toy_Flurrow");
    if (!prefab) {
        state.SkipWithError("no toy template");
        return;
    }
    tw::Toy* toy = prefab->Instantiate()->GetComponent<tw::Toy>();
    toy->FillToy(999.0f);
    // The tray's eight colours are present in the scene.
    for (const Color& c : kPaints) GameObject::Create("Brush")->AddComponent<tw::PaintColor>()->SetColor(c);
    toy->ActivatePainting();
    toy->BakeMeshCollider();
    physics::Physics::SyncTransforms();
    GameObject* spray = GameObject::Create("Spray");
    tw::RayPainter* painter = nullptr;
    if (state.range(0) == 0) {
        painter = spray->AddComponent<tw::PaintSphere>();
    } else {
        auto* decal = spray->AddComponent<tw::PaintDecal>();
        decal->normalFront = decal->normalBack = DecalPainter::kAnyFacing;
        painter = decal;
    }
    painter->SetEnabled(false);  // stepped here, not by the frame loop
    painter->radius = 0.2f;  // the station's slider at its middle
    spray->transform().SetLocalScale(vec3(1.0f, 1.0f, 10.0f));
    // Aims spread over the toy's front.
    std::vector<vec3> aims;
    for (int i = 0; i < 64; ++i)
        aims.push_back(vec3(-0.4f + 0.8f * static_cast<float>(i % 8) / 7.0f, 0.3f + 1.2f * static_cast<float>(i / 8) / 7.0f, -3.0f));
    size_t i = 0;
    int64_t changed = 0;
    for (auto _ : state) {
        painter->color = Freshest(i);
        spray->transform().SetPosition(aims[i++ % aims.size()]);
        changed += painter->PaintAlongRay();
        benchmark::DoNotOptimize(toy->Coverage());
        for (auto& part : toy->partPaintings) part.colorCounter->Tick(1.0f / 60.0f);
    }
    state.counters["texels_per_frame"] = static_cast<double>(changed) / static_cast<double>(std::max<size_t>(i, 1));
}
BENCHMARK(BM_SprayStationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// One frame of a paint-can flood as the can station runs it on a 1024^2 part: the flood decal
// (any facing, "replace custom" with the can's paint) painted at this frame's radius, which
// grows linearly from 0.1 to 4 over 25 frames (0.5 s at 50 frames per second), then the part's
// channel counter brought up to date for the coverage. Each flood uses a new paint, so every
// flood changes what it covers; a frame paints only what its radius added (innerRadius).
void BM_CanFloodFrame(benchmark::State& state) {
    const PaintLayerPtr layer = Part(1024);
    ChannelCounter channels(layer, 127, 3);
    channels.Refresh();
    DecalPainter flood = tw::CanFloodDecal::Template();
    constexpr int kFrames = 25;
    const mat4 at = TRS(vec3(0.0f, 0.0f, -1.0f), LookRotation(vec3(0.0f, 0.0f, 1.0f)), vec3(1.0f));
    size_t frame = 0, flood_ = 0;
    int64_t changed = 0;
    for (auto _ : state) {
        const int f = static_cast<int>(frame++ % kFrames);
        if (f == 0) flood.blend = PaintBlend::ReplaceCustom(Freshest(flood_++));
        flood.innerRadius = f == 0 ? 0.0f : flood.radius;
        flood.radius = 0.1f + (4.0f - 0.1f) * static_cast<float>(f + 1) / kFrames;
        changed += flood.Paint(PaintTarget{layer.get()}, at);
        channels.Refresh();
        benchmark::DoNotOptimize(channels.CountA());
    }
    state.counters["texels_changed"] =
        static_cast<double>(changed) / std::max<double>(1.0, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CanFloodFrame)->Unit(benchmark::kMicrosecond);

// An undo state per stamp (the sticker station's pattern): StoreAll, then a stamp whose first
// write to each tile copies it. Against a plain read of the bytes a state keeps.
void BM_UndoStoreAndStamp(benchmark::State& state) {
    const PaintLayerPtr layer = Part(1024);
    UndoStack undo(16);
    undo.AddLayer(layer);
    SpherePainter sphere;
    sphere.radius = 0.2f;
    const std::vector<vec3> centres = Centres();
    size_t i = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        undo.StoreAll();
        sphere.color = Freshest(i);
        sphere.Paint(PaintTarget{layer.get()}, centres[i++ % centres.size()]);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const size_t perState = undo.memoryBytes() / std::max(1, undo.stateCount());
    ReportAgainstRead(state, seconds, perState, PlainReadSeconds(perState));
    state.counters["state_bytes"] = static_cast<double>(perState);
    state.counters["full_copy_bytes"] =
        static_cast<double>(layer->texture()->pixels().size() * sizeof(Color32));
    undo.RemoveLayer(layer);
}
BENCHMARK(BM_UndoStoreAndStamp);

}  // namespace

BENCHMARK_MAIN();
