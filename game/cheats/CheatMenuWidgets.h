// The cheat panel's widgets and the descriptions a page builds them from. A description is
// set once by its constructor; the widget made for it keeps it as currentData, shows it in
// the panel each frame (Draw) and calls its callback on use. A missing callback does nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace tw::cheats {

class ImGuiLayer;

// What every description is: its words for the log.
struct IWidgetData {
    virtual ~IWidgetData() = default;
    virtual std::string ToString() const = 0;
};
using WidgetDataPtr = std::shared_ptr<const IWidgetData>;

// Where each widget was drawn this frame, by its text (screen pixels, origin bottom-left).
using WidgetRects = std::map<std::string, engine::Rect>;

class Widget {
public:
    virtual ~Widget() = default;
    // The description must be of the widget's own kind; false (and nothing kept) otherwise.
    virtual bool Initialize(const WidgetDataPtr& data) = 0;
    virtual void Draw(ImGuiLayer& layer, WidgetRects& rects) = 0;
};

class CheatMenuButton : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void()> callback_, std::string text_)
            : callback(std::move(callback_)), text(std::move(text_)) {}
        std::string ToString() const override { return "CheatMenuButton.Data(" + text + ")"; }
        const std::function<void()> callback;
        const std::string text;
    };
    bool Initialize(const WidgetDataPtr& data) override;
    void Draw(ImGuiLayer& layer, WidgetRects& rects) override;
    // What a click does.
    void Click();
    std::shared_ptr<const Data> currentData;
};

class CheatMenuInputField : public Widget {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    struct Data : IWidgetData {
        Data(std::function<void(const std::string&)> callback_, std::string text_,
             ContentType contentType_ = ContentType::Standard)
            : callback(std::move(callback_)), text(std::move(text_)), contentType(contentType_) {}
        std::string ToString() const override { return "CheatMenuInputField.Data(" + text + ")"; }
        const std::function<void(const std::string&)> callback;
        const std::string text;
        const ContentType contentType;
    };
    static constexpr const char* ApplyText = "Apply";
    // The apply button's name among the rectangles: the header, then " Apply".
    std::string ApplyName() const;
    bool Initialize(const WidgetDataPtr& data) override;
    void Draw(ImGuiLayer& layer, WidgetRects& rects) override;
    void Apply();
    std::shared_ptr<const Data> currentData;
    std::string fieldText;
};

class CheatMenuSeparator : public Widget {
public:
    struct Data : IWidgetData {
        explicit Data(std::string text_) : text(std::move(text_)) {}
        std::string ToString() const override { return "CheatMenuSeparator.Data(" + text + ")"; }
        const std::string text;
    };
    bool Initialize(const WidgetDataPtr& data) override;
    void Draw(ImGuiLayer& layer, WidgetRects& rects) override;
    std::shared_ptr<const Data> currentData;
};

class CheatMenuSlider : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void(float)> callback_, std::string textHeader_, float minValue_, float maxValue_,
             float currentValue_)
            : callback(std::move(callback_)),
              textHeader(std::move(textHeader_)),
              minValue(minValue_),
              maxValue(maxValue_),
              currentValue(currentValue_) {}
        std::string ToString() const override { return "CheatMenuSlider.Data(" + textHeader + ")"; }
        const std::function<void(float)> callback;
        const std::string textHeader;
        const float minValue, maxValue, currentValue;
    };
    bool Initialize(const WidgetDataPtr& data) override;
    void Draw(ImGuiLayer& layer, WidgetRects& rects) override;
    // A change of the slider's value (clamped, whole when asked): texts, then the callback.
    void SetValue(float value);
    void SetWholeNumbers(bool whole);
    std::shared_ptr<const Data> currentData;
    float value = 0.0f;
    bool wholeNumbers = false;
    std::string minText, maxText, valueText;  // "0.0", "0.0", "0.00"
};

class CheatMenuDropdown : public Widget {
public:
    struct Data : IWidgetData {
        template <class Seq>
        Data(std::function<void(int)> callback_, std::string textHeader_, const Seq& listData_)
            : callback(std::move(callback_)),
              textHeader(std::move(textHeader_)),
              listData(std::begin(listData_), std::end(listData_)) {}
        std::string ToString() const override { return "CheatMenuDropdown.Data(" + textHeader + ")"; }
        const std::function<void(int)> callback;
        const std::string textHeader;
        const std::vector<std::string> listData;  // a copy of the given sequence's texts
    };
    bool Initialize(const WidgetDataPtr& data) override;
    void Draw(ImGuiLayer& layer, WidgetRects& rects) override;
    void Select(int index);
    std::shared_ptr<const Data> currentData;
    std::vector<std::string> options;
    int selected = 0;
};

class CheatMenuColorPicker : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void(engine::Color)> callback_, std::string text_, engine::Color defaultColor_)
            : callback(std::move(callback_)), text(std::move(text_)), defaultColor(defaultColor_) {}
        std::string ToString() const override { return "CheatMenuColorPicker.Data(" + text + ")"; }
        const std::function<void(engine::Color)> callback;
        const std::string text;
        const engine::Color defaultColor;
    };
    bool Initialize(const WidgetDataPtr& data) override;
    void Draw(ImGuiLayer& layer, WidgetRects& rects) override;
    void Apply();
    void Reset();
    std::shared_ptr<const Data> currentData;
    engine::Color color;
};

}  // namespace tw::cheats
