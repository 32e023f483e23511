// The same script with the same seed gives the same dumps, run after run.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "support/BinaryRun.hpp"

namespace {

// A first pack opened and its cards played with for a while: packs, drop points and crafting draw
// from the shared generator.
const char* kScript = R"(new
wait 1.5
buy 0
wait 0.5
tap pack:0
wait 6
dump
wait 30
dump
)";

size_t RunHash(const std::string& script, const std::string& seed, std::string& failure) {
    std::string dir = BinaryRun::MakeTempDir();
    {
        std::ofstream(dir + "/s.txt") << script;
    }
    BinaryRun r = BinaryRun::Start({"--headless", "--seed", seed, "--tables", "tests/fixtures/data", "--data-dir",
                                    dir, "--script", dir + "/s.txt"});
    BinaryRun::RemoveDir(dir);
    if (r.exitCode != 0) failure = "exit " + std::to_string(r.exitCode) + ": " + r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    std::string all;
    for (auto& l : r.DumpLines()) all += l + "\n";
    if (r.DumpLines().size() != 2) failure += " (expected two dumps)";
    return std::hash<std::string>{}(all);
}

}  // namespace

TEST(Determinism, SameSeedSameDumps) {
    std::string f1, f2;
    size_t a = RunHash(kScript, "7", f1);
    size_t b = RunHash(kScript, "7", f2);
    ASSERT_EQ(f1, "");
    ASSERT_EQ(f2, "");
    EXPECT_EQ(a, b);
}
