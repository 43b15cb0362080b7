/*
 * Implements the panel's widgets, which all follow one pattern. Initialize keeps a description of
 * the matching kind, and Draw shows it, records its rectangles by text and passes a use on to
 * Click, Apply, SetValue or Select, which update the state and run the page's callback. Those
 * methods can also be called directly, with the same effect as the on-screen control. Until a
 * description is kept, Draw does nothing.
 */
#include "game/cheats/CheatMenuWidgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "game/cheats/ImGuiLayer.h"

namespace tw::cheats {

namespace {

// Stores the description if it is of the widget's own kind D. On a null or foreign description it
// returns false and leaves out untouched, so one kept earlier stays in place.
template <class D>
bool Keep(const WidgetDataPtr& data, std::shared_ptr<const D>& out) {
    auto typed = std::dynamic_pointer_cast<const D>(data);
    if (!typed) return false;
    out = std::move(typed);
    return true;
}

// Must directly follow the ImGui item it names, because it takes the last item's rectangle. Two
// items with the same name in one frame leave only the later rectangle.
void Record(ImGuiLayer& layer, WidgetRects& rects, const std::string& name) { rects[name] = layer.LastItemRect(); }

float FullWidth() { return ImGui::GetContentRegionAvail().x; }

}  // namespace

// Button

bool CheatMenuButton::Initialize(const WidgetDataPtr& data) { return Keep(data, currentData); }

void CheatMenuButton::Click() {
    if (currentData && currentData->callback) currentData->callback();
}

void CheatMenuButton::Draw(ImGuiLayer& layer, WidgetRects& rects) {
    if (!currentData) return;
    const bool clicked = ImGui::Button(currentData->text.c_str(), ImVec2(FullWidth(), 0.0f));
    Record(layer, rects, currentData->text);
    // The callback runs after the rectangle is recorded, so nothing it does can change which item
    // was measured.
    if (clicked) Click();
}

// Input field

bool CheatMenuInputField::Initialize(const WidgetDataPtr& data) {
    return Keep(data, currentData);
}

// The text "Money" gives "Money Apply", which keeps the button's rectangle apart from the field's
// own entry, "Money".
std::string CheatMenuInputField::ApplyName() const {
    return (currentData ? currentData->text : std::string()) + " " + ApplyText;
}

void CheatMenuInputField::Apply() {
    if (currentData && currentData->callback) currentData->callback(fieldText);
}

void CheatMenuInputField::Draw(ImGuiLayer& layer, WidgetRects& rects) {
    if (!currentData) return;
    ImGui::TextUnformatted(currentData->text.c_str());
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_None;
    // The content type only limits which characters can be typed. The text is not parsed, so the
    // callback has to cope with empty or malformed numbers.
    if (currentData->contentType == ContentType::IntegerNumber) flags |= ImGuiInputTextFlags_CharsDecimal;
    if (currentData->contentType == ContentType::DecimalNumber) flags |= ImGuiInputTextFlags_CharsScientific;
    const float applyWidth = ImGui::CalcTextSize(ApplyText).x + ImGui::GetStyle().FramePadding.x * 4.0f;
    // The field takes what the button and the gap leave: with 400 available, a button of 80 and a
    // spacing of 8, it is 312 wide.
    ImGui::SetNextItemWidth(FullWidth() - applyWidth - ImGui::GetStyle().ItemSpacing.x);
    ImGui::InputText("##field", &fieldText, flags);
    Record(layer, rects, currentData->text);
    ImGui::SameLine();
    const bool apply = ImGui::Button(ApplyText, ImVec2(applyWidth, 0.0f));
    Record(layer, rects, ApplyName());
    if (apply) Apply();
}

// Separator

bool CheatMenuSeparator::Initialize(const WidgetDataPtr& data) {
    return Keep(data, currentData);
}

void CheatMenuSeparator::Draw(ImGuiLayer& layer, WidgetRects& rects) {
    if (!currentData) return;
    ImGui::Spacing();
    ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.35f, 1.0f), "%s", currentData->text.c_str());
    Record(layer, rects, currentData->text);
    ImGui::Separator();
}

// Slider

bool CheatMenuSlider::Initialize(const WidgetDataPtr& data) {
    if (!Keep(data, currentData)) return false;
    wholeNumbers = false;
    minText = fmt::format("{:.1f}", currentData->minValue);
    maxText = fmt::format("{:.1f}", currentData->maxValue);
    const float lo = std::min(currentData->minValue, currentData->maxValue);
    const float hi = std::max(currentData->minValue, currentData->maxValue);
    value = std::isnan(currentData->currentValue) ? lo : std::clamp(currentData->currentValue, lo, hi);
    valueText = fmt::format("{:.2f}", value);
    return true;
}

// NaN is ignored, because clamping would let it through. The bounds are ordered because std::clamp
// is undefined when the lower exceeds the upper. Rounding comes before clamping, so the result
// stays in range: with whole numbers on and a range of 0 to 10, 2.6 becomes 3 and the callback
// receives 3.
void CheatMenuSlider::SetValue(float v) {
    if (!currentData || std::isnan(v)) return;
    const float lo = std::min(currentData->minValue, currentData->maxValue);
    const float hi = std::max(currentData->minValue, currentData->maxValue);
    v = std::clamp(wholeNumbers ? std::round(v) : v, lo, hi);
    value = v;
    valueText = fmt::format("{:.2f}", value);
    if (currentData->callback) currentData->callback(value);
}

void CheatMenuSlider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    // Turning the option on moves a fractional value at once, callback included: 0.4 becomes 0. A
    // value already whole, or turning the option off, causes no call.
    if (whole && currentData && std::round(value) != value) SetValue(value);
}

void CheatMenuSlider::Draw(ImGuiLayer& layer, WidgetRects& rects) {
    if (!currentData) return;
    ImGui::TextUnformatted(currentData->textHeader.c_str());
    ImGui::SameLine();
    bool whole = wholeNumbers;
    if (ImGui::Checkbox("Whole numbers", &whole)) SetWholeNumbers(whole);
    Record(layer, rects, currentData->textHeader + " Whole numbers");
    ImGui::TextUnformatted(minText.c_str());
    ImGui::SameLine();
    const float maxWidth = ImGui::CalcTextSize(maxText.c_str()).x;
    ImGui::SetNextItemWidth(FullWidth() - maxWidth - ImGui::GetStyle().ItemSpacing.x);
    // ImGui edits a copy, so the stored value changes only through SetValue, with its rounding,
    // texts and callback.
    float v = value;
    // valueText goes in as the format string. It is finished text such as "0.50" without a %
    // directive, so ImGui shows it as it stands.
    const bool changed = ImGui::SliderFloat("##slider", &v, currentData->minValue, currentData->maxValue,
                                            valueText.c_str(), ImGuiSliderFlags_AlwaysClamp);
    Record(layer, rects, currentData->textHeader);
    ImGui::SameLine();
    ImGui::TextUnformatted(maxText.c_str());
    if (changed) SetValue(v);
}

// Dropdown

bool CheatMenuDropdown::Initialize(const WidgetDataPtr& data) {
    // The first option starts as selected, without running the callback.
    if (!Keep(data, currentData)) return false;
    options = currentData->listData;
    selected = 0;
    return true;
}

void CheatMenuDropdown::Select(int index) {
    // An index outside the list changes nothing and calls nothing, which keeps selected usable as
    // an index in Draw. Choosing the current option again does run the callback.
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    selected = index;
    if (currentData && currentData->callback) currentData->callback(index);
}

void CheatMenuDropdown::Draw(ImGuiLayer& layer, WidgetRects& rects) {
    if (!currentData) return;
    ImGui::TextUnformatted(currentData->textHeader.c_str());
    ImGui::SetNextItemWidth(FullWidth());
    // With no options, selected is still 0 but there is no element 0 to read, so an empty text is
    // shown.
    const char* shown = options.empty() ? "" : options[static_cast<size_t>(selected)].c_str();
    if (ImGui::BeginCombo("##dropdown", shown)) {
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            if (ImGui::Selectable(options[static_cast<size_t>(i)].c_str(), i == selected)) Select(i);
            // Options are recorded only while the list is open, under the header and the option's
            // text, so a scripted tap has to open the list first.
            Record(layer, rects, currentData->textHeader + " " + options[static_cast<size_t>(i)]);
        }
        ImGui::EndCombo();
    }
    Record(layer, rects, currentData->textHeader);
}

// Colour picker

bool CheatMenuColorPicker::Initialize(const WidgetDataPtr& data) {
    if (!Keep(data, currentData)) return false;
    color = currentData->defaultColor;
    return true;
}

void CheatMenuColorPicker::Apply() {
    if (currentData && currentData->callback) currentData->callback(color);
}

// Goes back to the description's colour and applies it at once, so the callback receives the
// default.
void CheatMenuColorPicker::Reset() {
    if (!currentData) return;
    color = currentData->defaultColor;
    Apply();
}

void CheatMenuColorPicker::Draw(ImGuiLayer& layer, WidgetRects& rects) {
    if (!currentData) return;
    float rgba[4] = {color.r, color.g, color.b, color.a};
    ImGui::SetNextItemWidth(FullWidth() * 0.6f);
    // Editing changes only the colour held by the widget; the page hears of it when Apply is
    // pressed.
    if (ImGui::ColorEdit4(currentData->text.c_str(), rgba)) color = engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    Record(layer, rects, currentData->text);
    // Two buttons and the gap between them fill the row: with 400 available and a spacing of 8,
    // each is 196 wide.
    const float half = (FullWidth() - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    const bool apply = ImGui::Button("Apply", ImVec2(half, 0.0f));
    Record(layer, rects, currentData->text + " Apply");
    ImGui::SameLine();
    const bool reset = ImGui::Button("Reset", ImVec2(half, 0.0f));
    Record(layer, rects, currentData->text + " Reset");
    if (apply) Apply();
    if (reset) Reset();
}

}  // namespace tw::cheats
