// The root of a screen-space UI tree. Each frame it places every rectangle (anchors, layout
// groups), records what to draw in sibling order (later siblings in front), with canvas group
// alpha and mask clipping, and answers pointer hit tests from that record. Canvases are drawn
// over the 3D scene in ascending sorting order. A canvas inside another canvas is part of it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace engine::render {
class Camera;
}

namespace engine::ui {

class Canvas : public Component {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,  // over everything
        ScreenSpaceCamera,   // drawn for a camera (worldCamera); laid out like an overlay
    };

    // A root object with a canvas, a RectTransform and a scaler for the 1080x1920 reference.
    static GameObject* Create(const std::string& name = "Canvas", int sortingOrder = 0,
                              float matchWidthOrHeight = 0.0f);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<render::Camera> worldCamera;  // the camera of a ScreenSpaceCamera canvas
    float planeDistance = 100.0f;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool isRootCanvas() const;

    // Pixels per reference unit, and the canvas size in reference units (as of the last layout).
    float scaleFactor() const { return scale_; }
    vec2 size() const;
    mat4 CanvasToScreenMatrix() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Places every rectangle for a screen of this size and records the draw list items.
    void UpdateLayout(const ivec2& screenSize);
    // Appends this canvas's geometry (as recorded by the last layout).
    void FillDrawList(render::DrawList2D& out);
    // Hits under a screen point, front to back, appended to out (recorded layout).
    void Raycast(const vec2& screenPos, unsigned layerMask, std::vector<RaycastResult>& out) const;
    size_t drawItemCount() const { return items_.size(); }

    // Lays out every canvas now (after building UI, before reading rectangles).
    static void ForceUpdateCanvases();

private:
    struct Context {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clip = false;
        Rect clipRect;  // screen pixels
    };
    // An element's triangles as last written, to copy while its key stays the same.
    struct Written {
        struct Run {
            render::TexturePtr texture;
            uint32_t indexCount = 0;
        };
        bool valid = false;
        GeometryKey key;
        std::vector<render::Vertex2D> vertices;
        std::vector<uint32_t> indices;  // from the element's first vertex
        std::vector<Run> runs;          // the indices in texture order
    };
    struct Item {
        Ref<Graphic> graphic;
        Written written;
        mat4 localToScreen{1.0f};
        Rect rect;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clip = false;
        Rect clipRect;
        int depth = 0;
    };
    void Visit(GameObject& go, RectTransform* rt, const mat4& m, Context ctx, vec2 childParentSize,
               vec2 childParentPivot);
    void PlaceOnScreen();
    static void CopyWritten(const Written& w, bool clip, const render::IntRect& clipRect,
                            render::DrawList2D& out);

    int sortingOrder_ = 0;
    ivec2 screen_{1, 1};
    float scale_ = 1.0f;
    std::vector<Item> items_;
    int depth_ = 0;
};

}  // namespace engine::ui
