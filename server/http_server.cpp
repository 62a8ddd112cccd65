#include "server/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <queue>
#include <unordered_map>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t kReadChunk = 16 * 1024;
// After a refusal: how long and how much the server goes on reading what the client still sends.
constexpr auto kLingerTime = 2s;
constexpr size_t kLingerBytes = 4 * 1024 * 1024;
// How long Stop() lets replies in progress finish.
constexpr auto kStopGrace = 1s;
// How long accepting pauses when the process is out of file descriptors.
constexpr auto kAcceptPause = 100ms;
// Descriptors kept free for the store's connections, the log and the like.
constexpr size_t kReservedDescriptors = 64;
constexpr Clock::time_point kNever = Clock::time_point::max();

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Unknown";
    }
}

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

class HttpServer::Loop {
public:
    Loop(HttpServer& server, int listenFd) : server_(server), listenFd_(listenFd) {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    ~Loop() {
        if (thread_.joinable()) thread_.join();
        if (wake_ >= 0) close(wake_);
        if (epoll_ >= 0) close(epoll_);
    }
    bool Ready() {
        if (epoll_ < 0 || wake_ < 0) return false;
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = wake_;
        return epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev) == 0 && ListenOn();
    }
    void Run() {
        thread_ = std::thread([this] { Serve(); });
    }
    void Wake() {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    /// Hands a worker's reply to the loop; false when the loop has ended and nobody will send it.
    bool Post(Job& job, HttpResponse& response) {
        {
            std::lock_guard lock(mutex_);
            if (ended_) return false;
            replies_.push_back(
                {job.fd, job.connection, std::move(job.request.method), job.received, std::move(response)});
        }
        Wake();
        return true;
    }

private:
    enum class Phase {
        /// Waiting for the first byte of a request.
        Idle,
        /// A request is arriving.
        Reading,
        /// The request is with a worker.
        Serving,
        /// A reply is being sent.
        Writing,
        /// After a refusal: sending is shut, what still arrives is read and dropped.
        Lingering,
    };
    struct Connection {
        Connection(int f, uint64_t i, const HttpRequestParser::Limits& limits) : fd(f), id(i), parser(limits) {}
        int fd;
        uint64_t id;
        Phase phase = Phase::Idle;
        HttpRequestParser parser;
        /// Bytes received after the request being served: the start of the next one.
        std::string pending;
        bool continueSent = false;
        bool keepAlive = true;
        bool http10 = false;
        bool head = false;
        bool closeAfter = false;
        bool refused = false;  // the reply is a refusal of a request that was not read to its end
        std::string method;
        Clock::time_point received;
        HttpResponse response;
        bool replyOwed = false;  // Done() is still to be called for `response`
        std::string out;
        size_t outSent = 0;
        uint32_t events = 0;
        size_t lingered = 0;
        Clock::time_point deadline = kNever;
        Clock::time_point scheduled = kNever;  // the earliest timer entry queued for this connection
    };
    struct Timer {
        Clock::time_point at;
        int fd;
        uint64_t id;
        bool operator>(const Timer& o) const { return at > o.at; }
    };
    struct Reply {
        int fd;
        uint64_t id;
        std::string method;
        Clock::time_point received;
        HttpResponse response;
    };

    bool ListenOn() {
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLEXCLUSIVE;
        ev.data.fd = listenFd_;
        listening_ = epoll_ctl(epoll_, EPOLL_CTL_ADD, listenFd_, &ev) == 0;
        return listening_;
    }
    void StopListening() {
        if (listening_) epoll_ctl(epoll_, EPOLL_CTL_DEL, listenFd_, nullptr);
        listening_ = false;
    }

    void Serve() {
        epoll_event events[256];
        bool stopping = false;
        Clock::time_point stopBy = kNever;
        while (true) {
            if (!stopping && server_.stopping_.load()) {
                stopping = true;
                stopBy = Clock::now() + kStopGrace;
                BeginStop();
            }
            if (stopping && (connections_.empty() || Clock::now() >= stopBy)) break;
            int n = epoll_wait(epoll_, events, 256, WaitMilliseconds(stopBy));
            for (int i = 0; i < n; ++i) {
                int fd = events[i].data.fd;
                if (fd == listenFd_) {
                    Accept();
                } else if (fd == wake_) {
                    uint64_t count;
                    [[maybe_unused]] ssize_t r = read(wake_, &count, sizeof count);
                    TakeReplies();
                } else {
                    OnEvent(fd, events[i].events);
                }
            }
            Expire();
            if (!stopping && !listening_ && Clock::now() >= acceptAgain_) ListenOn();
        }
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        TakeReplies();
        while (!connections_.empty()) Close(*connections_.begin()->second);
    }

    int WaitMilliseconds(Clock::time_point stopBy) {
        Clock::time_point next = std::min(stopBy, timers_.empty() ? kNever : timers_.top().at);
        if (!listening_) next = std::min(next, acceptAgain_);
        if (next == kNever) return 1000;
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        return static_cast<int>(std::clamp<long long>(ms, 0, 1000));
    }

    void BeginStop() {
        StopListening();
        std::vector<Connection*> idle;
        for (auto& [fd, c] : connections_) {
            if (c->phase == Phase::Serving || c->phase == Phase::Writing)
                c->closeAfter = true;
            else
                idle.push_back(c.get());
        }
        for (Connection* c : idle) Close(*c);
    }

    void Accept() {
        for (int i = 0; i < 64; ++i) {
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // Level-triggered: the waiting connection would wake this loop at once, again and again.
                    StopListening();
                    acceptAgain_ = Clock::now() + kAcceptPause;
                }
                return;
            }
            if (server_.open_.fetch_add(1) >= server_.maxConnections_) {
                server_.open_.fetch_sub(1);
                close(fd);
                continue;
            }
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto c = std::make_unique<Connection>(fd, ++nextId_, server_.options_.limits);
            c->events = EPOLLIN;
            epoll_event ev{};
            ev.events = c->events;
            ev.data.fd = fd;
            if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
                server_.open_.fetch_sub(1);
                close(fd);
                continue;
            }
            Connection& ref = *c;
            connections_[fd] = std::move(c);
            SetDeadline(ref, Clock::now() + server_.options_.idleTimeout);
        }
    }

    Connection* Find(int fd, uint64_t id) {
        auto it = connections_.find(fd);
        return it != connections_.end() && it->second->id == id ? it->second.get() : nullptr;
    }

    void Watch(Connection& c, uint32_t events) {
        if (c.events == events) return;
        c.events = events;
        epoll_event ev{};
        ev.events = events;
        ev.data.fd = c.fd;
        epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
    }

    // Each connection has one deadline; the heap holds at most a few entries per connection, because an
    // entry is only added when the deadline moves earlier than every queued one (later ones are re-queued
    // when the early entry comes due).
    void SetDeadline(Connection& c, Clock::time_point at) {
        c.deadline = at;
        if (at < c.scheduled) {
            c.scheduled = at;
            timers_.push({at, c.fd, c.id});
        }
    }

    void Expire() {
        Clock::time_point now = Clock::now();
        while (!timers_.empty() && timers_.top().at <= now) {
            Timer t = timers_.top();
            timers_.pop();
            Connection* c = Find(t.fd, t.id);
            if (!c) continue;
            if (c->scheduled == t.at) c->scheduled = kNever;
            if (c->deadline <= now) {
                c->deadline = kNever;
                TimedOut(*c);
            } else if (c->deadline != kNever && c->deadline < c->scheduled) {
                c->scheduled = c->deadline;
                timers_.push({c->deadline, c->fd, c->id});
            }
        }
    }

    void TimedOut(Connection& c) {
        switch (c.phase) {
            case Phase::Reading: {
                // A request that had begun is told why, once, without waiting for the client to take it.
                HttpResponse r = server_.service_.Refuse(408, "request not received in time");
                c.closeAfter = true;
                c.head = false;
                std::string bytes = Serialize(c, r);
                [[maybe_unused]] ssize_t n = send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                server_.service_.Done(c.parser.method(), r, 0.0);
                Close(c);
                return;
            }
            case Phase::Serving:
                return;  // no deadline while a worker has the request
            default:
                Close(c);
        }
    }

    void OnEvent(int fd, uint32_t events) {
        auto it = connections_.find(fd);
        if (it == connections_.end()) return;
        Connection& c = *it->second;
        switch (c.phase) {
            case Phase::Idle:
            case Phase::Reading:
                Read(c);
                return;
            case Phase::Serving:
                // Nothing is read meanwhile; only a reset or hang-up is noticed.
                if (events & (EPOLLERR | EPOLLHUP)) Close(c);
                return;
            case Phase::Writing:
                if (events & (EPOLLERR | EPOLLHUP))
                    Close(c);
                else
                    Flush(c);
                return;
            case Phase::Lingering:
                Drain(c);
                return;
        }
    }

    void Read(Connection& c) {
        char buffer[kReadChunk];
        ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n <= 0) {
            Close(c);  // the client went: a request it had not finished gets no reply
            return;
        }
        Consume(c, buffer, static_cast<size_t>(n));
    }

    /// Feeds received bytes to the parser and acts on what it found; keeps what belongs to a later request.
    void Consume(Connection& c, const char* data, size_t size) {
        size_t used = c.parser.Feed(data, size);
        using State = HttpRequestParser::State;
        State state = c.parser.state();
        if (c.phase == Phase::Idle && state != State::Idle) {
            c.phase = Phase::Reading;
            SetDeadline(c, Clock::now() + server_.options_.requestTimeout);
        }
        if (state == State::Failed) {
            c.method = c.parser.method();
            c.head = c.method == "HEAD";
            c.http10 = false;
            c.closeAfter = true;
            c.refused = true;
            c.received = Clock::now();
            StartReply(c, server_.service_.Refuse(c.parser.errorStatus(), c.parser.errorMessage()));
            return;
        }
        if (state == State::Complete) {
            c.pending.append(data + used, size - used);
            HttpRequest request = c.parser.Take();
            c.phase = Phase::Serving;
            c.deadline = kNever;
            c.keepAlive = request.keepAlive;
            c.http10 = request.minorVersion == 0;
            c.head = request.method == "HEAD";
            c.method = request.method;
            c.received = Clock::now();
            c.continueSent = false;
            Watch(c, 0);
            server_.Submit(Job{this, c.fd, c.id, std::move(request), c.received});
            return;
        }
        // A client that writes its headers and its body in two sends (with Nagle's algorithm on, as most
        // do) holds the body until the headers are acknowledged; a delayed acknowledgement would hold every
        // such request on a kept connection for 40 ms. The kernel drops this setting again by itself.
        int one = 1;
        setsockopt(c.fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
        if (c.parser.expectsContinue() && !c.continueSent) {
            // The client waits for this before it sends the body; 25 bytes always fit a fresh socket.
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] ssize_t n = send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
            c.continueSent = true;
        }
    }

    void TakeReplies() {
        std::vector<Reply> replies;
        {
            std::lock_guard lock(mutex_);
            replies.swap(replies_);
        }
        for (Reply& r : replies) {
            Connection* c = Find(r.fd, r.id);
            if (!c || c->phase != Phase::Serving) {
                // The client went while its request was served: the reply was made all the same.
                server_.service_.Done(r.method, r.response, MillisecondsSince(r.received));
                continue;
            }
            StartReply(*c, std::move(r.response));
        }
    }

    std::string Serialize(const Connection& c, const HttpResponse& r) {
        bool close = c.closeAfter || !c.keepAlive;
        std::string out;
        out.reserve(160 + r.body.size());
        out += "HTTP/1.1 ";
        out += std::to_string(r.status);
        out += ' ';
        out += Reason(r.status);
        out += "\r\nContent-Type: ";
        out += r.contentType;
        out += "\r\nContent-Length: ";
        out += std::to_string(r.body.size());
        out += "\r\n";
        for (const auto& [name, value] : r.headers) {
            out += name;
            out += ": ";
            out += value;
            out += "\r\n";
        }
        if (close)
            out += "Connection: close\r\n";
        else if (c.http10)
            out += "Connection: keep-alive\r\n";
        out += "\r\n";
        if (!c.head) out += r.body;
        return out;
    }

    void StartReply(Connection& c, HttpResponse response) {
        if (server_.stopping_.load()) c.closeAfter = true;
        c.out = Serialize(c, response);
        c.outSent = 0;
        c.response = std::move(response);
        c.replyOwed = true;
        c.phase = Phase::Writing;
        c.deadline = kNever;
        Flush(c);
    }

    void Flush(Connection& c) {
        while (c.outSent < c.out.size()) {
            ssize_t n = send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL);
            if (n > 0) {
                c.outSent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (c.events != EPOLLOUT) {
                    Watch(c, EPOLLOUT);
                    SetDeadline(c, Clock::now() + server_.options_.writeTimeout);
                }
                return;
            }
            Close(c);
            return;
        }
        ReplySent(c);
    }

    void ReplySent(Connection& c) {
        c.replyOwed = false;
        server_.service_.Done(c.method, c.response, MillisecondsSince(c.received));
        c.response = HttpResponse{};
        std::string().swap(c.out);
        c.outSent = 0;
        if (c.closeAfter || !c.keepAlive) {
            // Only a client that may still be sending needs the lingering close; after a whole request
            // and nothing more, the socket holds no unread byte that would turn the close into a reset.
            if (c.refused || !c.pending.empty())
                Linger(c);
            else
                Close(c);
            return;
        }
        c.phase = Phase::Idle;
        c.method.clear();
        Watch(c, EPOLLIN);
        SetDeadline(c, Clock::now() + server_.options_.idleTimeout);
        if (!c.pending.empty()) {
            // A request sent before the reply to the previous one: read it now, in order.
            std::string pending = std::move(c.pending);
            c.pending.clear();
            Consume(c, pending.data(), pending.size());
        }
    }

    // Closing with unread bytes in the socket makes the kernel reset the connection, and a client still
    // sending (a body too large, endless headers) would then lose the reply it has not read yet.
    void Linger(Connection& c) {
        if (server_.stopping_.load()) {
            Close(c);
            return;
        }
        shutdown(c.fd, SHUT_WR);
        std::string().swap(c.pending);
        c.phase = Phase::Lingering;
        c.lingered = 0;
        Watch(c, EPOLLIN);
        SetDeadline(c, Clock::now() + kLingerTime);
    }

    void Drain(Connection& c) {
        char buffer[kReadChunk];
        ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n > 0 && (c.lingered += static_cast<size_t>(n)) <= kLingerBytes) return;
        Close(c);
    }

    void Close(Connection& c) {
        if (c.replyOwed) {
            c.replyOwed = false;
            server_.service_.Done(c.method, c.response, MillisecondsSince(c.received));
        }
        close(c.fd);  // also takes it out of the epoll set
        server_.open_.fetch_sub(1);
        connections_.erase(c.fd);
    }

    HttpServer& server_;
    int listenFd_;
    int epoll_ = -1;
    int wake_ = -1;
    bool listening_ = false;
    Clock::time_point acceptAgain_ = kNever;
    uint64_t nextId_ = 0;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> timers_;
    std::thread thread_;
    std::mutex mutex_;  // replies_ and ended_
    std::vector<Reply> replies_;
    bool ended_ = false;
};

HttpServer::HttpServer(HttpService& service, HttpServerOptions options)
    : service_(service), options_(std::move(options)) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start(int port) {
    if (listenFd_ >= 0) return port_;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, SOMAXCONN) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(fd);
        return -1;
    }
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);

    maxConnections_ = options_.maxConnections;
    if (maxConnections_ == 0) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        size_t limit = files.rlim_cur == RLIM_INFINITY ? 1'000'000 : static_cast<size_t>(files.rlim_cur);
        maxConnections_ = limit > 2 * kReservedDescriptors ? limit - kReservedDescriptors : limit / 2;
    }
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    int loops = options_.loops > 0 ? options_.loops : static_cast<int>(std::clamp(cores / 4, 1u, 4u));
    int workers = options_.workers > 0 ? options_.workers : static_cast<int>(std::clamp(cores, 4u, 32u));

    stopping_ = false;
    workersStop_ = false;
    for (int i = 0; i < loops; ++i) {
        auto loop = std::make_unique<Loop>(*this, listenFd_);
        if (!loop->Ready()) {
            loops_.clear();
            close(listenFd_);
            listenFd_ = -1;
            port_ = -1;
            return -1;
        }
        loops_.push_back(std::move(loop));
    }
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
    for (auto& loop : loops_) loop->Run();
    return port_;
}

void HttpServer::Stop() {
    if (listenFd_ < 0) return;
    stopping_ = true;
    for (auto& loop : loops_) loop->Wake();
    for (auto& loop : loops_) loop->Join();
    {
        std::lock_guard lock(jobsMutex_);
        workersStop_ = true;
    }
    jobsWake_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
    jobs_.clear();
    loops_.clear();
    close(listenFd_);
    listenFd_ = -1;
}

void HttpServer::Submit(Job job) {
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
    }
    jobsWake_.notify_one();
}

void HttpServer::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsWake_.wait(lock, [this] { return workersStop_ || !jobs_.empty(); });
            // Requests still queued when the loops have ended have no connection left to answer on.
            if (workersStop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse response;
        try {
            response = service_.Serve(job.request);
        } catch (...) {
            response = service_.Refuse(500, "internal error");
        }
        if (!job.loop->Post(job, response))
            service_.Done(job.request.method, response, MillisecondsSince(job.received));
    }
}

}  // namespace server
