// Small servers of the tests' own on the loopback address: an HTTP server that answers each path as told
// (a reply, slowly, cut off, never, or with garbage) and an SNTP server that answers with a given datagram.
// Each stops when it goes out of scope.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace tarnbury::testing {

// Binds to port 0, which lets the system pick a free port, and reads the chosen number back into
// port with getsockname. Tests running side by side therefore do not compete for a fixed port.
// Returns -1 when the bind fails, with port left as it was.
inline int BindLoopback(int type, int& port) {
  const int fd = ::socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  port = ntohs(address.sin_port);
  return fd;
}

// One thread accepts connections and each connection gets a thread of its own, so a route that
// stays silent does not hold up the others. The test's thread talks to them through routes_ and
// received_, both under mutex_, and through stop_.
class LoopbackHttpServer {
 public:
  // Cut declares twice the body's length and closes after the real one, Silence keeps the
  // connection open without a byte, and Garbage sends bytes with no status line.
  enum class Mode { Reply, Slow, Cut, Silence, Garbage };
  // Tests fill this by position, as in {200, body, Mode::Slow}, so the order of the fields
  // matters.
  struct Route {
    int status = 200;
    std::string body;
    Mode mode = Mode::Reply;
    std::map<std::string, std::string> headers;
  };
  // The target keeps its query, and headers holds the raw head with the request line included.
  struct Received {
    std::string method, target, headers, body;
  };

  // The socket listens before the thread starts, so a client may connect as soon as the
  // constructor returns; it waits in the queue until Serve accepts it.
  LoopbackHttpServer() {
    listener_ = BindLoopback(SOCK_STREAM, port_);
    listen(listener_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  // The accepting thread is joined first because it alone adds to connections_; after that the
  // list can be walked without a lock. The listener closes last, when nothing polls it any more.
  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
  }

  std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }
  // Replaces an earlier route for the same path. The path must have no query, since Handle cuts
  // the query off before looking it up.
  void Answer(std::string path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[std::move(path)] = std::move(route);
  }
  // Returns a copy, so the caller can read it while other requests arrive.
  std::vector<Received> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      // The short wait lets the loop notice stop_ within about 20 ms.
      if (poll(&wait, 1, 20) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client >= 0) connections_.emplace_back([this, client] { Handle(client); });
    }
  }

  // Reads one request whole: the head, then as many body bytes as Content-Length says.
  bool Read(int client, Received& request) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t length = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      // The 4 is the blank line that ends the head. With a head of 100 bytes and a Content-Length
      // of 5, reading stops at 109 bytes.
      if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
      pollfd wait{client, POLLIN, 0};
      if (poll(&wait, 1, 20) <= 0) continue;
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return false;
      data.append(buffer, static_cast<std::size_t>(got));
      // The head is parsed once, when its end first appears; it may arrive split over several
      // reads.
      if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
        const std::string head = data.substr(0, headEnd);
        // Header names may come in any case, so the search runs on a lowered copy. Positions are
        // the same in both, and 15 is the length of "content-length:".
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const auto at = lower.find("content-length:"); at != std::string::npos) {
          length = std::stoul(head.substr(at + 15));
        }
        const auto firstSpace = head.find(' ');
        request.method = head.substr(0, firstSpace);
        // For "GET /time?x HTTP/1.1" the spaces are at 3 and 11, so 7 characters from position 4
        // give "/time?x".
        request.target = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
        request.headers = head;
      }
    }
    if (headEnd == std::string::npos) return false;
    request.body = data.substr(headEnd + 4, length);
    return true;
  }

  // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process with
  // SIGPIPE.
  void Send(int client, std::string_view bytes) { ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  void Handle(int client) {
    Received request;
    if (Read(client, request)) {
      Route route{404, "no such page"};
      {
        // The request is recorded before any reply goes out, so a client that has its answer also
        // finds itself in received(). The route is copied and the lock released before sending, as
        // a slow or silent reply would otherwise block the other connections.
        std::lock_guard lock(mutex_);
        received_.push_back(request);
        const std::string path = request.target.substr(0, request.target.find('?'));
        if (const auto found = routes_.find(path); found != routes_.end()) route = found->second;
      }
      std::string head = fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\n", route.status,
                                     route.status < 400 ? "OK" : "Not Found");
      for (const auto& [name, value] : route.headers) head += fmt::format("{}: {}\r\n", name, value);
      const std::size_t declared = route.mode == Mode::Cut ? route.body.size() * 2 : route.body.size();
      head += fmt::format("Content-Length: {}\r\n\r\n", declared);
      switch (route.mode) {
        case Mode::Reply:
        case Mode::Cut:
          Send(client, head + route.body);
          break;
        case Mode::Slow:
          // Half now, half once the client has had frames to see it.
          Send(client, head + route.body.substr(0, route.body.size() / 2));
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          Send(client, route.body.substr(route.body.size() / 2));
          break;
        // Leaving early would close the connection, which a client sees as an end and not as
        // silence.
        case Mode::Silence:
          while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
          break;
        case Mode::Garbage:
          Send(client, "\x01\x02 this is no answer at all \xff\xfe\r\n\r\n");
          break;
      }
    }
    close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::thread> connections_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<Received> received_;
};

// Answers every datagram with `reply` (nothing when it is empty), from its own port or, with `fromOther`,
// first from a second socket that is not the one asked.
class LoopbackTimeServer {
 public:
  explicit LoopbackTimeServer(std::vector<unsigned char> reply, bool fromOther = false)
      : reply_(std::move(reply)), fromOther_(fromOther) {
    fd_ = BindLoopback(SOCK_DGRAM, port_);
    int otherPort = 0;
    other_ = BindLoopback(SOCK_DGRAM, otherPort);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread is joined before the sockets close, so Serve never polls a closed one.
  ~LoopbackTimeServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
    close(other_);
  }
  int port() const { return port_; }
  int queries() const { return queries_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{fd_, POLLIN, 0};
      if (poll(&wait, 1, 20) <= 0) continue;
      unsigned char query[512];
      sockaddr_in from{};
      socklen_t size = sizeof from;
      if (recvfrom(fd_, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&from), &size) <= 0) continue;
      // Counted before the reply is sent, and also when there is none, so a client holding an
      // answer sees its query in the count.
      ++queries_;
      if (reply_.empty()) continue;
      // A reply from the second socket carries another source port, which is how a client can tell
      // it from the peer it asked.
      const int sender = fromOther_ ? other_ : fd_;
      sendto(sender, reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
    }
  }

  std::vector<unsigned char> reply_;
  bool fromOther_;
  int fd_ = -1;
  int other_ = -1;
  int port_ = 0;
  std::atomic<int> queries_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tarnbury::testing
