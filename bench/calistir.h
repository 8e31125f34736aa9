#pragma once
// Runs an outside program, the baseline a benchmark measures against, and waits for it.
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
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

} // namespace lokumix::olcum
