#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/server/launch_server.h"

namespace volpara::server::test {

// volpara-server as its own process on 127.0.0.1 and a port the system picks, read back from
// the line it prints when it listens; its log goes to server.log in the data folder.
class ServerProcess {
  public:
    // `files`, when given, is the most file descriptors the process may have.
    explicit ServerProcess(const std::string& dataDir, std::vector<std::string> extra = {},
                           rlim_t files = 0) {
        std::vector<std::string> args = {VOLPARA_SERVER_PROGRAM, "--listen", "127.0.0.1:0",
                                         "--data", dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        const LaunchedServer server = launchServer(std::move(args), dataDir + "/server.log", files);
        pid_ = server.pid;
        port_ = server.port;
    }
    ~ServerProcess() { stop(SIGTERM); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    unsigned short port() const { return port_; }
    pid_t pid() const { return pid_; }
    // Ends it with the signal and waits; the exit status (or 128 + signal).
    int stop(int signal) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    unsigned short port_ = 0;
};

}  // namespace volpara::server::test
