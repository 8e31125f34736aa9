#pragma once
// What the benchmarks share: running the outside program a case is measured against, keeping the
// median of every case for the ratios printed at the end, the process's memory figures, another
// process keeping one core busy for the cases measured under load, and the load average.
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lokumix::olcum {

// Standard error always goes to /dev/null; standard output too unless ciktiKalsin is set (a program
// that writes its result there). Throws when the program cannot be started or does not succeed.
inline void calistir(const std::vector<std::string>& arg, bool ciktiKalsin = false) {
    std::vector<char*> argv;
    for (const auto& a : arg)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!ciktiKalsin) posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&fa);
        throw std::runtime_error("çalıştırılamadı: " + arg[0]);
    }
    posix_spawn_file_actions_destroy(&fa);
    int durum = 0;
    waitpid(pid, &durum, 0);
    if (!WIFEXITED(durum) || WEXITSTATUS(durum) != 0) throw std::runtime_error("başarısız: " + arg[0]);
}

// Keeps the median (wall clock) of every case for the ratios at the end, by the case's name and,
// where it has them, its arguments ("BM_Uygula/sil:1/yuvarlak:0/...").
class Toplayici : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medyan;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                const std::string& args = r.run_name.args;
                medyan[r.run_name.function_name + (args.empty() ? "" : "/" + args)] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// A figure of /proc/self/status in kB: "VmRSS:" (resident now) or "VmHWM:" (its peak); -1 when
// it cannot be read.
inline long durumKb(const char* alan) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char satir[256];
    long kb = -1;
    const std::size_t n = std::strlen(alan);
    while (f && std::fgets(satir, sizeof satir, f))
        if (std::strncmp(satir, alan, n) == 0) kb = std::atol(satir + n);
    if (f) std::fclose(f);
    return kb;
}

// Another process spinning on one core for as long as this object lives: the load a shop's computer
// is rarely without. A shell's empty loop, started as a program of its own in a session of its own,
// as another program would be: a fork of this process would share its pages until written, and every
// picture written while it runs would be copied first. Killed and reaped on destruction.
class YukSureci {
  public:
    YukSureci() {
        posix_spawnattr_t a;
        posix_spawnattr_init(&a);
        posix_spawnattr_setflags(&a, POSIX_SPAWN_SETSID);
        char sh[] = "sh", c[] = "-c", dongu[] = "while :; do :; done";
        char* argv[] = {sh, c, dongu, nullptr};
        const int hata = posix_spawnp(&pid_, "sh", nullptr, &a, argv, environ);
        posix_spawnattr_destroy(&a);
        if (hata != 0) throw std::runtime_error("yük süreci başlatılamadı");
        // Running by the time the measurement starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~YukSureci() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    YukSureci(const YukSureci&) = delete;
    YukSureci& operator=(const YukSureci&) = delete;

  private:
    pid_t pid_ = -1;
};

// The load average as /proc/loadavg gives it (1, 5 and 15 minutes, running and all threads, the last
// process id), for what else the machine was doing during a run; empty where it cannot be read.
inline std::string yukOrtalamasi() {
    std::string s;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        char satir[128];
        if (std::fgets(satir, sizeof satir, f)) s = satir;
        std::fclose(f);
    }
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

} // namespace lokumix::olcum
