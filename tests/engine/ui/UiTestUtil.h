// A portrait 1080x1920 screen, an engine, one canvas, and helpers to build widgets and to
// drive the pointer through scripted input.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

// Keeps the screen size of the process for one test.
struct ScreenSizeScope {
    int w, h;
    ScreenSizeScope(int width, int height) : w(engine::Screen::width()), h(engine::Screen::height()) {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSizeScope() { engine::Screen::SetSize(w, h); }
};

class UiFixture : public ::testing::Test {
protected:
    ScreenSizeScope screen{1080, 1920};
    TestEngine eng;
    engine::GameObject* canvasObject = engine::ui::Canvas::Create("Canvas");
    engine::ui::Canvas* canvas = canvasObject->GetComponent<engine::ui::Canvas>();

    engine::InputService& input() { return eng->Service<engine::InputService>(); }
    engine::ui::EventSystem* AddEventSystem() {
        input();  // the input service exists before the UI reads it
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }

    // A rectangle centred at `pos` (reference units from the parent's centre).
    engine::ui::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::vec2 pos,
                                        engine::vec2 size) {
        engine::GameObject* go =
            engine::ui::RectTransform::CreateUIObject(name, parent ? parent : &canvasObject->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    engine::ui::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::vec2 pos,
                                 engine::vec2 size) {
        return MakeRect(name, parent, pos, size)->gameObject().AddComponent<engine::ui::Image>();
    }

    // Screen pixels of a reference position relative to the canvas centre (1:1 at 1080x1920).
    static engine::vec2 ScreenAt(engine::vec2 pos) { return engine::vec2(540.0f, 960.0f) + pos; }

    std::vector<std::string> HitNames(engine::vec2 screenPos) {
        std::vector<std::string> out;
        for (auto& h : engine::ui::UiService::Get().RaycastAll(screenPos, ~0u))
            out.push_back(h.gameObject->name());
        return out;
    }
};

}  // namespace tw::test
