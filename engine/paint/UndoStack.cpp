/*
 * Copies tiles into the newest state before they are overwritten and puts them back on undo.
 * StoreAll opens a state, SaveTile fills it and has to run before the tile's pixels change, and
 * UndoAll pops it and writes its tiles back. The byte total counts pixels only and stays equal to
 * the sum over the kept states.
 */
#include "engine/paint/UndoStack.h"

#include "engine/core/Log.h"

namespace engine::paint {

UndoStack::UndoStack(int maxStates) : maxStates_(std::max(1, maxStates)) {}

// Layers can outlive the stack, so their back pointers are cleared here.
UndoStack::~UndoStack() {
    for (auto& layer : layers_) layer->undo_ = nullptr;
}

bool UndoStack::AddLayer(const PaintLayerPtr& layer) {
    if (!layer) return false;
    if (layer->undo_ == this) return true;
    if (layer->undo_) {
        Log::Warning("UndoStack: the layer already belongs to another undo stack");
        return false;
    }
    layer->undo_ = this;
    ++layer->undoEpoch_;  // writes from now on are kept for the latest state
    layers_.push_back(layer);
    return true;
}

void UndoStack::RemoveLayer(const PaintLayerPtr& layer) {
    if (!layer || layer->undo_ != this) return;
    Detach(layer.get());
    std::erase(layers_, layer);
}

// States are keyed by raw layer pointer, so a departing layer's entries must go. Both byte counts
// shrink together, because DropOldest later subtracts whatever the state still holds.
void UndoStack::Detach(PaintLayer* layer) {
    layer->undo_ = nullptr;
    for (State& s : states_) {
        auto it = s.tiles.find(layer);
        if (it == s.tiles.end()) continue;
        for (auto& [tile, pixels] : it->second) {
            const size_t b = pixels.size() * sizeof(Color32);
            s.bytes -= b;
            bytes_ -= b;
        }
        s.tiles.erase(it);
    }
}

void UndoStack::SetMaxStates(int maxStates) {
    maxStates_ = std::max(1, maxStates);
    while (static_cast<int>(states_.size()) > maxStates_) DropOldest();
}

void UndoStack::DropOldest() {
    bytes_ -= states_.front().bytes;
    states_.pop_front();
}

void UndoStack::StoreAll() {
    // Pushed before trimming: with a cap of 16, the seventeenth state drops the first.
    states_.emplace_back();
    while (static_cast<int>(states_.size()) > maxStates_) DropOldest();
    for (auto& layer : layers_) {
        layer->SyncExternalEdits();
        ++layer->undoEpoch_;
    }
}

// Tiles are numbered row by row: with three tiles across, tile 7 is column 1 of row 2. Tiles on
// the right and bottom edges are cut to the layer's size.
render::IntRect UndoStack::TileRect(const PaintLayer& layer, uint32_t tile) {
    const int tx = static_cast<int>(tile % static_cast<uint32_t>(layer.tilesX()));
    const int ty = static_cast<int>(tile / static_cast<uint32_t>(layer.tilesX()));
    const int x = tx * PaintLayer::kTileSize, y = ty * PaintLayer::kTileSize;
    return {x, y, std::min(PaintLayer::kTileSize, layer.width() - x),
            std::min(PaintLayer::kTileSize, layer.height() - y)};
}

void UndoStack::SaveTile(PaintLayer& layer, uint32_t tile) {
    if (states_.empty() || !layer.valid()) return;
    State& top = states_.back();
    TileMap& tiles = top.tiles[&layer];
    // The first copy wins because it holds the stored look; a later one would hold newer paint.
    // After an undo, the state now on top may already have this tile.
    if (tiles.count(tile)) return;
    const render::IntRect r = TileRect(layer, tile);
    std::vector<Color32> pixels(static_cast<size_t>(r.width) * r.height);
    const Color32* src = layer.texture()->data();
    for (int y = 0; y < r.height; ++y)
        std::copy_n(src + static_cast<size_t>(r.y + y) * layer.width() + r.x, r.width,
                    pixels.data() + static_cast<size_t>(y) * r.width);
    const size_t b = pixels.size() * sizeof(Color32);
    top.bytes += b;
    bytes_ += b;
    tiles.emplace(tile, std::move(pixels));
}

bool UndoStack::UndoAll() {
    if (states_.empty()) return false;
    State state = std::move(states_.back());
    states_.pop_back();
    bytes_ -= state.bytes;
    for (auto& layer : layers_) {
        auto it = state.tiles.find(layer.get());
        if (it != state.tiles.end() && layer->valid()) {
            Color32* dst = layer->texture()->data();
            for (const auto& [tile, pixels] : it->second) {
                const render::IntRect r = TileRect(*layer, tile);
                for (int y = 0; y < r.height; ++y)
                    std::copy_n(pixels.data() + static_cast<size_t>(y) * r.width, r.width,
                                dst + static_cast<size_t>(r.y + y) * layer->width() + r.x);
                layer->MarkChanged(r);
            }
        }
        ++layer->undoEpoch_;  // the next writes are kept for the state now on top
    }
    OnUndoAll.Invoke();
    return true;
}

// Layers stay registered, but SaveTile keeps nothing until the next StoreAll.
void UndoStack::Clear() {
    states_.clear();
    bytes_ = 0;
}

}  // namespace engine::paint
