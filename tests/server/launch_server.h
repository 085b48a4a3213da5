#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace volpara::server::test {

struct LaunchedServer {
    pid_t pid = -1;
    unsigned short port = 0;
};

// Starts `args` (volpara-server and its options) as a child process and reads its port from
// the line it prints when it listens. Its standard error goes to `logPath` when one is given;
// `files`, when given, is the most file descriptors it may have. The child keeps none of this
// process's other descriptors, so a test's or benchmark's sockets never outlive it there.
inline LaunchedServer launchServer(std::vector<std::string> args, const std::string& logPath = {},
                                   rlim_t files = 0) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        if (files > 0) {
            const rlimit limit{files, files};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        if (!logPath.empty()) {
            const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) dup2(log, STDERR_FILENO);
        }
        dup2(out[1], STDOUT_FILENO);
        for (int fd = 3, last = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
            close(fd);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[256] = {};
    const bool read = f && std::fgets(line, sizeof line, f);
    if (f)
        std::fclose(f);
    else
        close(out[0]);
    const std::string text = read ? line : "";
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("the server did not start");
    return {pid, static_cast<unsigned short>(std::stoi(text.substr(colon + 1)))};
}

}  // namespace volpara::server::test
