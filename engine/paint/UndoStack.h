// Undo states for a set of paint layers. StoreAll marks the current look of every layer as a
// state; UndoAll puts every layer back to the latest state and drops it. States are kept as the
// tiles changed after them (copied on first write), not as whole textures, and their number is
// capped (the oldest goes first).
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/event/Event.h"
#include "engine/paint/PaintLayer.h"

namespace engine::paint {

class UndoStack {
public:
    explicit UndoStack(int maxStates = 16);
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // A layer belongs to at most one stack.
    bool AddLayer(const PaintLayerPtr& layer);
    void RemoveLayer(const PaintLayerPtr& layer);
    const std::vector<PaintLayerPtr>& layers() const { return layers_; }

    void StoreAll();
    // False when there is no state to go back to.
    bool UndoAll();
    void Clear();

    int stateCount() const { return static_cast<int>(states_.size()); }
    int maxStates() const { return maxStates_; }
    void SetMaxStates(int maxStates);
    size_t memoryBytes() const { return bytes_; }

    // Raised after UndoAll has stepped every layer back.
    Event<> OnUndoAll;

private:
    friend class PaintLayer;
    using TileMap = std::unordered_map<uint32_t, std::vector<Color32>>;
    struct State {
        std::unordered_map<const PaintLayer*, TileMap> tiles;
        size_t bytes = 0;
    };
    void SaveTile(PaintLayer& layer, uint32_t tile);
    void Detach(PaintLayer* layer);
    void DropOldest();
    static render::IntRect TileRect(const PaintLayer& layer, uint32_t tile);

    std::vector<PaintLayerPtr> layers_;
    std::deque<State> states_;
    int maxStates_;
    size_t bytes_ = 0;
};

}  // namespace engine::paint
