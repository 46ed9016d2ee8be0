#pragma once
// A TCP relay between the engine and the test server that a test can stop
// as a dead network would: nothing passes any more, nothing is refused. A
// connection of a stopped relay is cut when either side gives up, without
// handing over what it held.

#include <QByteArray>
#include <atomic>
#include <thread>

namespace enginetest {

class TcpProxy {
public:
    // Relays 127.0.0.1:<port()> to host:port.
    TcpProxy(const QByteArray& host, int port);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int port() const { return port_; }
    // Stops (or starts again) every relayed connection, open or to come.
    void stop(bool stopped) { stopped_ = stopped; }
    // Cuts every connection at once (the server then ends its sessions).
    void cutAll() { cut_ = true; }
    // The server's answers are lost on the way back, while what the engine
    // sends still reaches the server.
    void dropAnswers(bool drop) { drop_ = drop; }

private:
    void run();

    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    QByteArray host_;
    int target_ = 0;
    std::atomic<bool> stopped_{false}, cut_{false}, drop_{false}, done_{false};
    std::thread thread_;
};

}  // namespace enginetest
