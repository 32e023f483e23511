// Every tests/scenarios/*.txt is one test: the binary plays it headless and must exit as expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/BinaryRun.hpp"

namespace fs = std::filesystem;

namespace {

// The path stays relative because it is handed to the binary as it is, while ReadHeader gets it
// joined to the source folder.
struct Scenario {
    std::string file;  ///< relative to the source folder
    std::string name;  ///< test name
};

// GoogleTest finds this by argument-dependent lookup and prints the path for a failed parameter
// instead of the raw bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.file; }

std::vector<Scenario> FindScenarios() {
    std::vector<Scenario> out;
    std::error_code ec;
    fs::path dir = fs::path(BinaryRun::SourceDir()) / "tests" / "scenarios";
    // With the error code a missing folder does not throw: the iterator starts at its end and the
    // list stays empty.
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".txt") continue;
        std::string name = e.path().stem().string();
        // GoogleTest accepts only letters, digits and underscores in parameter names, so `a-b.txt`
        // becomes `a_b`. Stems must still differ after this, as duplicate names are refused.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        out.push_back({"tests/scenarios/" + e.path().filename().string(), name});
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return out;
}

/// The `#!` lines at the top: extra arguments, and the exit status expected.
void ReadHeader(const std::string& path, std::vector<std::string>& args, int& exitCode) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#!", 0) != 0) {
            // Blank lines and plain `#` comments may stand between header lines; the first script
            // line ends the header, so a later `#!` has no effect.
            if (line.empty() || line[0] == '#') continue;
            break;
        }
        std::istringstream words(line.substr(2));
        std::string w;
        std::vector<std::string> ws;
        while (words >> w) ws.push_back(w);
        // `#! exit 3` sets the expected status to 3, while `#! --seed 7` adds two arguments.
        // Without an exit line the caller's value stays.
        if (ws.size() == 2 && ws[0] == "exit")
            exitCode = std::stoi(ws[1]);
        else
            args.insert(args.end(), ws.begin(), ws.end());
    }
}

class ScenarioTest : public testing::TestWithParam<Scenario> {};

}  // namespace

TEST_P(ScenarioTest, Plays) {
    const Scenario& s = GetParam();
    std::string dataDir = BinaryRun::MakeTempDir();
    ASSERT_FALSE(dataDir.empty());
    std::vector<std::string> args{"--headless", "--seed", "1", "--tables", "tests/fixtures/data", "--data-dir", dataDir};
    int expected = 0;
    ReadHeader((fs::path(BinaryRun::SourceDir()) / s.file).string(), args, expected);
    args.push_back("--script");
    args.push_back(s.file);
    BinaryRun r = BinaryRun::Start(args);
    BinaryRun::RemoveDir(dataDir);
    // Only the last 4000 bytes of a long stderr go into the failure message, marked by leading
    // dots.
    std::string err = r.err.size() > 4000 ? "..." + r.err.substr(r.err.size() - 4000) : r.err;
    EXPECT_EQ(r.exitCode, expected) << s.file << "\n--- stderr (tail) ---\n" << err;
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioTest, testing::ValuesIn(FindScenarios()),
                         [](const testing::TestParamInfo<Scenario>& i) { return i.param.name; });
// Without this GoogleTest reports a failure when FindScenarios returns nothing and the suite has
// no instances.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioTest);
