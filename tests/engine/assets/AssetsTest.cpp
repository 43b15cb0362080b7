// Loading settings assets from an assets root made by the test: by path and type, the cache,
// errors naming the file, and paths that try to leave the root.
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace fixtures {
// Mirrors the JSON that SetUp writes: a list of bars under one key.
struct LikesSettings {
    struct Bar {
        int minLikesAmount = 0;
        int maxLikesAmount = 0;
        float additionalLikesMultiplier = 0;
    };
    std::vector<Bar> likeBarsSettings;
};
TW_FIELDS(LikesSettings::Bar, minLikesAmount, maxLikesAmount, additionalLikesMultiplier)
TW_FIELDS(LikesSettings, likeBarsSettings)

// Another view of the same file, to show the cache is per type.
struct LikesCount {
    // Rows stay as raw JSON, so a load through this type can't be confused with the parsed bars.
    std::vector<nlohmann::json> likeBarsSettings;
};
void FromJson(const nlohmann::json& j, LikesCount& out, engine::JsonReadContext& ctx) {
    // The check comes first because j.value() throws nlohmann's own type error on anything that
    // isn't an object. An absent key is fine and gives an empty list.
    if (!j.is_object()) ctx.Fail("object", j);
    out.likeBarsSettings = j.value("likeBarsSettings", std::vector<nlohmann::json>{});
}

// Has its fields declared like the other types, so the registration is what it lacks when
// LoadByType is asked for it.
struct NeverRegistered {
    int x = 0;
};
TW_FIELDS(NeverRegistered, x)
}  // namespace fixtures

namespace engine {
namespace {

namespace fs = std::filesystem;
using fixtures::LikesSettings;

// Gives each test its own assets root on disk. The root and the cache are static state of Assets,
// so SetUp and TearDown both reset them; otherwise objects loaded by one test could answer the
// loads of the next.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tw-assets-XXXXXX").string();
        // mkdtemp replaces the six X's inside the string itself, so pattern holds the real folder
        // name afterwards and must be copied to root after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Assets::SetRoot(root);
        Assets::ClearCache();
        Write("resources/Ingame/LikesSettings.json", R"({"likeBarsSettings": [
            {"minLikesAmount": 0, "maxLikesAmount": 10, "additionalLikesMultiplier": 1},
            {"minLikesAmount": 10, "maxLikesAmount": 50, "additionalLikesMultiplier": 1.5}
        ]})");
    }
    void TearDown() override {
        Assets::ClearCache();
        Assets::SetRoot("");
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = fs::path(root) / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so a load on the next
        // line sees the whole text.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Returns the message of the AssetError. A load that succeeds gives "no error", which matches
    // none of the expected texts; an exception of another type passes through and fails the test.
    std::string LoadError(const std::string& resourcePath) {
        try {
            Assets::Load<LikesSettings>(resourcePath);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "no error";
    }

    std::string root;
};

TEST_F(AssetsTest, LoadsByResourcePathAndCachesPerType) {
    const LikesSettings& likes = Assets::Load<LikesSettings>("Ingame/LikesSettings");
    ASSERT_EQ(likes.likeBarsSettings.size(), 2u);
    EXPECT_EQ(likes.likeBarsSettings[1].maxLikesAmount, 50);
    EXPECT_EQ(likes.likeBarsSettings[1].additionalLikesMultiplier, 1.5f);

    // Edits on disk are not seen until the cache is cleared: one object per type and path.
    Write("resources/Ingame/LikesSettings.json", R"({"likeBarsSettings": []})");
    // Same address, so the second load gave back the cached object and did not parse the file
    // again.
    EXPECT_EQ(&Assets::Load<LikesSettings>("Ingame/LikesSettings"), &likes);
    // The path is normalised before the cache lookup: with "./" in it, it still finds the old two
    // bars, though the file now has none.
    EXPECT_EQ(Assets::Load<LikesSettings>("Ingame/./LikesSettings").likeBarsSettings.size(), 2u);
    // First load through this type, so it reads the disk and sees the emptied list.
    EXPECT_EQ(Assets::Load<fixtures::LikesCount>("Ingame/LikesSettings").likeBarsSettings.size(), 0u);

    Assets::ClearCache();
    EXPECT_TRUE(Assets::Load<LikesSettings>("Ingame/LikesSettings").likeBarsSettings.empty());
}

TEST_F(AssetsTest, LoadsByRegisteredType) {
    Assets::RegisterType<LikesSettings>("Ingame/LikesSettings");
    const LikesSettings& byType = Assets::LoadByType<LikesSettings>();
    // Both ways of loading must share one cached object, hence the comparison of addresses.
    EXPECT_EQ(&byType, &Assets::Load<LikesSettings>("Ingame/LikesSettings"));

    try {
        Assets::LoadByType<fixtures::NeverRegistered>();
        FAIL() << "loaded a type that was never registered";
    } catch (const AssetError& e) {
        // The type name is all that can identify the culprit here, since there is no path to
        // report.
        EXPECT_NE(std::string(e.what()).find("fixtures::NeverRegistered"), std::string::npos) << e.what();
    }
}

TEST_F(AssetsTest, ErrorsNameTheFile) {
    // The comma after 1 makes the closing brace on the third line illegal. Four spaces, the brace,
    // the quoted key, the colon, a space, the 1 and the comma fill columns 1 to 25, so the parser
    // stops at column 26.
    Write("resources/Ingame/Broken.json",
          "{\n  \"likeBarsSettings\": [\n    {\"minLikesAmount\": 1,}\n  ]\n}");
    Write("resources/Ingame/BadValue.json",
          R"({"likeBarsSettings": [{}, {"additionalLikesMultiplier": "x"}]})");
    Write("resources/Ingame/Empty.json", "");
    Write("resources/Ingame/Null.json", "null");
    Write("resources/Ingame/Text.json", "\"likeBarsSettings\"");
    // A folder with a .json name exists on disk, so a plain existence test would not catch it.
    fs::create_directories(fs::path(root) / "resources/Ingame/Folder.json");

    const std::string dir = root + "/resources/Ingame/";
    struct Case {
        const char* resource;
        std::string expected;
    };
    const Case cases[] = {
        {"Ingame/Missing", dir + "Missing.json: file not found"},
        {"Ingame/Broken", dir + "Broken.json: malformed JSON: parse error at line 3, column 26"},
        {"Ingame/Empty", dir + "Empty.json: malformed JSON: parse error at line 1, column 1"},
        {"Ingame/Folder", dir + "Folder.json: is a folder, not a file"},
        // a settings asset is an object: null or a bare value would silently give all defaults
        {"Ingame/Null", dir + "Null.json: expected a JSON object, found null"},
        {"Ingame/Text", dir + "Text.json: expected a JSON object, found string"},
        {"Ingame/BadValue",
         dir + "BadValue.json: likeBarsSettings[1].additionalLikesMultiplier: expected number, found string"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.resource);
        // rfind with position 0 tests for a prefix. The parser adds its own wording after the
        // column, which the test leaves open.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.resource << ": " << error;
    }
}

TEST_F(AssetsTest, FileNamesInErrorsAreRelativeToTheWorkingFolderWhenInsideIt) {
    const fs::path before = fs::current_path();
    fs::current_path(root);
    const std::string error = LoadError("Ingame/Missing");
    // Restored before the check, so that TearDown and later tests don't run from inside the
    // temporary folder.
    fs::current_path(before);
    EXPECT_EQ(error, "resources/Ingame/Missing.json: file not found");
}

TEST_F(AssetsTest, TryLoadLogsOnceAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(Assets::TryLoad<LikesSettings>("Ingame/Missing"), nullptr);
    EXPECT_EQ(Assets::TryLoad<LikesSettings>("Ingame/Missing"), nullptr);
    EXPECT_EQ(Assets::TryLoad<LikesSettings>("Ingame/Missing"), nullptr);
    // Three failed tries, one line: the failure is reported once per path, so code that asks every
    // frame doesn't flood the log.
    EXPECT_EQ(log.Count("Missing.json: file not found"), 1);

    const LikesSettings* likes = Assets::TryLoad<LikesSettings>("Ingame/LikesSettings");
    EXPECT_EQ(likes, &Assets::Load<LikesSettings>("Ingame/LikesSettings"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AssetsTest, PathsThatLeaveTheRootAreRejected) {
    // Covers a direct climb, one hidden behind a folder (down one, up two), an absolute path and
    // an empty one.
    for (const char* bad :
         {"../secret.json", "resources/../../secret.json", "/etc/passwd", "", "a/../../b"}) {
        EXPECT_THROW(Assets::ResolvePath(bad), AssetError) << bad;
        EXPECT_THROW(Assets::ReadText(bad), AssetError) << bad;
    }
    // Resource paths are taken from resources/, so "../LikesSettings" would still be inside the
    // root but outside that folder, and is refused too.
    for (const char* bad : {"../LikesSettings", "Ingame/../../secret", "/Ingame/LikesSettings", "", "."}) {
        EXPECT_THROW(Assets::Load<LikesSettings>(bad), AssetError) << bad;
        EXPECT_EQ(Assets::TryLoad<LikesSettings>(bad), nullptr) << bad;
    }
    // ".." by itself is allowed as long as the result stays inside; the returned path has it
    // folded away.
    EXPECT_EQ(Assets::ResolvePath("resources/Ingame/../Ingame/LikesSettings.json"),
              root + "/resources/Ingame/LikesSettings.json");
}

TEST_F(AssetsTest, ReadTextAndListResources) {
    Write("resources/Top.json", "{}");
    Write("resources/Ingame/Deep/Level.json", "{}");
    Write("resources/Ingame/notes.txt", "not an asset");
    Write("scenes/Main.json", "{}");
    Write("recipes/click.txt", "sine 440");

    EXPECT_EQ(Assets::ReadText("recipes/click.txt"), "sine 440");
    // The list is sorted, goes into subfolders and drops the .json ending. notes.txt has the wrong
    // ending and scenes/ lies outside resources/, so neither shows up.
    EXPECT_EQ(Assets::ListResources(),
              (std::vector<std::string>{"Ingame/Deep/Level", "Ingame/LikesSettings", "Top"}));

    Assets::SetRoot(root + "/nowhere");
    EXPECT_TRUE(Assets::ListResources().empty());
}

TEST_F(AssetsTest, DefaultRootComesFromTheEnvironment) {
    const char* saved = std::getenv("TW_ASSETS");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";

    // The trailing slash is deliberate: Root() must come back without it.
    setenv("TW_ASSETS", (root + "/").c_str(), 1);
    Assets::SetRoot("");
    EXPECT_EQ(Assets::Root(), root);
    EXPECT_EQ(Assets::Load<LikesSettings>("Ingame/LikesSettings").likeBarsSettings.size(), 2u);

    unsetenv("TW_ASSETS");
    Assets::SetRoot("");
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    // An assets folder beside the executable or one level up may be picked instead, so the source
    // folder is expected when neither exists.
    if (!fs::exists(exeDir / "../assets") && !fs::exists(exeDir / "assets")) {
        EXPECT_EQ(Assets::Root(), fs::path(TW_SOURCE_ASSETS).lexically_normal().string());
    }

    // If the variable was unset to begin with, the unsetenv above has already restored that state.
    if (saved) setenv("TW_ASSETS", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace engine
