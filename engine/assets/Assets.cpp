/*
 * Finds, reads and caches asset files under one root folder. Relative paths go through
 * InsideRelative before they are joined to the root, and file or syntax trouble comes out as an
 * AssetError naming the file. Root, cache, failures and registered paths share one mutex that is
 * not recursive, so code holding it must not call another function that takes it, such as Root.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Key = std::pair<std::type_index, std::string>;

struct AssetsState {
    std::mutex mutex;
    std::optional<std::string> root;
    // A shared_ptr to void keeps the deleter it was made with, so values of different types can
    // share this map.
    std::map<Key, std::shared_ptr<const void>> cache;
    std::set<Key> failed;
    std::map<std::type_index, std::string> registered;
};

// Created on the first call, so it can be used during static initialisation.
AssetsState& State() {
    static AssetsState s;
    return s;
}

std::string Normalized(const fs::path& path) {
    std::error_code ec;
    // Made absolute now, so a later change of the working directory does not move the result.
    fs::path p = fs::absolute(path, ec).lexically_normal();
    // A trailing slash leaves an empty file name; taking the parent drops it, so "/data/assets/"
    // and "/data/assets" give the same string. A bare "/" is kept.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p.string();
}

std::string DefaultRoot() {
    // A non-empty variable wins outright, without a check that the folder exists.
    if (const char* env = std::getenv("TW_ASSETS"); env && *env) return Normalized(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/tool this tries /opt/game/assets, then /opt/game/bin/assets.
        for (const fs::path& candidate : {exe.parent_path() / ".." / "assets", exe.parent_path() / "assets"})
            if (fs::is_directory(candidate, ec)) return Normalized(candidate);
    }
#ifdef TW_SOURCE_ASSETS
    return Normalized(TW_SOURCE_ASSETS);
#else
    return Normalized("assets");
#endif
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangled name is allocated with malloc, hence free; on failure it is null, which free
    // accepts.
    std::free(name);
    return out;
}

// The relative path made plain, or nullopt when it is absolute or climbs out with "..".
std::optional<fs::path> InsideRelative(const std::string& relative) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return std::nullopt;
    const fs::path plain = rel.lexically_normal();
    // Normalising first lets ".." cancel out: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused.
    if (plain.empty() || *plain.begin() == "..") return std::nullopt;
    return plain;
}

}  // namespace

void Assets::SetRoot(const std::string& path) {
    std::optional<std::string> root;
    if (!path.empty()) root = Normalized(path);
    std::lock_guard lock(State().mutex);
    // An empty path leaves the root unset, so the next Root call works out the default again.
    State().root = root;
    // A miss under another root says nothing about this one.
    State().failed.clear();
}

std::string Assets::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Worked out once and kept, so a later change of the environment has no effect until SetRoot
    // clears it.
    if (!s.root) s.root = DefaultRoot();
    return *s.root;
}

std::string Assets::ResolvePath(const std::string& relative) {
    const auto plain = InsideRelative(relative);
    if (!plain)
        throw AssetError("\"" + relative + "\": asset paths must be relative and stay inside " + Root());
    return (fs::path(Root()) / *plain).string();
}

std::string Assets::ResourceFile(const std::string& resourcePath) {
    const auto plain = InsideRelative(resourcePath);
    // A path such as "a/.." comes out as ".", which names the folder itself and not a resource.
    if (!plain || *plain == ".")
        throw AssetError("\"" + resourcePath + "\": resource paths must be relative and stay inside " +
                         (fs::path(Root()) / "resources").string());
    // The extension is added here: "ui/menu" becomes resources/ui/menu.json, so callers leave it
    // off.
    return ResolvePath("resources/" + plain->string() + ".json");
}

std::string Assets::DisplayPath(const std::string& file) {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) return file;
    const fs::path rel = fs::path(file).lexically_relative(cwd);
    // Empty means no relative path exists, and a leading ".." means the file lies outside the
    // working directory; both show the path as given.
    if (rel.empty() || *rel.begin() == "..") return file;
    return rel.string();
}

std::string Assets::ResourceDisplayPath(const std::string& resourcePath) {
    return DisplayPath(ResourceFile(resourcePath));
}

std::string Assets::ReadText(const std::string& relative) {
    return ReadFile(ResolvePath(relative));
}

std::string Assets::ReadFile(const std::string& file) {
    std::error_code ec;
    // Checked ahead of opening so that a missing file and a folder each get their own message.
    if (!fs::exists(file, ec)) throw AssetError(DisplayPath(file) + ": file not found");
    if (fs::is_directory(file, ec)) throw AssetError(DisplayPath(file) + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Tested after the read to catch errors in the middle of it too. An empty file is no error and
    // gives an empty string.
    if (!in.is_open() || in.bad()) throw AssetError(DisplayPath(file) + ": cannot be read");
    return text;
}

nlohmann::json Assets::ParseFile(const std::string& file) {
    const std::string text = ReadFile(file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag
        const size_t tagEnd = what.find("] ");
        if (what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
        throw AssetError(DisplayPath(file) + ": malformed JSON: " + what);
    }
}

const void* Assets::FindCached(std::type_index type, const std::string& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const auto it = s.cache.find({type, file});
    // The cache keeps ownership; the caller gets a bare pointer.
    return it == s.cache.end() ? nullptr : it->second.get();
}

const void* Assets::Insert(std::type_index type, const std::string& file, std::shared_ptr<const void> value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Another thread may have loaded the same asset meanwhile: everyone gets the first one.
    return s.cache.emplace(Key{type, file}, std::move(value)).first->second.get();
}

bool Assets::HasFailed(std::type_index type, const std::string& resourcePath) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.failed.count({type, resourcePath}) != 0;
}

void Assets::ReportFailure(std::type_index type, const std::string& resourcePath, const std::string& error) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Only the first failure of a type and path is logged; repeats stay silent until SetRoot
        // or ClearCache empties the set.
        if (!s.failed.insert({type, resourcePath}).second) return;
    }
    Log::Error("Assets: {}", error);
}

void Assets::Register(const std::type_info& type, const std::string& resourcePath) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Registering a type again replaces its path.
    s.registered[std::type_index(type)] = resourcePath;
}

std::string Assets::RegisteredPath(const std::type_info& type) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        const auto it = s.registered.find(std::type_index(type));
        if (it != s.registered.end()) return it->second;
    }
    throw AssetError("no settings asset is registered for type " + TypeName(type) +
                     " (Assets::RegisterType<T>(resourcePath) first)");
}

// Drops the cache's hold on its values, so pointers from FindCached or Insert must not be used
// afterwards unless something else owns the value. The root and the registered paths stay.
void Assets::ClearCache() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    s.failed.clear();
}

std::vector<std::string> Assets::ListResources() {
    const fs::path resources = fs::path(Root()) / "resources";
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) return out;
    for (auto it =
             fs::recursive_directory_iterator(resources, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = it->path().lexically_relative(resources);
        // Turns ui/menu.json into "ui/menu", the form ResourceFile takes.
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
