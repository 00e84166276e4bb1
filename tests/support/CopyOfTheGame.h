#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "storage/Log.h"

extern char** environ;

namespace seaglow {

/// The running test, run again in a process of its own as another copy of the game. The copy finds its part in an
/// environment variable, and speaks with the test through two pipes: a byte on one when it is ready, a byte on the
/// other when it may go on. Should it die, the test's reads and writes fail at once rather than wait for it. It is
/// killed, if it still runs, when this goes.
class CopyOfTheGame {
public:
    /// In the copy: what the test gave it, and its ends of the pipes.
    struct Part {
        std::string role;
        int ready;
        int go;

        bool sayReady() const {
            const char signal = 0;
            return ::write(ready, &signal, 1) == 1;
        }
        bool waitForGo() const {
            char signal = 0;
            return ::read(go, &signal, 1) == 1;
        }
    };

    /// Its part, if this process is a copy that the variable names.
    static std::optional<Part> part(const char* variable) {
        const char* value = std::getenv(variable);
        int ready = -1;
        int go = -1;
        int roleStart = 0;
        if (!value || std::sscanf(value, "%d %d %n", &ready, &go, &roleStart) != 2) return std::nullopt;
        return Part{value + roleStart, ready, go};
    }

    CopyOfTheGame(const char* variable, const std::string& role) {
        std::signal(SIGPIPE, SIG_IGN);  // a write to a copy that has died fails instead
        if (pipe2(ready_.data(), O_CLOEXEC) != 0 || pipe2(go_.data(), O_CLOEXEC) != 0) return;
        // All that the copy is given is made here, as after the fork only the simplest calls are safe.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = stage::format("--gtest_filter=%s.%s", test->test_suite_name(), test->name());
        const std::string partVariable = stage::format("%s=%d %d %s", variable, ready_[1], go_[0], role.c_str());
        // It runs its one test whatever share of the tests this run was given.
        std::vector<const char*> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view name(*entry);
            if (!name.starts_with("GTEST_SHARD_") && !name.starts_with("GTEST_TOTAL_SHARDS=") &&
                !name.starts_with(std::string(variable) + "=")) {
                environment.push_back(*entry);
            }
        }
        environment.push_back(partVariable.c_str());
        environment.push_back(nullptr);
        const std::array<const char*, 4> arguments{"seaglow-tests", filter.c_str(), "--gtest_brief=1", nullptr};
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        process_ = fork();
        if (process_ == 0) {
            // Only its own ends of the pipes stay open in it, so that the test sees when it has gone.
            fcntl(ready_[1], F_SETFD, 0);
            fcntl(go_[0], F_SETFD, 0);
            dup2(nowhere, STDOUT_FILENO);
            execve("/proc/self/exe", const_cast<char* const*>(arguments.data()),
                   const_cast<char* const*>(environment.data()));
            _exit(127);
        }
        ::close(nowhere);
        ::close(ready_[1]);
        ::close(go_[0]);
    }
    ~CopyOfTheGame() {
        ::close(ready_[0]);
        ::close(go_[1]);
        if (process_ > 0 && !status_) {
            kill(process_, SIGKILL);
            waitpid(process_, nullptr, 0);
        }
    }
    CopyOfTheGame(const CopyOfTheGame&) = delete;
    CopyOfTheGame& operator=(const CopyOfTheGame&) = delete;

    /// Waits for its byte: false if it has gone.
    bool isReady() const {
        char signal = 0;
        return process_ > 0 && ::read(ready_[0], &signal, 1) == 1;
    }
    bool letGo() const {
        const char signal = 0;
        return process_ > 0 && ::write(go_[1], &signal, 1) == 1;
    }
    /// Waits for it to end. Whether its test passed.
    bool passed() {
        if (!status_ && process_ > 0) waitpid(process_, &status_.emplace(), 0);
        return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0;
    }

private:
    std::array<int, 2> ready_{-1, -1};
    std::array<int, 2> go_{-1, -1};
    pid_t process_ = -1;
    std::optional<int> status_;
};

}  // namespace seaglow
