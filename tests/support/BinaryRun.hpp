#pragma once
// Runs the lingka binary built with the tests, from the source folder, and collects what it printed.
#include <string>
#include <vector>

struct BinaryRun {
    int exitCode = -1;
    std::string out;  ///< stdout
    std::string err;  ///< stderr

    /// Runs LINGKA_BINARY with args (each passed as one argument), stdin from /dev/null.
    static BinaryRun Start(const std::vector<std::string>& args);
    /// The source tree's root (the folder holding assets/ and tests/).
    static std::string SourceDir();
    /// A fresh empty folder under the temp dir, removed by RemoveDir.
    static std::string MakeTempDir();
    static void RemoveDir(const std::string& dir);
    /// The lines of out that are JSON objects (the dumps).
    std::vector<std::string> DumpLines() const;
};
