/*
 * Runs the built binary as a child process with its output sent to files in a temporary folder,
 * waits for it to end and reads the files into the result. With files instead of pipes, the child
 * cannot block on a full pipe while the parent waits. If the child cannot be started, exitCode
 * keeps its initial -1.
 */
#include "support/BinaryRun.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    // Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string BinaryRun::SourceDir() { return fs::path(LINGKA_SOURCE_ASSETS).parent_path().string(); }

std::string BinaryRun::MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "lingka-test-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters, so it needs a writable buffer.
    // Failure is reported as an empty string.
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

void BinaryRun::RemoveDir(const std::string& dir) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a failed cleanup does not end
    // the test.
    if (!dir.empty()) fs::remove_all(dir, ec);
}

BinaryRun BinaryRun::Start(const std::vector<std::string>& args) {
    BinaryRun r;
    std::string dir = MakeTempDir();
    if (dir.empty()) return r;
    std::string outPath = dir + "/out", errPath = dir + "/err";

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{LINGKA_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, which must not change or go away before the
    // spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The binary resolves relative paths (scripts, tables) from the source folder.
    std::string src = SourceDir();
    // File actions run in the order they were added, so the output files are opened before the
    // folder changes.
    posix_spawn_file_actions_addchdir_np(&fa, src.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal gets 128 plus the signal number, as in a shell: SIGABRT, 6,
        // gives 134.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    RemoveDir(dir);
    return r;
}

std::vector<std::string> BinaryRun::DumpLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{') lines.push_back(line);
    return lines;
}
