// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Times the start-up of Tintbox against a minimal Qt Widgets window.
//
//   bench_startup PROBE_TINTBOX PROBE_MINIMAL [runs] [hostile_runs] [hostile_mib]
//
// Each probe is started with posix_spawn in a folder of its own and writes
// one byte when its window is ready; the time runs from just before the
// spawn to reading that byte, so it holds everything a user waits for:
// loading the libraries, the platform's start-up, the window's creation,
// its first show and activation. The two probes alternate (ABBA) so that
// a change of the machine's load falls on both alike. While the probe
// waits, its peak resident memory (VmHWM) is read from /proc.
// Prints key=value lines for bench/run.

#include "core/roles.h"
#include "settings/settings_keys.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Sample {
    double ms = 0;
    long hwmKiB = 0;    // VmHWM while the probe waits
    long maxrssKiB = 0; // ru_maxrss after it exited, as a cross-check
};

// The folder of this run's files, the 100 MiB settings file among them.
fs::path workDir;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    if (!workDir.empty()) {
        std::error_code ignored;
        fs::remove_all(workDir, ignored);
    }
    std::exit(1);
}

long vmHwmKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path makeTempDir(const char* stem)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        fail("mkdtemp: " + std::string(std::strerror(errno)));
    return pattern;
}

// One start of probe with dir as current directory.
Sample runOnce(const std::string& probe, const fs::path& dir, const fs::path& log, int timeoutMs)
{
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        fail("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    char* argv[] = {const_cast<char*>(probe.c_str()), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (rc != 0)
        fail("posix_spawn " + probe + ": " + std::strerror(rc));

    pollfd ready{fromChild[0], POLLIN, 0};
    int polled;
    while ((polled = ::poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    char byte = 0;
    ssize_t got = 0;
    if (polled > 0) {
        while ((got = ::read(fromChild[0], &byte, 1)) < 0 && errno == EINTR) {
        }
    }
    const Clock::time_point end = Clock::now();

    Sample s;
    s.ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (got == 1)
        s.hwmKiB = vmHwmKiB(pid);
    else
        ::kill(pid, SIGKILL);
    ::close(toChild[1]); // lets the probe leave
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    ::close(fromChild[0]);
    s.maxrssKiB = usage.ru_maxrss;
    if (got != 1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(probe + " did not get ready (" + (polled == 0 ? "timed out" : "exited") + "):\n" + slurp(log));
    return s;
}

// A start in a fresh empty folder, as a first run of the program.
// How long this machine takes to write a fresh buffer the size of the main
// window's picture (969 x 634 pixels, 4 bytes each) for the first time,
// as the first paint does: mostly the cost of its new memory pages.
double firstWriteOfWindowBufferMs()
{
    const std::size_t size = std::size_t{969} * 634 * 4;
    void* buffer = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (buffer == MAP_FAILED)
        fail("mmap");
    const Clock::time_point t0 = Clock::now();
    std::memset(buffer, 0xAA, size);
    const Clock::time_point t1 = Clock::now();
    ::munmap(buffer, size);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

Sample runFresh(const std::string& probe, const fs::path& log)
{
    const fs::path dir = makeTempDir("tintbox-bench");
    const Sample s = runOnce(probe, dir, log, 120000);
    fs::remove_all(dir);
    return s;
}

struct Stats {
    double median, min, max;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

struct Summary {
    Stats ms;
    Stats hwm;
};

Summary print(const char* key, const std::vector<Sample>& samples)
{
    std::vector<double> ms;
    std::vector<double> hwm;
    std::vector<double> maxrss;
    for (const Sample& s : samples) {
        ms.push_back(s.ms);
        hwm.push_back(static_cast<double>(s.hwmKiB));
        maxrss.push_back(static_cast<double>(s.maxrssKiB));
    }
    const Stats t = stats(ms);
    const Stats h = stats(hwm);
    const Stats r = stats(maxrss);
    std::printf("%s_ms=%.2f\n%s_ms_min=%.2f\n%s_ms_max=%.2f\n%s_runs=%zu\n", key, t.median, key, t.min, key, t.max,
                key, samples.size());
    std::printf("%s_hwm_kib=%.0f\n%s_maxrss_kib=%.0f\n", key, h.median, key, r.median);
    return {t, h};
}

// A valid [Panel1] section, then junk lines up to mib MiB: no header, so
// every other section is looked for through the whole file.
void writeHostileSettings(const fs::path& path, std::size_t mib)
{
    using namespace tintbox;
    std::string text = "[Panel1]\r\n";
    const char* colours[] = {"102030", "405060", "708090", "A0B0C0", "D0E0F0", "112233"};
    for (Role role : kRoles)
        text += std::string(settings_keys::colourWriteKey(role)) + "=" + colours[index(role)] + "\r\n";
    text += std::string(settings_keys::kTitleName) + "=Hostile\r\n";
    const std::size_t target = mib * 1024 * 1024;
    std::string line;
    unsigned seed = 12345;
    std::ofstream out(path, std::ios::binary);
    out << text;
    std::size_t size = text.size();
    while (size < target) {
        line.clear();
        const int length = 20 + static_cast<int>(seed % 100);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Printable bytes and a few code page 932 lead bytes; never a
            // "[" at the start of a line.
            char ch = static_cast<char>(' ' + (seed >> 16) % 95);
            if ((seed >> 8) % 31 == 0)
                ch = static_cast<char>(0x82);
            if (i == 0 && ch == '[')
                ch = 'j';
            line += ch;
        }
        line += "\r\n";
        out << line;
        size += line.size();
    }
    if (!out)
        fail("cannot write " + path.string());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        fail("usage: bench_startup PROBE_TINTBOX PROBE_MINIMAL [runs] [hostile_runs] [hostile_mib]");
    const std::string tintbox = fs::absolute(argv[1]).string();
    const std::string minimal = fs::absolute(argv[2]).string();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    const int hostileRuns = argc > 4 ? std::atoi(argv[4]) : 3;
    const std::size_t hostileMib = argc > 5 ? static_cast<std::size_t>(std::atol(argv[5])) : 100;

    workDir = makeTempDir("tintbox-startup");
    const fs::path log = workDir / "probe.log";

    // Warm the page cache and the font cache; not counted.
    for (int i = 0; i < 2; ++i) {
        runFresh(tintbox, log);
        runFresh(minimal, log);
    }

    std::vector<Sample> program;
    std::vector<Sample> window;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            program.push_back(runFresh(tintbox, log));
            window.push_back(runFresh(minimal, log));
        } else {
            window.push_back(runFresh(minimal, log));
            program.push_back(runFresh(tintbox, log));
        }
    }
    const Summary a = print("startup_program", program);
    const Summary b = print("startup_minimal", window);
    std::printf("startup_ratio=%.3f\nrss_ratio=%.3f\n", a.ms.median / b.ms.median, a.hwm.median / b.hwm.median);
    // Two readings that a busy machine moves less: the ratio of the fastest
    // runs, and the median ratio of the runs started side by side.
    std::vector<double> pairs;
    for (std::size_t i = 0; i < program.size(); ++i)
        pairs.push_back(program[i].ms / window[i].ms);
    std::printf("startup_ratio_fastest=%.3f\nstartup_ratio_pairs=%.3f\n", a.ms.min / b.ms.min,
                stats(pairs).median);
    std::vector<double> touches;
    for (int i = 0; i < 15; ++i)
        touches.push_back(firstWriteOfWindowBufferMs());
    std::printf("window_buffer_ms=%.2f\n", stats(touches).median);

    if (hostileRuns > 0) {
        const fs::path dir = workDir / "hostile";
        fs::create_directory(dir);
        writeHostileSettings(dir / "tintbox.ini", hostileMib);
        std::vector<Sample> hostile;
        for (int i = 0; i < hostileRuns; ++i)
            hostile.push_back(runOnce(tintbox, dir, log, 600000));
        std::printf("hostile_mib=%zu\n", hostileMib);
        print("startup_hostile", hostile);
    }
    fs::remove_all(workDir);
    return 0;
}
