#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace volpara::server::test {

// volpara-server as its own process on 127.0.0.1 and a port the system picks, read back from
// the line it prints when it listens; its log goes to server.log in the data folder.
class ServerProcess {
  public:
    // `files`, when given, is the most file descriptors the process may have.
    explicit ServerProcess(const std::string& dataDir, std::vector<std::string> extra = {},
                           rlim_t files = 0) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            if (files > 0) {
                const rlimit limit{files, files};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            const std::string log = dataDir + "/server.log";
            const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (logFile >= 0) dup2(logFile, STDERR_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<std::string> args = {VOLPARA_SERVER_PROGRAM, "--listen", "127.0.0.1:0",
                                             "--data", dataDir};
            args.insert(args.end(), extra.begin(), extra.end());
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
        if (f) std::fclose(f);
        const std::string text = read ? line : "";
        const std::size_t colon = text.rfind(':');
        if (colon == std::string::npos) throw std::runtime_error("the server did not start");
        port_ = static_cast<unsigned short>(std::stoi(text.substr(colon + 1)));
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
