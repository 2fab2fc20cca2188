#include "NetworkCut.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <list>

namespace {

// The first messages of a connection carry no type byte: a request for TLS or GSS
// encryption (which the server answers with one byte) or the start-up message.
constexpr quint32 kTlsRequest = 80877103;
constexpr quint32 kGssRequest = 80877104;

bool sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// Appends what the socket holds; false when it was closed.
bool receive(int fd, QByteArray &into)
{
    char buffer[65536];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0)
        return false;
    into.append(buffer, got);
    return true;
}

quint32 lengthAt(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

}  // namespace

struct NetworkCut::Link
{
    int client = -1;
    int server = -1;
    QByteArray fromClient;
    QByteArray fromServer;
    bool started = false;         // the start-up message went through: frames have a type
    int oneByteAnswers = 0;       // encryption requests the server answers with one byte
    bool awaitingAnswer = false;  // cut once the server is ready after the statement
    std::function<void()> atCut;
    bool closed = false;
};

NetworkCut::NetworkCut(const QString &serverSocket)
    : m_serverSocket(serverSocket.toLocal8Bit())
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { relay(); });
}

NetworkCut::~NetworkCut()
{
    m_stopping = true;
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : {m_listener, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

QString NetworkCut::address(const QString &database) const
{
    return QStringLiteral("postgresql://form337@127.0.0.1:%1/%2?sslmode=disable")
        .arg(m_port)
        .arg(database);
}

void NetworkCut::cutAt(const QByteArray &text, When when, std::function<void()> atCut)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cutText = text;
    m_cutWhen = when;
    m_atCut = std::move(atCut);
    m_cuts = 0;
}

void NetworkCut::relay()
{
    std::list<Link> links;
    while (!m_stopping) {
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Link &link : links) {
            watched.push_back({link.client, POLLIN, 0});
            watched.push_back({link.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 200) < 0)
            continue;
        size_t index = 2;
        for (Link &link : links) {
            const short clientEvents = watched[index++].revents;
            const short serverEvents = watched[index++].revents;
            if (!link.closed && clientEvents && !fromClient(link))
                cut(link);
            if (!link.closed && serverEvents && !fromServer(link))
                cut(link);
        }
        links.remove_if([](const Link &link) { return link.closed; });
        // A new connection joins after the ones watched in this round.
        if (watched[1].revents & POLLIN)
            accept(links);
    }
    for (Link &link : links)
        cut(link);
}

void NetworkCut::accept(std::list<Link> &links)
{
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    sockaddr_un server{};
    server.sun_family = AF_UNIX;
    std::strncpy(server.sun_path, m_serverSocket.constData(), sizeof server.sun_path - 1);
    const int toServer = m_down ? -1 : ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (toServer < 0
        || ::connect(toServer, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0) {
        // The network is down (or the server is): the connection ends at once.
        if (toServer >= 0)
            ::close(toServer);
        ::close(client);
        return;
    }
    // Messages go on at once, as libpq's own socket sends them.
    const int on = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Link link;
    link.client = client;
    link.server = toServer;
    links.push_back(std::move(link));
}

bool NetworkCut::fromClient(Link &link)
{
    if (!receive(link.client, link.fromClient))
        return false;
    // Whole messages only: a statement is looked at before any of it is passed on.
    for (;;) {
        QByteArray &data = link.fromClient;
        const qsizetype head = link.started ? 1 : 0;
        if (data.size() < head + 4)
            return true;
        const qsizetype size = head + qsizetype(lengthAt(data, head));
        if (data.size() < size)
            return true;
        const QByteArray message = data.left(size);
        data.remove(0, size);
        if (!link.started) {
            const quint32 code = size >= 8 ? lengthAt(message, 4) : 0;
            if (code == kTlsRequest || code == kGssRequest)
                ++link.oneByteAnswers;
            else
                link.started = true;
        } else if (message[0] == 'Q' || message[0] == 'P') {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_cutText.isEmpty() && message.contains(m_cutText)) {
                m_cutText.clear();
                std::function<void()> atCut = std::move(m_atCut);
                const When when = m_cutWhen;
                lock.unlock();
                if (when == When::BeforeItArrives) {
                    if (atCut)
                        atCut();
                    ++m_cuts;
                    return false;  // never passed on
                }
                link.awaitingAnswer = true;
                link.atCut = std::move(atCut);
            }
        }
        if (!sendAll(link.server, message.constData(), message.size()))
            return false;
    }
}

bool NetworkCut::fromServer(Link &link)
{
    if (!receive(link.server, link.fromServer))
        return false;
    QByteArray &data = link.fromServer;
    QByteArray passed;  // sent on in one piece
    auto passOn = [&] {
        return sendAll(link.client, passed.constData(), passed.size());
    };
    for (;;) {
        qsizetype size = 0;
        if (link.oneByteAnswers > 0) {
            if (data.isEmpty())
                return passOn();
            size = 1;
            --link.oneByteAnswers;
        } else {
            if (data.size() < 5)
                return passOn();
            size = 1 + qsizetype(lengthAt(data, 1));
            if (data.size() < size)
                return passOn();
        }
        const QByteArray message = data.left(size);
        data.remove(0, size);
        if (link.awaitingAnswer) {
            // The server has done the statement; its answer is lost with the connection.
            if (message[0] == 'Z') {
                if (link.atCut)
                    link.atCut();
                ++m_cuts;
                return false;
            }
            continue;
        }
        passed += message;
    }
}

void NetworkCut::cut(Link &link)
{
    if (link.closed)
        return;
    ::close(link.client);
    ::close(link.server);
    link.closed = true;
}
