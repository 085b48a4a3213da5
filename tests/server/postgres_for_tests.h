#pragma once

#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "server/secrets.h"

namespace volpara::server::test {

// A PostgreSQL cluster of the tests' own, made by tests/server/postgres_cluster.sh in a
// temporary folder and removed by the one who started it.
class PostgresCluster {
  public:
    // Starts a cluster of its own.
    PostgresCluster() : file_(std::string(VOLPARA_TEST_POSTGRES_FILE) + "." + randomHex(6)) {
        run("start");
        owned_ = true;
        read();
    }
    // The one the tests' fixture started (see tests/server/CMakeLists.txt), if there is one.
    explicit PostgresCluster(std::string file) : file_(std::move(file)) { read(); }
    ~PostgresCluster() {
        if (!owned_) return;
        try {
            run("stop");
        } catch (const std::exception&) {
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    const std::string& url() const { return url_; }
    // Stops its server, keeping the data; resume() starts it again on the same port.
    void pause() { run("pause"); }
    void resume() { run("resume"); }

    // A new, empty database in the cluster, for one test.
    std::string freshDatabase() {
        const std::string name = "test_" + randomHex(6);
        execute("CREATE DATABASE " + name);
        return url_.substr(0, url_.rfind('/') + 1) + name;
    }
    void execute(const std::string& sql) const { executeOn(url_, sql); }
    static std::string executeOn(const std::string& url, const std::string& sql) {
        PGconn* c = PQconnectdb(url.c_str());
        PGresult* r = PQexec(c, sql.c_str());
        const ExecStatusType status = PQresultStatus(r);
        std::string value =
            status == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        const std::string why = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(sql + ": " + why);
        return value;
    }

  private:
    // The script without this process's open files: a PostgreSQL it starts would otherwise
    // hold the tests' sockets open for as long as it runs.
    void run(const char* what) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int fd = 3, last = static_cast<int>(sysconf(_SC_OPEN_MAX)); fd < last; ++fd)
                close(fd);
            execl(VOLPARA_POSTGRES_CLUSTER, VOLPARA_POSTGRES_CLUSTER, what, file_.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            throw std::runtime_error(std::string("the test cluster did not ") + what);
    }
    void read() {
        std::ifstream in(file_);
        std::string dir;
        if (!std::getline(in, dir) || !std::getline(in, url_))
            throw std::runtime_error("no test cluster in " + file_);
    }
    std::string file_;
    std::string url_;
    bool owned_ = false;
};

// The cluster every test of the run shares: the fixture's when ctest started one, else one of
// this process's own.
inline PostgresCluster& sharedCluster() {
    static const std::unique_ptr<PostgresCluster> cluster = [] {
        if (std::ifstream(VOLPARA_TEST_POSTGRES_FILE))
            return std::make_unique<PostgresCluster>(std::string(VOLPARA_TEST_POSTGRES_FILE));
        return std::make_unique<PostgresCluster>();
    }();
    return *cluster;
}

}  // namespace volpara::server::test
