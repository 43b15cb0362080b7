// Where a JSON read currently is (file and member path such as "bars[2].maxLikes"), so that
// a bad value is reported by file and field. Custom FromJson hooks receive it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonReadContext {
public:
    explicit JsonReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    std::string Path() const;

    // Throw AssetError "<file>: <path>: expected <expected>, found <found>".
    [[noreturn]] void Fail(std::string_view expected, const nlohmann::json& found) const;
    [[noreturn]] void Fail(std::string_view message) const;

    // Reads object[name] into out when the member is there; a missing member keeps out as it is.
    template <class T>
    void Read(const nlohmann::json& object, const char* name, T& out);
    // Reads one element of an array into out, with "[index]" on the path.
    template <class T>
    void ReadElement(const nlohmann::json& element, size_t index, T& out);

    // The path is popped only on success, so an error thrown deeper still knows where it was.
    void PushMember(std::string_view name) { path_.push_back({std::string(name), 0, false}); }
    void PushIndex(size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }

    // A JSON value's kind as errors name it: "string", "integer", "number 2.5", "array", ...
    static std::string Describe(const nlohmann::json& value);

private:
    struct Segment {
        std::string name;
        size_t index;
        bool isIndex;
    };
    std::string file_;
    std::vector<Segment> path_;
};

}  // namespace engine
