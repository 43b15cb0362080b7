/*
 * Turns the registered cameras, lights and renderers into backend calls. The engine's Render hook
 * calls RenderFrame, which runs RenderCamera for each active camera and then the overlay
 * providers, between one BeginFrame and one EndFrame. RenderCamera fills items_ with draw items
 * and order_ with their sort keys; both are scratch buffers that the next call overwrites.
 * Counters build up in current_ and reach last_ when the frame ends. RenderToImage sends a single
 * camera down the same RenderCamera path into a reusable target. The component lists hold raw
 * pointers, so a component must unregister before it is deleted.
 */
#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine::render {

namespace {
// Six clip planes taken from the rows of a projection * view matrix, with their normals pointing
// inwards. They are not normalised, which is enough for a sign test because both the distance and
// the radius scale by the same factor.
struct Frustum {
    vec4 planes[6];
    explicit Frustum(const mat4& m) {
        // glm stores columns first, so row i is gathered across the four columns.
        auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A point is inside when -w <= x <= w in clip space, which gives r3 + r0 >= 0 and r3 - r0
        // >= 0; y and z follow the same pattern.
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // Rejects a box only when it lies wholly behind one plane, so a box near a frustum corner can
    // pass while being out of view. That costs a draw but never drops a visible object.
    bool Overlaps(const Bounds& b) const {
        for (const vec4& p : planes) {
            const vec3 n(p);
            // Reach of the box along the normal. With n = (1,0,0), w = 5 and centre x = -7, an
            // extent of 1 gives -1 (outside) and an extent of 3 gives 1 (kept).
            const float r = glm::dot(b.extents, glm::abs(n));
            if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
        }
        return true;
    }
};

// Destroyed objects go at the end of the frame, but are not drawn in it any more.
// anyQueued: whether the engine has anything queued at all (when not, no walk is needed).
bool BeingDestroyed(const Component& c, bool anyQueued) {
    if (!anyQueued) return false;
    if (c.destroyPending()) return true;
    // Destroying a parent takes its children along, so the object and its ancestors are checked up
    // to the root.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->gameObject().destroyPending()) return true;
    return false;
}

// Keeps the order of the remaining entries, which decides ties between cameras, lights and draws.
// An absent item changes nothing.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
// A second registration of the same pointer is ignored, so nothing is drawn twice.
template <class T>
void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Rounds the edges, not the width, so two viewports that share an edge meet without a gap or
// overlap: x = 10.4 and xMax = 20.8 give 10 to 21, a width of 11. The far edges are clamped to at
// least the near ones, so sizes never go negative.
IntRect PixelRect(const Rect& r, ivec2 size) {
    const int x0 = std::clamp(Mathf::RoundToInt(r.x), 0, size.x),
              y0 = std::clamp(Mathf::RoundToInt(r.y), 0, size.y);
    const int x1 = std::clamp(Mathf::RoundToInt(r.xMax()), x0, size.x);
    const int y1 = std::clamp(Mathf::RoundToInt(r.yMax()), y0, size.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Stands in for a picture that could not be drawn: the opaque background for a solid-colour
// camera, full transparency for the others.
Color32 BlankColor(const Camera& c) {
    if (c.clearFlags() != CameraClearFlags::SolidColor) return Color32(0, 0, 0, 0);
    Color bg = c.backgroundColor();
    bg.a = 1.0f;
    return Color32::From(bg);
}
}  // namespace

// Starting with a NullBackend means backend_ can be used without a null check. The hook captures
// this, so the destructor has to remove it.
RenderService::RenderService(Engine& engine) : engine_(engine), backend_(std::make_unique<NullBackend>()) {
    hookId_ = engine_.AddHook(
        Phase::Render, [this] { RenderFrame(); }, 0);
}

RenderService::~RenderService() {
    engine_.RemoveHook(hookId_);
}

void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

int RenderService::AddOverlayProvider(int sortOrder, OverlayProvider provider) {
    const int id = nextOverlayId_++;
    overlays_.push_back({id, sortOrder, std::move(provider)});
    // The stable sort lets providers with equal orders draw in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderService::RemoveOverlayProvider(int id) {
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
        overlays_.end());
}

void RenderService::Register(Camera* c) {
    Add(cameras_, c);
}
void RenderService::Unregister(Camera* c) {
    Remove(cameras_, c);
}
void RenderService::Register(Renderer* r) {
    Add(renderers_, r);
}
void RenderService::Unregister(Renderer* r) {
    Remove(renderers_, r);
}
void RenderService::Register(Light* l) {
    Add(lights_, l);
}
void RenderService::Unregister(Light* l) {
    Remove(lights_, l);
}

// The backend's counters keep running across frames, so a frame's share is the difference from the
// copy taken at its start: 120 uploads now and 117 before add 3.
void RenderService::AddBackendDeltas(const BackendStats& before) {
    const BackendStats& now = backend_->stats();
    current_.texelsUploaded += now.texelsUploaded - before.texelsUploaded;
    current_.textureUploads += static_cast<int>(now.textureUploads - before.textureUploads);
    current_.meshUploads += static_cast<int>(now.meshUploads - before.meshUploads);
}

void RenderService::RenderFrame() {
    current_ = {};
    // Must be a copy, since the backend's own counters move on during the frame.
    const BackendStats before = backend_->stats();
    const ivec2 screen(Screen::width(), Screen::height());
    ++frameStamp_;
    backend_->BeginFrame(screen);

    std::vector<Camera*> cams;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && !BeingDestroyed(*c, engine_.destroyQueued())) cams.push_back(c);
    // Cameras of equal depth keep their registration order.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* c : cams) RenderCamera(*c, c->targetTexture().get(), false);

    // Providers may add or remove providers while drawing: walk a snapshot of ids.
    std::vector<int> ids;
    for (const Overlay& o : overlays_) ids.push_back(o.id);
    for (int id : ids) {
        auto it =
            std::find_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; });
        if (it == overlays_.end() || !it->fn) continue;
        // Calls a copy, because a provider that removes itself would otherwise destroy the
        // function while it is running.
        OverlayProvider fn = it->fn;
        overlayList_.Clear();
        try {
            fn(overlayList_, screen);
        } catch (const std::exception& ex) {
            Log::Error("Overlay drawing failed: {}", ex.what());
            // A provider that throws loses its whole partial list, uncounted and undrawn, while
            // the later providers still run.
            continue;
        }
        for (const DrawCmd2D& cmd : overlayList_.commands)
            if (cmd.indexCount > 0) ++current_.drawCalls2D;
        current_.triangles += static_cast<int>(overlayList_.indices.size() / 3);
        if (!overlayList_.commands.empty()) backend_->Draw2D(overlayList_, screen);
    }
    current_.drawCalls += current_.drawCalls2D;
    backend_->EndFrame();
    // Runs after EndFrame so that uploads made there are counted too.
    AddBackendDeltas(before);
    last_ = current_;
}

void RenderService::RenderCamera(Camera& cam, const RenderTexture* target, bool forceClear) {
    PassInfo pass;
    pass.target = target;
    pass.targetSize = cam.targetSize();
    pass.viewport = PixelRect(cam.pixelRect(), pass.targetSize);
    // An empty viewport leaves before any pass begins and is not counted as a camera.
    if (pass.viewport.empty()) return;
    // With forceClear, a camera that does not clear to a solid colour gets a transparent clear, so
    // nothing from an earlier picture stays in the reused target.
    pass.clear = forceClear && cam.clearFlags() != CameraClearFlags::SolidColor ? CameraClearFlags::SolidColor
                                                                                : cam.clearFlags();
    pass.background = forceClear && cam.clearFlags() != CameraClearFlags::SolidColor ? Color::clear()
                                                                                     : cam.backgroundColor();
    pass.view = cam.worldToCameraMatrix();
    pass.projection = cam.projectionMatrix();
    pass.cameraPosition = cam.transform().position();
    pass.cameraForward = cam.transform().forward();
    pass.orthographic = cam.orthographic();

    // One light serves the whole pass: the enabled one with the highest colour sum times
    // intensity. White at 1 scores 3 and loses to (1, 0.5, 0.5) at 2, which scores 4. On a tie the
    // first registered wins, and starting at -1 lets a light of zero intensity be chosen. Without
    // a light, the PassInfo defaults stay.
    const Light* key = nullptr;
    float best = -1.0f;
    for (const Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        const Color& c = l->color();
        const float lum = (c.r + c.g + c.b) * l->intensity();
        if (lum > best) {
            best = lum;
            key = l;
        }
    }
    if (key) {
        pass.lightDirection = glm::normalize(key->direction());
        pass.lightColor = key->color() * key->intensity();
        pass.lightColor.a = 1.0f;
    }
    pass.ambient = RenderSettings::ambientLight();
    pass.fog = RenderSettings::fog();
    pass.fogColor = RenderSettings::fogColor();
    pass.fogStart = RenderSettings::fogStartDistance();
    pass.fogEnd = RenderSettings::fogEndDistance();

    // Including the view matrix puts the planes in world space, where the renderers' bounds are.
    const Frustum frustum(pass.projection * pass.view);
    const unsigned mask = cam.cullingMask();
    DrawContext ctx{&cam, frameStamp_};
    items_.clear();
    const bool anyQueued = engine_.destroyQueued();
    // The index and the size read on each turn stay valid if CollectDraws makes the list grow,
    // where an iterator could dangle.
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        if (!r->isActiveAndEnabled() || BeingDestroyed(*r, anyQueued)) continue;
        const int layer = r->gameObject().layer();
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        const Bounds b = r->bounds();
        if (!frustum.Overlaps(b)) {
            ++current_.culledRenderers;
            continue;
        }
        ++current_.visibleRenderers;
        // Marks where this renderer's items begin, as CollectDraws may append none or several.
        const size_t first = items_.size();
        r->CollectDraws(ctx, items_);
        // Distance along the view direction to the centre of the bounds, shared by all items of
        // the renderer. From the origin facing (0,0,1), a centre at (3,0,10) gives 10.
        const float depth = glm::dot(b.center - pass.cameraPosition, pass.cameraForward);
        for (size_t k = first; k < items_.size(); ++k) items_[k].depth = depth;
    }
    // Opaque items go near to far within a shader, so hidden fragments fail the depth test
    // before they are shaded (with software GL, shading is most of a frame); blended ones
    // far to near so they blend over what is behind them.
    // Sorted through small keys (the collection order breaks ties, as a stable sort would).
    order_.clear();
    order_.reserve(items_.size());
    for (size_t k = 0; k < items_.size(); ++k) {
        const DrawItem& it = items_[k];
        DrawOrderKey ord;
        // Default queues of 2000 and 3000 fall on either side of this limit, but a material's own
        // queue decides, not its shader kind.
        ord.blended = it.queue > 2500;
        ord.queue = it.queue;
        // Shader, material and mesh are neutral for blended items, so that grouping by state
        // cannot override their depth order.
        ord.shader = ord.blended ? 0 : static_cast<int>(it.material->shaderKind());
        // Negation turns the ascending sort into far to near: depths 5 and 12 become -5 and -12,
        // and 12 is drawn first.
        ord.depth = ord.blended ? -it.depth : it.depth;
        ord.material = ord.blended ? nullptr : it.material;
        ord.mesh = ord.blended ? nullptr : it.mesh;
        ord.index = static_cast<uint32_t>(k);
        order_.push_back(ord);
    }
    std::sort(order_.begin(), order_.end(), [](const DrawOrderKey& a, const DrawOrderKey& b) {
        // True only when b is the blended one, so opaque items come first.
        if (a.blended != b.blended) return b.blended;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.depth != b.depth) return a.depth < b.depth;
        // std::less gives a total order for unrelated pointers, which a plain < does not promise.
        if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
        if (a.mesh != b.mesh) return std::less<const Mesh*>()(a.mesh, b.mesh);
        return a.index < b.index;
    });

    backend_->BeginPass(pass);
    for (const DrawOrderKey& ord : order_) {
        const DrawItem& item = items_[ord.index];
        backend_->Draw(item);
        ++current_.drawCalls;
        current_.triangles += static_cast<int>(item.mesh->indices.size() / 3);
        // An outlined Toon mesh counts as two draws of the same mesh, so 300 indices add 200
        // triangles in all. ResolveFloat gets the property block too, as it can override the
        // material's width.
        if (item.geometry == GeometryMode::Mesh && item.material->shaderKind() == ShaderKind::Toon &&
            item.material->ResolveFloat(ShaderProperty::Outline, item.block) > 0.0f) {
            ++current_.drawCalls;
            current_.triangles += static_cast<int>(item.mesh->indices.size() / 3);
        }
    }
    backend_->EndPass();
    ++current_.cameras;
}

// Runs outside BeginFrame and EndFrame and does not write last_. Without a real backend it returns
// before touching the camera.
Image RenderService::RenderToImage(Camera& camera, int width, int height) {
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    if (backend_->isNull()) return Image(width, height, BlankColor(camera));
    if (!photoTarget_) photoTarget_ = std::make_shared<RenderTexture>(width, height);
    photoTarget_->Resize(width, height);

    // The previous override is put back after the pass, so the camera's later frames keep their
    // own size.
    const ivec2 savedOverride = camera.sizeOverride_;
    camera.sizeOverride_ = {width, height};
    ++frameStamp_;
    RenderCamera(camera, photoTarget_.get(), true);
    camera.sizeOverride_ = savedOverride;

    Image img;
    if (!backend_->ReadTarget(*photoTarget_, img)) return Image(width, height, BlankColor(camera));
    return img;
}

Image RenderService::Screenshot() {
    Image img;
    if (backend_->ReadScreen(img)) return img;
    // Opaque black, unlike the transparent blanks a photo may get.
    return Image(Screen::width(), Screen::height(), Color32(0, 0, 0, 255));
}

Image RenderService::ReadPixels(const RenderTexture& target) {
    Image img;
    if (backend_->ReadTarget(target, img)) return img;
    return Image(target.width(), target.height());
}

}  // namespace engine::render
