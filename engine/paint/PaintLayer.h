// The paintable RGBA layer of one mesh part: the texture the renderer shows, a UV mask of the
// texels the part's triangles cover, and each covered texel's surface position and normal in the
// baked (model-space) pose, bucketed in a uniform grid so a stamp visits only texels near it.
// Painters write through BeginStamp/Write/EndStamp, which keep the dirty rectangle, the changed
// tiles (for counters) and the undo tiles in step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::paint {

class UndoStack;

class PaintLayer {
public:
    static constexpr int kTileSize = 32;  // change tracking and undo granularity
    static constexpr int kTileShift = 5;
    static constexpr uint8_t kMaskInside = 128;  // a texel is inside when its mask byte is at least this

    // A layer of width x height texels filled with `fill` (default: white, fully transparent).
    PaintLayer(int width, int height, Color fill = Color(1.0f, 1.0f, 1.0f, 0.0f));
    PaintLayer(const render::Mesh& mesh, int width, int height, Color fill = Color(1.0f, 1.0f, 1.0f, 0.0f));
    ~PaintLayer();
    PaintLayer(const PaintLayer&) = delete;
    PaintLayer& operator=(const PaintLayer&) = delete;

    // Rasterises the mask and the surface texels from the mesh's triangles (model space, UVs in
    // 0..1). Texels whose square touches a triangle are inside, so island borders stay painted.
    // The pixels are kept; call again after the mesh is re-baked.
    void Rebuild(const render::Mesh& mesh);
    // Replaces the mask (width * height bytes, inside at 128 or more); painting still reaches the
    // texels rasterised from the mesh.
    void SetMask(std::vector<uint8_t> mask);

    const render::TexturePtr& texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color32 fillColor() const { return fill_; }
    const std::vector<uint8_t>& mask() const { return mask_; }
    bool IsInside(int x, int y) const;
    int64_t MaskTexelCount() const { return maskCount_; }
    // False when the texture was resized behind the layer's back (then nothing is painted or counted).
    bool valid() const;

    // Surface texels sorted by grid cell (structure of arrays for the stamp loops).
    struct Surface {
        std::vector<float> px, py, pz;
        std::vector<int8_t> nx, ny, nz;  // unit normal x 127
        std::vector<uint32_t> texel;     // x | y << 16
        size_t size() const { return texel.size(); }
    };
    const Surface& surface() const { return surface_; }
    const Bounds& surfaceBounds() const { return bounds_; }
    static uint32_t PackTexel(int x, int y) {
        return static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16);
    }

    // Calls fn(begin, end) for contiguous runs of surface texels whose grid cells overlap the
    // model-space box.
    template <class Fn>
    void ForEachRun(const vec3& boxMin, const vec3& boxMax, Fn&& fn) const;
    // The same one grid cell at a time, with the cell's model-space box:
    // fn(cellMin, cellMax, begin, end) for every non-empty cell overlapping the box.
    template <class Fn>
    void ForEachCell(const vec3& boxMin, const vec3& boxMax, Fn&& fn) const;

    // Writing. BeginStamp is false when nothing can be written (empty or invalid layer).
    bool BeginStamp();
    bool Write(uint32_t packedTexel, Color32 c);  // false when the texel already had that colour
    const Color32& Read(uint32_t packedTexel) const {
        return pixels_[(packedTexel >> 16) * static_cast<size_t>(width_) + (packedTexel & 0xFFFF)];
    }
    // Asks for a texel's pixel ahead of its write (the stamp loops visit texels in grid order).
    void Prefetch(uint32_t packedTexel) const {
        __builtin_prefetch(
            pixels_ + (packedTexel >> 16) * static_cast<size_t>(width_) + (packedTexel & 0xFFFF), 1);
    }
    // Marks the changed rectangle dirty on the texture and returns it (empty when nothing changed).
    render::IntRect EndStamp();

    // Change tracking: every tile holds the generation of its last change.
    uint64_t changeGeneration() const { return generation_; }
    const std::vector<uint64_t>& tileGenerations() const { return tileGeneration_; }
    int tilesX() const { return tilesX_; }
    int tilesY() const { return tilesY_; }
    // After writing texture pixels directly (not through a painter), so counters see them.
    void MarkChanged(const render::IntRect& rect);
    void MarkAllChanged();
    // Picks up edits made to the texture behind the layer's back (any version change counts as
    // a change of every tile). Counters and painters call it.
    void SyncExternalEdits();
    uint64_t maskVersion() const { return maskVersion_; }

    // The mask reduced by halving `downsample` times (2x2 box average, rounded), as runs of
    // inside texels per reduced row.
    struct Span {
        uint16_t begin, end;  // [begin, end) in reduced texels
    };
    struct MaskLevel {
        int downsample = 0;
        int block = 1;                   // full-resolution texels per reduced texel along each side
        int width = 0, height = 0;       // reduced size
        std::vector<uint32_t> rowStart;  // height + 1 offsets into spans
        std::vector<Span> spans;
        int64_t insideCount = 0;
    };
    // Steps limited to 0..8 and so that the reduced size stays at least 1 x 1.
    int ClampDownsample(int downsample) const;
    const MaskLevel& MaskAt(int downsample) const;

private:
    friend class UndoStack;
    struct Grid {
        vec3 origin{0.0f};
        float invCell = 1.0f;
        glm::ivec3 dims{0};
        std::vector<uint32_t> cellStart;  // dims.x * dims.y * dims.z + 1
    };
    void AllocateTiles();
    void BuildGrid(std::vector<vec3>& positions, std::vector<vec3>& normals, std::vector<uint32_t>& texels);
    void RecountMask();
    void SaveTileForUndo(uint32_t tile);

    render::TexturePtr texture_;
    int width_ = 0, height_ = 0;
    Color32 fill_;
    std::vector<uint8_t> mask_;
    int64_t maskCount_ = 0;
    uint64_t maskVersion_ = 1;
    Surface surface_;
    Bounds bounds_;
    Grid grid_;
    mutable std::array<std::unique_ptr<MaskLevel>, 9> levels_;  // downsample 0..8

    int tilesX_ = 0, tilesY_ = 0;
    std::vector<uint64_t> tileGeneration_;
    uint64_t generation_ = 0;
    uint64_t knownTextureVersion_ = 0;

    // Stamp in progress.
    Color32* pixels_ = nullptr;
    uint64_t stampGeneration_ = 0;
    int stampMinX_ = 0, stampMinY_ = 0, stampMaxX_ = -1, stampMaxY_ = -1;

    // Undo: a tile is saved before its first write after each new epoch.
    UndoStack* undo_ = nullptr;
    std::vector<uint32_t> tileEpoch_;
    uint32_t undoEpoch_ = 0;
};

using PaintLayerPtr = std::shared_ptr<PaintLayer>;

// A layer as painted in the world: its part's model-to-world matrix.
struct PaintTarget {
    PaintLayer* layer = nullptr;
    mat4 modelToWorld{1.0f};
};

template <class Fn>
void PaintLayer::ForEachRun(const vec3& boxMin, const vec3& boxMax, Fn&& fn) const {
    if (surface_.size() == 0 || grid_.cellStart.empty()) return;
    const vec3 bmin = bounds_.min(), bmax = bounds_.max();
    for (int a = 0; a < 3; ++a)
        if (!(boxMin[a] <= boxMax[a]) || boxMax[a] < bmin[a] || boxMin[a] > bmax[a]) return;
    glm::ivec3 c0, c1;
    for (int a = 0; a < 3; ++a) {
        const float last = static_cast<float>(grid_.dims[a] - 1);
        c0[a] = static_cast<int>(std::clamp((boxMin[a] - grid_.origin[a]) * grid_.invCell, 0.0f, last));
        c1[a] = static_cast<int>(std::clamp((boxMax[a] - grid_.origin[a]) * grid_.invCell, 0.0f, last));
    }
    for (int z = c0.z; z <= c1.z; ++z)
        for (int y = c0.y; y <= c1.y; ++y) {
            const size_t row = (static_cast<size_t>(z) * grid_.dims.y + y) * grid_.dims.x;
            const uint32_t begin = grid_.cellStart[row + c0.x], end = grid_.cellStart[row + c1.x + 1];
            if (begin < end) fn(begin, end);
        }
}

template <class Fn>
void PaintLayer::ForEachCell(const vec3& boxMin, const vec3& boxMax, Fn&& fn) const {
    if (surface_.size() == 0 || grid_.cellStart.empty()) return;
    const vec3 bmin = bounds_.min(), bmax = bounds_.max();
    for (int a = 0; a < 3; ++a)
        if (!(boxMin[a] <= boxMax[a]) || boxMax[a] < bmin[a] || boxMin[a] > bmax[a]) return;
    glm::ivec3 c0, c1;
    for (int a = 0; a < 3; ++a) {
        const float last = static_cast<float>(grid_.dims[a] - 1);
        c0[a] = static_cast<int>(std::clamp((boxMin[a] - grid_.origin[a]) * grid_.invCell, 0.0f, last));
        c1[a] = static_cast<int>(std::clamp((boxMax[a] - grid_.origin[a]) * grid_.invCell, 0.0f, last));
    }
    const float cell = 1.0f / grid_.invCell;
    for (int z = c0.z; z <= c1.z; ++z)
        for (int y = c0.y; y <= c1.y; ++y) {
            const size_t row = (static_cast<size_t>(z) * grid_.dims.y + y) * grid_.dims.x;
            for (int x = c0.x; x <= c1.x; ++x) {
                const uint32_t begin = grid_.cellStart[row + x], end = grid_.cellStart[row + x + 1];
                if (begin >= end) continue;
                // Texels on a cell's far border are clamped into it: the box reaches the bounds.
                vec3 lo = grid_.origin + vec3(x, y, z) * cell, hi = lo + vec3(cell);
                if (x == grid_.dims.x - 1) hi.x = std::max(hi.x, bmax.x);
                if (y == grid_.dims.y - 1) hi.y = std::max(hi.y, bmax.y);
                if (z == grid_.dims.z - 1) hi.z = std::max(hi.z, bmax.z);
                fn(lo, hi, begin, end);
            }
        }
}

inline bool PaintLayer::Write(uint32_t packedTexel, Color32 c) {
    const uint32_t x = packedTexel & 0xFFFF, y = packedTexel >> 16;
    Color32& dst = pixels_[y * static_cast<size_t>(width_) + x];
    if (dst == c) return false;
    const uint32_t tile = (y >> kTileShift) * static_cast<uint32_t>(tilesX_) + (x >> kTileShift);
    if (tileEpoch_[tile] != undoEpoch_) SaveTileForUndo(tile);
    tileGeneration_[tile] = stampGeneration_;
    dst = c;
    const int xi = static_cast<int>(x), yi = static_cast<int>(y);
    stampMinX_ = std::min(stampMinX_, xi);
    stampMaxX_ = std::max(stampMaxX_, xi);
    stampMinY_ = std::min(stampMinY_, yi);
    stampMaxY_ = std::max(stampMaxY_, yi);
    return true;
}

}  // namespace engine::paint
