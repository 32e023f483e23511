/*
 * Checks a store of integers and strings that lives in a file or, when opened as ":memory:", in
 * memory. The first test writes through one store object and reads through another, so the values
 * must really have reached the file. The others cover fallbacks, odd keys, a damaged file and use
 * without opening; failures show as a false return or as the caller's fallback value.
 */
#include "platform/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Log.hpp"

using namespace lk;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("lk_kv_" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not throw on a failed delete, and an exception
        // leaving a destructor would end the program.
        fs::remove_all(path, ec);
    }
};
}  // namespace

TEST(KeyValueStore, ValueSurvivesCloseAndReopen) {
    TempDir dir;
    std::string file = (dir.path / "sub" / "prefs.db").string();  // the folder is made on open
    {
        KeyValueStore s;
        ASSERT_TRUE(s.Open(file));
        EXPECT_TRUE(s.SetInt("music", 1));
        EXPECT_TRUE(s.SetString("localUser", "{\"year\":3,\"名\":\"灵卡\"}"));
        EXPECT_TRUE(s.SetInt("effect", 0));
        EXPECT_TRUE(s.SetInt("effect", 1));  // replaced, not added
        // Closed before the second store opens the same file, so what is read below comes from
        // disk.
        s.Close();
    }
    KeyValueStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("music"), 1);
    EXPECT_EQ(s.GetInt("effect"), 1);
    EXPECT_EQ(s.GetString("localUser"), "{\"year\":3,\"名\":\"灵卡\"}");
    EXPECT_TRUE(s.HasKey("music"));
    EXPECT_TRUE(s.DeleteKey("music"));
    EXPECT_FALSE(s.HasKey("music"));
}

TEST(KeyValueStore, MissingKeysAndWrongKindsGiveTheFallback) {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(":memory:"));
    s.SetString("text", "12");
    s.SetInt("number", 7);
    EXPECT_EQ(s.GetInt("nope", -5), -5);
    EXPECT_EQ(s.GetString("nope", "x"), "x");
    // The stored kind decides, not the content: "12" was set as a string, so GetInt gives -1, and
    // the integer 7 is not turned into text either.
    EXPECT_EQ(s.GetInt("text", -1), -1);
    EXPECT_EQ(s.GetString("number", "fb"), "fb");
    EXPECT_EQ(s.GetString("text"), "12");
}

TEST(KeyValueStore, KeysWithQuotesAreJustKeys) {
    KeyValueStore s;
    ASSERT_TRUE(s.Open(":memory:"));
    // If this key were pasted into an SQL statement, its quote would end the string early. Reading
    // "other" back afterwards shows that the table is still there.
    const std::string evil = "x'); DROP TABLE kv; --";
    EXPECT_TRUE(s.SetString(evil, "v"));
    EXPECT_TRUE(s.SetInt("other", 3));
    EXPECT_EQ(s.GetString(evil), "v");
    EXPECT_EQ(s.GetInt("other"), 3);
}

TEST(KeyValueStore, DamagedFileIsReportedAndKept) {
    TempDir dir;
    std::string file = (dir.path / "prefs.db").string();
    const std::string junk(4096, 'Z');
    std::ofstream(file, std::ios::binary) << junk;
    SetLogToStderr(false);
    KeyValueStore s;
    // This return value is the caller's only sign here that the file was not opened, since setting
    // and getting below still succeed.
    EXPECT_FALSE(s.Open(file));
    SetLogToStderr(true);
    // Still usable (in memory), and the file is untouched.
    EXPECT_TRUE(s.SetInt("music", 1));
    EXPECT_EQ(s.GetInt("music"), 1);
    std::ifstream in(file, std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(back, junk);
}

TEST(KeyValueStore, UsableBeforeOpen) {
    KeyValueStore s;
    // Setting and getting must work with no Open call at all.
    EXPECT_TRUE(s.SetInt("a", 2));
    EXPECT_EQ(s.GetInt("a"), 2);
}
