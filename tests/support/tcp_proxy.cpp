#include "support/tcp_proxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace enginetest {

TcpProxy::TcpProxy(const QByteArray& host, int port) : host_(host), target_(port)
{
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    port_ = ntohs(a.sin_port);
    if (::pipe2(wake_, O_CLOEXEC) != 0)
        return;
    thread_ = std::thread([this] { run(); });
}

TcpProxy::~TcpProxy()
{
    done_ = true;
    if (wake_[1] >= 0)
        (void)!::write(wake_[1], "x", 1);
    if (thread_.joinable())
        thread_.join();
    for (int fd : {listen_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

void TcpProxy::run()
{
    struct Pair {
        int client, server;
    };
    std::vector<Pair> pairs;
    auto closePair = [](const Pair& p) {
        ::close(p.client);
        ::close(p.server);
    };
    while (!done_) {
        if (cut_) {
            for (const Pair& p : pairs)
                closePair(p);
            pairs.clear();
            cut_ = false;
        }
        std::vector<pollfd> fds{{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        for (const Pair& p : pairs) {
            // A stopped relay still notices a side that hangs up.
            const short ev = stopped_ ? short(POLLRDHUP) : short(POLLIN | POLLRDHUP);
            fds.push_back({p.client, ev, 0});
            fds.push_back({p.server, ev, 0});
        }
        if (::poll(fds.data(), fds.size(), 50) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(quint16(target_));
            ::inet_pton(AF_INET, host_.constData(), &a.sin_addr);
            if (c >= 0 && s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                pairs.push_back({c, s});
            } else {
                if (c >= 0)
                    ::close(c);
                if (s >= 0)
                    ::close(s);
            }
            continue;
        }
        std::vector<Pair> kept;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const pollfd& fc = fds[2 + 2 * i];
            const pollfd& fs = fds[3 + 2 * i];
            bool alive = !((fc.revents | fs.revents) & (POLLRDHUP | POLLHUP | POLLERR));
            for (const pollfd* f : {&fc, &fs}) {
                if (!alive || stopped_ || !(f->revents & POLLIN))
                    continue;
                char buf[65536];
                const ssize_t n = ::read(f->fd, buf, sizeof buf);
                const int to = f == &fc ? pairs[i].server : pairs[i].client;
                if (n <= 0 || (!(drop_ && f == &fs) && ::write(to, buf, size_t(n)) != n))
                    alive = false;
            }
            if (alive)
                kept.push_back(pairs[i]);
            else
                closePair(pairs[i]);
        }
        pairs.swap(kept);
    }
    for (const Pair& p : pairs)
        closePair(p);
}

}  // namespace enginetest
