#pragma once

#include "common/TestServer.h"
#include "data/DbError.h"
#include "data/PostgresSchema.h"

#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// A PostgreSQL server of the test's own, made by scripts/pg-test-server in a folder of its
// own, for the tests that stop and restart a server: the test run's shared server serves
// other suites at the same time. It is stopped and removed when the object goes, whatever
// the test did.
class OwnServer
{
public:
    OwnServer()
        : m_folder(QStringLiteral("/tmp/form337-own-XXXXXX"))  // a socket path must stay short
    {
        if (!m_folder.isValid())
            m_error = m_folder.errorString();
        else if (!script({QStringLiteral("start")}))
            m_error = QStringLiteral("the server of the test did not start: ") + output();
        m_running = ok();
    }
    ~OwnServer()
    {
        // Stopped first: its databases go with it, without waiting for their connections.
        if (m_folder.isValid())
            script({QStringLiteral("stop")});
        m_databases.clear();
    }
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString socketFolder() const { return m_folder.path(); }

    // A new database with the program's tables, as --init-server makes them; its address,
    // empty when it could not be made (with the reason in error()).
    QString newDatabase()
    {
        auto database = std::make_unique<TestServer>(QStringLiteral("UTF8"), socketFolder());
        if (!database->ok()) {
            m_error = database->error();
            return {};
        }
        try {
            PostgresSchema::initialize(database->db());
        } catch (const DbError &error) {
            m_error = error.message();
            return {};
        }
        const QString address = database->address();
        m_databases.push_back(std::move(database));
        return address;
    }

    // The server stopped (fast: as an administrator stops it; immediate: as if it crashed)
    // and started again; stopped only; started again after halt.
    bool restart(const QString &mode = QStringLiteral("fast"))
    {
        m_running = script({QStringLiteral("restart"), mode});
        return m_running;
    }
    bool halt(const QString &mode = QStringLiteral("fast"))
    {
        const bool halted = script({QStringLiteral("halt"), mode});
        m_running = !halted;
        return halted;
    }
    bool resume()
    {
        m_running = script({QStringLiteral("resume")});
        return m_running;
    }
    // Started again where a test left it stopped.
    bool ensureRunning() { return m_running || resume(); }

    QString output() const
    {
        std::lock_guard<std::mutex> lock(m_outputMutex);
        return m_output;
    }

private:
    // Runs the script and waits for it. Spawned without Qt, as the server is also restarted
    // from other threads (the relay of NetworkCut, a thread of restarts).
    bool script(const QStringList &arguments)
    {
        QList<QByteArray> words{"bash", FORM337_PG_TEST_SERVER, arguments.first().toLocal8Bit(),
                                socketFolder().toLocal8Bit()};
        for (const QString &argument : arguments.mid(1))
            words << argument.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int output[2];
        // Closed on exec: only the script's own output and errors lead into it, so that
        // the server it starts does not hold it open.
        if (::pipe2(output, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_adddup2(&actions, output[1], 2);
        // Nothing else of the test's: a server it starts would keep the test's sockets open.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        pid_t pid = 0;
        const bool started
            = posix_spawnp(&pid, "bash", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        QByteArray said;
        char buffer[4096];
        for (ssize_t got; started && (got = ::read(output[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, got);
        ::close(output[0]);
        int status = 0;
        const bool done = started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)
                          && WEXITSTATUS(status) == 0;
        std::lock_guard<std::mutex> lock(m_outputMutex);
        m_output = QString::fromLocal8Bit(said);
        return done;
    }

    QTemporaryDir m_folder;
    std::atomic<bool> m_running{false};  // restarted from other threads too
    QString m_error;
    mutable std::mutex m_outputMutex;
    QString m_output;
    std::vector<std::unique_ptr<TestServer>> m_databases;
};
