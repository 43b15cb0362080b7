/*
 * Keeps a paintable texture together with its inside mask, the mesh surface point behind each
 * texel, and a record of what changed. Rebuild rasterises the mesh in UV space, gives each touched
 * texel one triangle, and BuildGrid sorts the resulting points into cells for box searches.
 * Changes are tracked by a generation number stored per tile, and edits made to the texture by
 * others are noticed through its version. Painting must therefore run from BeginStamp to EndStamp,
 * which adopts the new version as the layer's own. Reduced mask levels are built on demand and
 * dropped when the mask changes.
 */
#include "engine/paint/PaintLayer.h"

#include "engine/core/Log.h"
#include "engine/paint/UndoStack.h"

namespace engine::paint {

namespace {

constexpr uint32_t kNoTriangle = 0xFFFFFFFFu;
constexpr int kMaxSize = 0xFFFF;  // texels are packed as 16-bit coordinates

float Cross2(const vec2& a, const vec2& b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// Out-of-range sizes are clamped with a warning, and everything below uses the clamped members.
// The mask starts at zero, so no texel is inside until Rebuild or SetMask.
PaintLayer::PaintLayer(int width, int height, Color fill)
    : width_(std::clamp(width, 0, kMaxSize)),
      height_(std::clamp(height, 0, kMaxSize)),
      fill_(Color32::From(fill)) {
    if (width != width_ || height != height_)
        Log::Warning("PaintLayer: size {}x{} out of range, using {}x{}", width, height, width_, height_);
    texture_ = std::make_shared<render::Texture2D>(width_, height_, fill_);
    texture_->name = "PaintLayer";
    mask_.assign(static_cast<size_t>(width_) * height_, 0);
    AllocateTiles();
    // Taking the version now keeps the texture's creation from looking like an outside edit at the
    // first stamp.
    knownTextureVersion_ = texture_->version();
}

PaintLayer::PaintLayer(const render::Mesh& mesh, int width, int height, Color fill)
    : PaintLayer(width, height, fill) {
    Rebuild(mesh);
}

PaintLayer::~PaintLayer() {
    if (undo_) undo_->Detach(this);
}

void PaintLayer::AllocateTiles() {
    // Rounds up, so a partial tile at the right or bottom edge still gets an entry.
    tilesX_ = (width_ + kTileSize - 1) / kTileSize;
    tilesY_ = (height_ + kTileSize - 1) / kTileSize;
    tileGeneration_.assign(static_cast<size_t>(tilesX_) * tilesY_, 0);
    // Tiles start with the current epoch, the same mark SaveTileForUndo leaves on a tile.
    tileEpoch_.assign(tileGeneration_.size(), undoEpoch_);
}

bool PaintLayer::valid() const {
    // The texture is shared, so its size is compared with the layer's before pixels are written
    // through it.
    return texture_ && texture_->width() == width_ && texture_->height() == height_;
}

bool PaintLayer::IsInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return mask_[static_cast<size_t>(y) * width_ + x] >= kMaskInside;
}

// Works in two passes: the first picks an owning triangle for each texel, the second interpolates
// position and normal from the owner. The old mask is replaced, including one given to SetMask,
// while the texture's pixels stay as they are. A mesh without one UV per position leaves an empty
// surface and mask.
void PaintLayer::Rebuild(const render::Mesh& mesh) {
    const size_t texelCount = static_cast<size_t>(width_) * height_;
    std::vector<float> score(texelCount, std::numeric_limits<float>::infinity());
    std::vector<uint32_t> owner(texelCount, kNoTriangle);
    const auto& pos = mesh.positions;
    const auto& uvs = mesh.uvs;
    const bool hasUvs = !pos.empty() && uvs.size() == pos.size();
    const bool hasNormals = mesh.normals.size() == pos.size();
    const vec2 scale(static_cast<float>(width_), static_cast<float>(height_));
    const size_t triangles = hasUvs ? mesh.indices.size() / 3 : 0;

    // Texel-space triangle data, reused by both passes.
    auto corners = [&](size_t t, uint32_t(&idx)[3], vec2(&q)[3]) {
        for (int k = 0; k < 3; ++k) {
            idx[k] = mesh.indices[t * 3 + k];
            // An index out of range or a non-finite corner drops the whole triangle, in both
            // passes alike.
            if (idx[k] >= pos.size()) return false;
            q[k] = uvs[idx[k]] * scale;
            if (!std::isfinite(q[k].x) || !std::isfinite(q[k].y) || !std::isfinite(pos[idx[k]].x) ||
                !std::isfinite(pos[idx[k]].y) || !std::isfinite(pos[idx[k]].z))
                return false;
        }
        return true;
    };

    for (size_t t = 0; t < triangles && texelCount > 0; ++t) {
        uint32_t idx[3] = {0, 0, 0};
        vec2 q[3] = {vec2(0.0f), vec2(0.0f), vec2(0.0f)};
        if (!corners(t, idx, q)) continue;
        // Twice the signed area. Dividing by it with its sign makes the weights positive inside
        // for either winding, so mirrored UVs work too.
        const float area2 = Cross2(q[1] - q[0], q[2] - q[0]);
        if (std::fabs(area2) < 1e-6f) continue;
        const float area3 = glm::length(glm::cross(pos[idx[1]] - pos[idx[0]], pos[idx[2]] - pos[idx[0]]));
        // A triangle without area in space has no face normal: normalising its cross product in
        // the second pass would give NaN.
        if (!(area3 > 1e-12f)) continue;
        // Per edge (opposite vertex k): texel-space length and the half-width of a texel square
        // measured across the edge, the slack of the conservative test.
        float edgeScale[3], margin[3];
        for (int k = 0; k < 3; ++k) {
            const vec2 e = q[(k + 2) % 3] - q[(k + 1) % 3];
            const float len = glm::length(e);
            // The area over the edge length is the height of the opposite vertex in texels, which
            // turns a weight into a distance: at height 4, a weight of 0.25 lies 1 texel from the
            // edge.
            edgeScale[k] = std::fabs(area2) / len;
            // An axis-aligned edge gives 0.5, a diagonal one about 0.71, half a texel's diagonal.
            margin[k] = 0.5f * (std::fabs(e.x) + std::fabs(e.y)) / len;
        }
        // Widened by a texel so that squares touched only at their rim are visited, though their
        // centres lie outside the triangle.
        const vec2 lo = glm::min(glm::min(q[0], q[1]), q[2]) - vec2(1.0f);
        const vec2 hi = glm::max(glm::max(q[0], q[1]), q[2]) + vec2(1.0f);
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(hi.x)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(hi.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float w0 = Cross2(q[1] - c, q[2] - c) / area2;
                const float w1 = Cross2(q[2] - c, q[0] - c) / area2;
                const float w[3] = {w0, w1, 1.0f - w0 - w1};
                float outside = -std::numeric_limits<float>::infinity();
                bool touches = true;
                for (int k = 0; k < 3; ++k) {
                    const float d = w[k] * edgeScale[k];  // signed distance to the edge, inside positive
                    touches = touches && d > -margin[k];  // sharing only a border is not touching
                    // Ends as the distance beyond the worst edge: positive outside, negative
                    // inside.
                    outside = std::max(outside, -d);
                }
                const size_t i = static_cast<size_t>(y) * width_ + x;
                // The smallest distance wins, so a triangle that contains the centre (say -0.3)
                // beats a neighbour that merely grazes the square (0.2). On an exact tie the
                // earlier triangle stays.
                if (touches && outside < score[i]) {
                    score[i] = outside;
                    owner[i] = static_cast<uint32_t>(t);
                }
            }
    }

    std::vector<vec3> positions, normals;
    std::vector<uint32_t> texels;
    mask_.assign(texelCount, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            if (owner[i] == kNoTriangle) continue;
            uint32_t idx[3] = {0, 0, 0};
            vec2 q[3] = {vec2(0.0f), vec2(0.0f), vec2(0.0f)};
            if (!corners(owner[i], idx, q)) continue;
            const vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float area2 = Cross2(q[1] - q[0], q[2] - q[0]);
            // For a centre outside its triangle a weight may be negative. It isn't clamped, so the
            // point continues along the triangle's plane beyond the edge.
            const float w0 = Cross2(q[1] - c, q[2] - c) / area2;
            const float w1 = Cross2(q[2] - c, q[0] - c) / area2;
            const float w2 = 1.0f - w0 - w1;
            const vec3& a = pos[idx[0]];
            const vec3& b = pos[idx[1]];
            const vec3& d = pos[idx[2]];
            // The face normal stands in when the mesh has no normals or when the blended ones
            // cancel out.
            vec3 n = glm::normalize(glm::cross(b - a, d - a));
            if (hasNormals) {
                const vec3 s =
                    w0 * mesh.normals[idx[0]] + w1 * mesh.normals[idx[1]] + w2 * mesh.normals[idx[2]];
                const float len = glm::length(s);
                if (len > 1e-6f && std::isfinite(len)) n = s / len;
            }
            positions.push_back(w0 * a + w1 * b + w2 * d);
            normals.push_back(n);
            texels.push_back(PackTexel(x, y));
            mask_[i] = 255;
        }
    BuildGrid(positions, normals, texels);
    RecountMask();
}

// A counting sort: texels of one cell end up side by side in the surface arrays, and cellStart
// tells where each cell begins. The arrays are split by component so that loops can run over them
// in bulk.
void PaintLayer::BuildGrid(std::vector<vec3>& positions, std::vector<vec3>& normals,
                           std::vector<uint32_t>& texels) {
    surface_ = Surface{};
    grid_ = Grid{};
    bounds_ = Bounds{};
    const size_t count = positions.size();
    if (count == 0) return;
    bounds_ = Bounds(positions[0], vec3(0.0f));
    for (const vec3& p : positions) bounds_.Encapsulate(p);
    const vec3 extent = bounds_.size();
    const float longest = std::max({extent.x, extent.y, extent.z});
    // Sized as if the points filled a cube at 8 per cell: 64000 points give 20 cells along the
    // longest side.
    const int cellsLongest = std::clamp(static_cast<int>(std::lround(std::cbrt(count / 8.0))), 1, 64);
    // When all points coincide there is no extent to divide, so any positive cell size will do.
    const float cell = longest > 0.0f ? longest / static_cast<float>(cellsLongest) : 1.0f;
    grid_.origin = bounds_.min();
    grid_.invCell = 1.0f / cell;
    for (int a = 0; a < 3; ++a)
        grid_.dims[a] = std::clamp(static_cast<int>(std::ceil(extent[a] * grid_.invCell)), 1, 64);
    const size_t cells = static_cast<size_t>(grid_.dims.x) * grid_.dims.y * grid_.dims.z;
    std::vector<uint32_t> cellOf(count);
    grid_.cellStart.assign(cells + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        glm::ivec3 c;
        // Points on the upper bound would fall one cell past the end without the clamp.
        for (int a = 0; a < 3; ++a)
            c[a] = std::clamp(static_cast<int>((positions[i][a] - grid_.origin[a]) * grid_.invCell), 0,
                              grid_.dims[a] - 1);
        cellOf[i] =
            static_cast<uint32_t>((static_cast<size_t>(c.z) * grid_.dims.y + c.y) * grid_.dims.x + c.x);
        // Counting one place further on lets the running sum below yield starts: counts 3, 0, 2
        // become 0, 3, 3, 5. The extra last entry closes the final cell.
        ++grid_.cellStart[cellOf[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) grid_.cellStart[c + 1] += grid_.cellStart[c];
    // The cursors move as cells fill up, so they are a copy; cellStart itself must keep the
    // starts.
    std::vector<uint32_t> cursor(grid_.cellStart.begin(), grid_.cellStart.end() - 1);
    Surface& s = surface_;
    s.px.resize(count);
    s.py.resize(count);
    s.pz.resize(count);
    s.nx.resize(count);
    s.ny.resize(count);
    s.nz.resize(count);
    s.texel.resize(count);
    auto quantise = [](float v) {
        // Normals are rounded to steps of 1/127, so a stored normal is not exactly of unit length.
        return static_cast<int8_t>(std::lround(Mathf::Clamp(v, -1.0f, 1.0f) * 127.0f));
    };
    for (size_t i = 0; i < count; ++i) {
        const uint32_t at = cursor[cellOf[i]]++;
        s.px[at] = positions[i].x;
        s.py[at] = positions[i].y;
        s.pz[at] = positions[i].z;
        s.nx[at] = quantise(normals[i].x);
        s.ny[at] = quantise(normals[i].y);
        s.nz[at] = quantise(normals[i].z);
        s.texel[at] = texels[i];
    }
}

void PaintLayer::SetMask(std::vector<uint8_t> mask) {
    if (mask.size() != static_cast<size_t>(width_) * height_) {
        Log::Warning("PaintLayer::SetMask: {} bytes for a {}x{} layer, mask not changed", mask.size(), width_,
                     height_);
        return;
    }
    // The surface points and grid stay as Rebuild left them, so a mask wider than the mesh adds no
    // points to paint through the grid.
    mask_ = std::move(mask);
    RecountMask();
}

void PaintLayer::RecountMask() {
    maskCount_ = 0;
    for (uint8_t m : mask_) maskCount_ += m >= kMaskInside;
    // Frees the cached levels, so a reference obtained from MaskAt must not be kept across a mask
    // change.
    for (auto& level : levels_) level.reset();
    ++maskVersion_;
}

int PaintLayer::ClampDownsample(int downsample) const {
    // The loop below backs off until both sides keep at least one block: a 64x4 layer asked for 3
    // gets 2.
    int n = std::clamp(downsample, 0, static_cast<int>(levels_.size()) - 1);
    while (n > 0 && ((width_ >> n) == 0 || (height_ >> n) == 0)) --n;
    return n;
}

// Built at the first request for a level and kept from then on, so this const method does write to
// the layer's cache.
const PaintLayer::MaskLevel& PaintLayer::MaskAt(int downsample) const {
    const int n = ClampDownsample(downsample);
    if (levels_[n]) return *levels_[n];
    auto level = std::make_unique<MaskLevel>();
    level->downsample = n;
    level->block = 1 << n;
    // The shift drops incomplete blocks at the right and bottom: width 10 at level 2 gives 2
    // blocks, and the last 2 columns are left out.
    level->width = width_ >> n;
    level->height = height_ >> n;
    const int block = level->block;
    // Inside when the rounded block average reaches 128: sum + half >= 128 * area.
    const uint64_t area = static_cast<uint64_t>(block) * block;
    // For 2x2 blocks this is 512 - 2 = 510; for single texels it is 128.
    const uint64_t needed = 128 * area - area / 2;
    std::vector<uint32_t> sums(level->width);
    level->rowStart.push_back(0);
    for (int ry = 0; ry < level->height; ++ry) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int dy = 0; dy < block; ++dy) {
            const uint8_t* row = mask_.data() + static_cast<size_t>(ry * block + dy) * width_;
            for (int rx = 0; rx < level->width; ++rx) {
                uint32_t s = 0;
                for (int dx = 0; dx < block; ++dx) s += row[rx * block + dx];
                sums[rx] += s;
            }
        }
        int rx = 0;
        while (rx < level->width) {
            while (rx < level->width && sums[rx] < needed) ++rx;
            const int begin = rx;
            while (rx < level->width && sums[rx] >= needed) ++rx;
            if (rx > begin) {
                // Spans are half-open: begin is inside, the end is not.
                level->spans.push_back({static_cast<uint16_t>(begin), static_cast<uint16_t>(rx)});
                level->insideCount += rx - begin;
            }
        }
        // Written even for a row without spans, so row ry's spans are those from rowStart[ry] up
        // to rowStart[ry + 1].
        level->rowStart.push_back(static_cast<uint32_t>(level->spans.size()));
    }
    levels_[n] = std::move(level);
    return *levels_[n];
}

bool PaintLayer::BeginStamp() {
    pixels_ = nullptr;
    if (!valid() || width_ == 0 || height_ == 0) return false;
    // Must come before the new generation is taken and before EndStamp adopts the texture's
    // version, or an edit made elsewhere would go unnoticed.
    SyncExternalEdits();
    pixels_ = texture_->data();
    stampGeneration_ = ++generation_;
    // The bounds start inside out, which EndStamp reads as "nothing written".
    stampMinX_ = width_;
    stampMinY_ = height_;
    stampMaxX_ = -1;
    stampMaxY_ = -1;
    return true;
}

render::IntRect PaintLayer::EndStamp() {
    pixels_ = nullptr;
    if (stampMaxX_ < stampMinX_ || stampMaxY_ < stampMinY_) return {};
    const render::IntRect rect{stampMinX_, stampMinY_, stampMaxX_ - stampMinX_ + 1,
                               stampMaxY_ - stampMinY_ + 1};
    // Makes a second EndStamp without a stamp in between return an empty rectangle.
    stampMaxX_ = stampMaxY_ = -1;
    texture_->MarkDirty(rect);
    // The version after our own MarkDirty is taken as known; otherwise the next sync would mark
    // every tile as changed.
    knownTextureVersion_ = texture_->version();
    return rect;
}

// Clips the rectangle to the layer; one that falls entirely outside changes neither generation nor
// version.
void PaintLayer::MarkChanged(const render::IntRect& rect) {
    const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
    const int x1 = std::min(width_, rect.x + rect.width), y1 = std::min(height_, rect.y + rect.height);
    if (x1 <= x0 || y1 <= y0) return;
    SyncExternalEdits();
    ++generation_;
    // Uses the last texel inside, y1 - 1, so a rectangle ending exactly on a tile border doesn't
    // mark the tile beyond.
    for (int ty = y0 >> kTileShift; ty <= (y1 - 1) >> kTileShift; ++ty)
        for (int tx = x0 >> kTileShift; tx <= (x1 - 1) >> kTileShift; ++tx)
            tileGeneration_[static_cast<size_t>(ty) * tilesX_ + tx] = generation_;
    if (valid()) {
        texture_->MarkDirty({x0, y0, x1 - x0, y1 - y0});
        knownTextureVersion_ = texture_->version();
    }
}

void PaintLayer::MarkAllChanged() {
    ++generation_;
    std::fill(tileGeneration_.begin(), tileGeneration_.end(), generation_);
    if (texture_) knownTextureVersion_ = texture_->version();
}

void PaintLayer::SyncExternalEdits() {
    // A version tells that something changed but not where, so the whole layer has to count as
    // changed.
    if (texture_ && texture_->version() != knownTextureVersion_) MarkAllChanged();
}

void PaintLayer::SaveTileForUndo(uint32_t tile) {
    // Stamps the tile with the current epoch, whether or not an undo stack is attached to receive
    // its pixels.
    tileEpoch_[tile] = undoEpoch_;
    if (undo_) undo_->SaveTile(*this, tile);
}

}  // namespace engine::paint
