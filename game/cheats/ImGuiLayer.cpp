/*
 * Bridges ImGui frames to the engine. A frame runs NewFrame, then the caller's widgets, which may
 * claim their windows, then Render, which publishes the claims and turns ImGui's triangles into
 * one draw list. The overlay callback copies that list and the capture callback tests those
 * claims, so both see the last finished frame and not the one being built. The constructor builds
 * the font atlas, copies it into an engine texture and registers the two callbacks; the destructor
 * unregisters them before the context goes.
 */
#include "game/cheats/ImGuiLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_truetype.h>

#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Font.h"

namespace tw::cheats {

using engine::vec2;

namespace {
constexpr float kFontPixels = 34.0f;  // at the reference height
constexpr int kBackspace = 0, kEnter = 1;
constexpr int kAtlasWidth = 1024;

// The font atlas, built with the engine's own TrueType rasteriser and a plain shelf packer.
// Debian's ImGui library calls a system rectangle packer whose structures no longer match the
// ones it was compiled with (it divides by zero), so its own builder is never used.
bool BuildAtlas(ImFontAtlas* atlas) {
    ImFontAtlasBuildInit(atlas);
    atlas->TexID = nullptr;
    atlas->TexWidth = kAtlasWidth;
    // At least one empty pixel around each glyph, so filtered sampling does not pick up a
    // neighbour.
    const int pad = std::max(1, atlas->TexGlyphPadding);
    struct Glyph {
        ImFontConfig* cfg;
        const stbtt_fontinfo* info;
        float scale;
        int index;
        ImWchar codepoint;
        int x0, y0, x1, y1;  // box around the baseline origin
        float advance;
        int x = 0, y = 0;
    };
    // Sized once up front: the glyphs keep pointers to these entries, and growing the vector later
    // would leave them dangling.
    std::vector<stbtt_fontinfo> infos(static_cast<size_t>(atlas->ConfigData.Size));
    std::vector<Glyph> glyphs;
    for (int f = 0; f < atlas->ConfigData.Size; ++f) {
        ImFontConfig& cfg = atlas->ConfigData[f];
        stbtt_fontinfo& info = infos[static_cast<size_t>(f)];
        const auto* data = static_cast<const unsigned char*>(cfg.FontData);
        const int offset = stbtt_GetFontOffsetForIndex(data, cfg.FontNo);
        if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return false;
        const float scale = stbtt_ScaleForPixelHeight(&info, cfg.SizePixels);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // Both are rounded away from the baseline so that no glyph row is cut: an ascent of 26.3
        // gives 27, a descent of -7.2 gives -9.
        ImFontAtlasBuildSetupFont(atlas, cfg.DstFont, &cfg, std::floor(ascent * scale + 1.0f),
                                  std::floor(descent * scale - 1.0f));
        const ImWchar* ranges = cfg.GlyphRanges ? cfg.GlyphRanges : atlas->GetGlyphRangesDefault();
        // Ranges are pairs of inclusive bounds, ended by a zero.
        for (; ranges[0] && ranges[1]; ranges += 2)
            for (unsigned c = ranges[0]; c <= ranges[1]; ++c) {
                const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
                // Index 0 is the font's missing-glyph shape. Leaving the character out lets ImGui
                // use its own fallback.
                if (index == 0) continue;
                Glyph g{&cfg, &info, scale, index, static_cast<ImWchar>(c), 0, 0, 0, 0, 0.0f};
                stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
                int advance = 0, bearing = 0;
                stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
                g.advance = advance * scale;
                glyphs.push_back(g);
            }
    }
    // Shelves, tallest first.
    struct Item {
        int w, h;
        int* x;
        int* y;
    };
    std::vector<Item> items;
    // The items point at the glyphs' x and y, so glyphs must not grow from here on; the packer
    // writes the positions straight through.
    for (Glyph& g : glyphs) items.push_back({g.x1 - g.x0, g.y1 - g.y0, &g.x, &g.y});
    std::vector<std::pair<int, int>> rectPos(static_cast<size_t>(atlas->CustomRects.Size));
    // ImGui's own rectangles, such as its white pixel, share the atlas. Their positions go through
    // rectPos because the packer writes ints and the atlas stores shorts.
    for (int i = 0; i < atlas->CustomRects.Size; ++i)
        items.push_back({atlas->CustomRects[i].Width, atlas->CustomRects[i].Height, &rectPos[static_cast<size_t>(i)].first,
                         &rectPos[static_cast<size_t>(i)].second});
    std::vector<Item*> order;
    for (Item& it : items) order.push_back(&it);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->h > b->h; });
    int x = pad, y = pad, shelf = 0;
    for (Item* it : order) {
        // Starts a new shelf when the item and its right padding do not fit: with pad 1, x 1000
        // and a width of 30, 1031 exceeds 1024, so the item goes to x 1, below the old shelf's
        // tallest item.
        if (x + it->w + pad > kAtlasWidth) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        *it->x = x;
        *it->y = y;
        x += it->w + pad;
        shelf = std::max(shelf, it->h);
    }
    // The next power of two that holds the last shelf: y 120, shelf 40 and pad 1 need 161 rows and
    // get 256.
    int height = 1;
    while (height < y + shelf + pad) height *= 2;
    atlas->TexHeight = height;
    atlas->TexUvScale = ImVec2(1.0f / static_cast<float>(atlas->TexWidth), 1.0f / static_cast<float>(height));
    const size_t bytes = static_cast<size_t>(atlas->TexWidth) * static_cast<size_t>(height);
    // Taken from ImGui's allocator because the atlas frees this buffer itself.
    atlas->TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(bytes));
    std::fill_n(atlas->TexPixelsAlpha8, bytes, 0);
    // Must come before ImFontAtlasBuildFinish, which draws ImGui's own shapes at these positions.
    for (int i = 0; i < atlas->CustomRects.Size; ++i) {
        atlas->CustomRects[i].X = static_cast<unsigned short>(rectPos[static_cast<size_t>(i)].first);
        atlas->CustomRects[i].Y = static_cast<unsigned short>(rectPos[static_cast<size_t>(i)].second);
    }
    for (const Glyph& g : glyphs) {
        const int w = g.x1 - g.x0, h = g.y1 - g.y0;
        // A space has an empty box: nothing is drawn, but the glyph is still added below for its
        // advance.
        if (w > 0 && h > 0)
            stbtt_MakeGlyphBitmap(g.info, atlas->TexPixelsAlpha8 + g.y * atlas->TexWidth + g.x, w, h, atlas->TexWidth,
                                  g.scale, g.scale, g.index);
        const float offX = g.cfg->GlyphOffset.x;
        // Boxes are measured from the baseline and ImGui wants them from the top of the line: with
        // an ascent of 27, a y0 of -20 becomes 7.
        const float offY = g.cfg->GlyphOffset.y + IM_ROUND(g.cfg->DstFont->Ascent);
        g.cfg->DstFont->AddGlyph(g.cfg, g.codepoint, g.x0 + offX, g.y0 + offY, g.x1 + offX, g.y1 + offY,
                                 g.x * atlas->TexUvScale.x, g.y * atlas->TexUvScale.y, (g.x + w) * atlas->TexUvScale.x,
                                 (g.y + h) * atlas->TexUvScale.y, g.advance);
    }
    ImFontAtlasBuildFinish(atlas);
    return true;
}

// ImGui keeps a pointer to this, so it has static lifetime and outlives the atlases that use it.
const ImFontBuilderIO kBuilder{&BuildAtlas};

}  // namespace

ImGuiLayer::ImGuiLayer(engine::Engine& engine) : engine_(engine) {
    // The caller's context is put back at the end, so making a layer does not redirect ImGui calls
    // made elsewhere.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    // These are slots in io.KeysDown, which NewFrame fills.
    io.KeyMap[ImGuiKey_Backspace] = kBackspace;
    io.KeyMap[ImGuiKey_Enter] = kEnter;

    height_ = static_cast<float>(std::max(1, engine::Screen::height()));
    // Fixed here for the layer's life, since the font is rasterised at this size: a screen 960
    // high gives 0.5 and a 17 pixel font. height_, by contrast, is read again in each NewFrame.
    scale_ = std::max(height_ / ReferenceHeight, 0.1f);
    io.Fonts->FontBuilderIO = &kBuilder;
    const std::string fontPath = engine::ui::Font::DefaultPath();
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::exists(fontPath, ec))
        io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kFontPixels * scale_);
    if (io.Fonts->Fonts.empty()) {
        io.Fonts->AddFontDefault();
        // The built-in font is 13 pixels high, so it is stretched to the size the real font would
        // have had.
        io.FontGlobalScale = kFontPixels * scale_ / 13.0f;
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    fontTexture_ = std::make_shared<engine::render::Texture2D>(w, h);
    fontTexture_->name = "ImGuiFont";
    // The atlas owns these pixels, so they are copied out. The cast relies on Color32 having the
    // same R, G, B, A byte order.
    std::copy_n(reinterpret_cast<const engine::Color32*>(pixels), static_cast<size_t>(w) * h,
                fontTexture_->pixels().begin());
    fontTexture_->MarkAllDirty();
    io.Fonts->SetTexID(fontTexture_.get());

    ImGuiStyle& style = ImGui::GetStyle();
    // Must precede the fixed sizes below: it multiplies the whole style, so at scale 1 a rounding
    // of 12 set earlier would end up as 24.
    style.ScaleAllSizes(scale_ * 2.0f);
    style.WindowRounding = 12.0f * scale_;
    style.FrameRounding = 8.0f * scale_;
    style.GrabMinSize = 30.0f * scale_;
    style.ScrollbarSize = 30.0f * scale_;

    // Both callbacks hold this, which is why the layer cannot be copied and must unregister them
    // when it is destroyed.
    overlayId_ = engine_.Service<engine::render::RenderService>().AddOverlayProvider(
        OverlayOrder, [this](engine::render::DrawList2D& out, engine::ivec2) { out = list_; });
    captureId_ = engine_.Service<engine::InputService>().AddCapture([this](vec2 p) { return Claims(p); });
    ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
    // Looked up without insisting, because a service may already be gone at shutdown.
    if (auto* rs = engine_.FindService<engine::render::RenderService>()) rs->RemoveOverlayProvider(overlayId_);
    if (auto* in = engine_.FindService<engine::InputService>()) in->RemoveCapture(captureId_);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    if (inFrame_) {
        ImGui::SetCurrentContext(context_);
        ImGui::EndFrame();
    }
    ImGui::DestroyContext(context_);
    // If this layer's context was the current one, it no longer exists and must not be made
    // current again.
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

// The flip is its own inverse: on a screen 1920 high, y 100 becomes 1820 and 1820 becomes 100.
vec2 ImGuiLayer::ToScreen(float x, float y) const { return vec2(x, height_ - y); }
vec2 ImGuiLayer::FromScreen(vec2 screen) const { return vec2(screen.x, height_ - screen.y); }

bool ImGuiLayer::Claims(vec2 screen) const {
    return std::any_of(claimed_.begin(), claimed_.end(), [&](const engine::Rect& r) { return r.Contains(screen); });
}

void ImGuiLayer::NewFrame() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Must be refreshed before the pointer is converted below, because FromScreen flips with
    // height_.
    height_ = static_cast<float>(std::max(1, engine::Screen::height()));
    io.DisplaySize = ImVec2(static_cast<float>(std::max(1, engine::Screen::width())), height_);
    // ImGui needs time to pass; a paused game (time scale 0) still runs its panel.
    io.DeltaTime = std::max(engine::Time::unscaledDeltaTime(), 1.0f / 1000.0f);

    const engine::InputService& input = engine_.Service<engine::InputService>();
    const vec2 mouse = FromScreen(input.position());
    io.MousePos = ImVec2(mouse.x, mouse.y);
    // Only the presses the layer took: a game drag that wanders over a window presses nothing.
    io.MouseDown[0] = input.Captured(0) && (input.RawButtonHeld(0) || input.RawButtonDown(0));
    if (!input.text().empty()) io.AddInputCharactersUTF8(input.text().c_str());
    io.KeysDown[kBackspace] = input.KeyHeld(engine::KeyCode::Backspace);
    io.KeysDown[kEnter] = input.KeyHeld(engine::KeyCode::Return);

    // Claims are gathered afresh each frame. claimed_ keeps the previous ones until Render, so
    // presses are still caught while the windows are being rebuilt.
    claiming_.clear();
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::Render() {
    // Without a NewFrame there is nothing to finish, and the earlier triangles and claims stay in
    // use.
    if (!inFrame_) return;
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    inFrame_ = false;
    claimed_ = claiming_;
    Convert(*ImGui::GetDrawData());
}

void ImGuiLayer::ClaimCurrentWindow() {
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // The lower edge becomes the rectangle's origin: on a screen 1920 high, a window at y 100 with
    // height 300 ends at 400, which gives a bottom of 1520 and a top of 1820.
    const vec2 bottomLeft = ToScreen(pos.x, pos.y + size.y);
    claiming_.push_back({bottomLeft.x, bottomLeft.y, size.x, size.y});
}

// Refers to the item submitted just before the call, so ask before adding another one.
engine::Rect ImGuiLayer::LastItemRect() const {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const vec2 bottomLeft = ToScreen(min.x, max.y);
    return {bottomLeft.x, bottomLeft.y, max.x - min.x, max.y - min.y};
}

void ImGuiLayer::Convert(const ImDrawData& data) {
    list_.Clear();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& cmds = *data.CmdLists[n];
        // All of ImGui's lists are merged into one vertex array, so each list's indices are
        // shifted by the vertices already there.
        const uint32_t base = static_cast<uint32_t>(list_.vertices.size());
        for (const ImDrawVert& v : cmds.VtxBuffer) {
            const engine::Color32 c(static_cast<uint8_t>(v.col >> IM_COL32_R_SHIFT),
                                    static_cast<uint8_t>(v.col >> IM_COL32_G_SHIFT),
                                    static_cast<uint8_t>(v.col >> IM_COL32_B_SHIFT),
                                    static_cast<uint8_t>(v.col >> IM_COL32_A_SHIFT));
            list_.vertices.push_back({ToScreen(v.pos.x, v.pos.y), vec2(v.uv.x, v.uv.y), c});
        }
        for (const ImDrawCmd& cmd : cmds.CmdBuffer) {
            // User callbacks are skipped: they are code to run, with no triangles to hand over.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            // ImGui's clip rectangle holds two corners, x and y to z and w. It is cut to the
            // display, and commands left with no area are dropped.
            const float x0 = std::max(cmd.ClipRect.x, 0.0f), y0 = std::max(cmd.ClipRect.y, 0.0f);
            const float x1 = std::min(cmd.ClipRect.z, data.DisplaySize.x);
            const float y1 = std::min(cmd.ClipRect.w, data.DisplaySize.y);
            if (x1 <= x0 || y1 <= y0) continue;
            engine::render::DrawCmd2D out;
            // Text and plain shapes can share this texture because ImGui fills its shapes from a
            // white pixel in the atlas.
            out.texture = fontTexture_;
            out.firstIndex = static_cast<uint32_t>(list_.indices.size());
            out.indexCount = cmd.ElemCount;
            out.clip = true;
            // The clip's lower edge y1 becomes its origin after the flip, and sizes are rounded to
            // the nearest pixel: a width of 50.6 gives 51.
            out.clipRect = {static_cast<int>(x0), static_cast<int>(height_ - y1), static_cast<int>(x1 - x0 + 0.5f),
                            static_cast<int>(y1 - y0 + 0.5f)};
            // With 400 vertices from earlier lists and a VtxOffset of 0, index 7 becomes 407.
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                list_.indices.push_back(base + cmd.VtxOffset + cmds.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
            list_.commands.push_back(out);
        }
    }
}

}  // namespace tw::cheats
