#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

// The network between the program and a test server: a TCP relay on 127.0.0.1 to the
// server's Unix socket, which can cut the connection at a chosen statement, before the
// statement reaches the server or after the server has answered it (the answer is then
// lost), and can stay down, closing every new connection at once. It reads the
// PostgreSQL protocol's message frames only to find the statement and the server's
// "ready" answer.
class NetworkCut
{
public:
    explicit NetworkCut(const QString &serverSocket);
    ~NetworkCut();
    NetworkCut(const NetworkCut &) = delete;
    NetworkCut &operator=(const NetworkCut &) = delete;

    bool isListening() const { return m_port != 0; }
    // The address of a database of the server, reached through the relay.
    QString address(const QString &database) const;

    enum class When { BeforeItArrives, AfterTheAnswer };
    // The next statement whose text holds `text` cuts its connection at that moment;
    // atCut runs in the relay's thread just before (a restart of the server, say).
    void cutAt(const QByteArray &text, When when, std::function<void()> atCut = {});
    // True once the cut asked for happened.
    bool hasCut() const { return m_cuts.load() > 0; }
    void setDown(bool down) { m_down = down; }

private:
    struct Link;
    void relay();
    void accept(std::list<Link> &links);
    bool fromClient(Link &link);
    bool fromServer(Link &link);
    void cut(Link &link);

    QByteArray m_serverSocket;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_down{false};
    std::atomic<int> m_cuts{0};
    std::mutex m_mutex;  // guards the cut asked for
    QByteArray m_cutText;
    When m_cutWhen = When::BeforeItArrives;
    std::function<void()> m_atCut;
    std::thread m_thread;
};
