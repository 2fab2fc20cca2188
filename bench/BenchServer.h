#pragma once

#include <QString>

// The benchmarks' PostgreSQL server: a durable one (every commit on the disk), listening
// only on a Unix socket in its folder, run by scripts/pg-test-server serve (as an
// unprivileged user when the benchmark runs as root), stopped again when this object goes.
// It keeps its data between runs: one database per data folder, made with the program's
// own tables and filled from the folder's files by COPY once.
class BenchServer
{
public:
    explicit BenchServer(const QString &folder);
    ~BenchServer();
    BenchServer(const BenchServer &) = delete;
    BenchServer &operator=(const BenchServer &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString folder() const { return m_folder; }

    // The address of the database that holds the forms of the data folder, made and filled
    // first where it holds none (filled tells so); empty, with error(), when that failed.
    QString databaseFor(const QString &dataFolder, int forms, bool *filled = nullptr);

private:
    bool fill(const QString &database, const QString &dataFolder);
    bool runScript(const QString &action);

    QString m_folder;
    QString m_error;
    bool m_started = false;
};
