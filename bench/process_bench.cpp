// The real lingka binary as a player starts it: the time from the process start to its first drawn
// title frame (window) or to its first frame on a ready table (headless), and the peak resident size
// after loading everything.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "BenchGame.hpp"

namespace {

struct Child {
    double firstLine = -1;  ///< seconds from the start to the first line on stdout
    long maxRssKb = 0;
    int status = -1;
};

/// Runs lingka with the script given on stdin; times its first line of output.
Child Run(const std::string& script, bool headless, const std::string& scriptText, const std::string& dataDir) {
    Child out;
    {
        std::ofstream f(script);
        f << scriptText;
    }
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return out;
    std::string bin = bench::LingkaBinary();
    std::vector<std::string> args{bin, "--script", script, "--seed", "1", "--data-dir", dataDir};
    if (headless) args.push_back("--headless");
    auto t0 = bench::Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        close(pipeFd[0]);
        close(pipeFd[1]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    char c;
    while (read(pipeFd[0], &c, 1) == 1)
        if (c == '\n' && out.firstLine < 0) out.firstLine = bench::Since(t0);
    close(pipeFd[0]);
    rusage ru{};
    int status = 0;
    if (pid > 0 && wait4(pid, &status, 0, &ru) == pid) {
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        out.maxRssKb = ru.ru_maxrss;
    }
    return out;
}

bool HasDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

/// The first frame, then one line out: the figure ends where the line arrives.
void BM_Start(benchmark::State& state) {
    bool headless = state.range(0) != 0;
    if (!headless && !HasDisplay()) return state.SkipWithError("no display");
    bench::TempDir dir;
    std::vector<double> samples;
    for (auto _ : state) {
        // A fresh data folder each time: the store is made as on a first start.
        std::string data = dir.path + "/run" + std::to_string(samples.size());
        std::string script = dir.path + "/start.txt";
        std::string text = "frames 1\ndump\n";
        Child c = Run(script, headless, text, data);
        if (c.status != 0 || c.firstLine < 0) return state.SkipWithError("lingka did not start");
        state.SetIterationTime(c.firstLine);
        samples.push_back(c.firstLine);
    }
    bench::Report(state, samples, 1e3, headless ? 100 : 300, "ms");
}

/// A game started, a pack bought and opened, the recipe book shown: every picture, sound and text
/// the table uses is loaded.
void BM_PeakMemory(benchmark::State& state) {
    bool headless = state.range(0) != 0;
    if (!headless && !HasDisplay()) return state.SkipWithError("no display");
    bench::TempDir dir;
    std::vector<double> samples;
    const std::string text =
        "new\nwait 1.5\nbuy 0\nwait 1\ntap pack:0\nwait 4\nbutton GameView.peifangBtn\nwait 1\n"
        "button PeifangView.closeBtn\nwait 1\n";
    for (auto _ : state) {
        Child c = Run(dir.path + "/memory.txt", headless, text, dir.path + "/run" + std::to_string(samples.size()));
        if (c.status != 0) return state.SkipWithError("the script failed");
        state.SetIterationTime(1);
        samples.push_back(static_cast<double>(c.maxRssKb));
    }
    bench::Report(state, samples, 1.0 / 1024, headless ? 40 : 120, "MB");
}

}  // namespace

// Arg: 1 headless, 0 in a window.
BENCHMARK(BM_Start)->Arg(0)->Arg(1)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
