// cloud-functions: the game's backend. Serves the cloud functions on 127.0.0.1 with accounts and tokens
// in one SQLite file; prints "listening on http://127.0.0.1:<port>" once it serves and stops cleanly on
// SIGINT or SIGTERM. Exit codes: 0 after a stop, 2 for a bad option or a database file it refuses to use
// (read-only, damaged, another program's, a newer schema), 1 when it cannot open the file or listen.
#include <pthread.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "server/cloud_server.h"

int main(int argc, char** argv) {
    CLI::App app{"cloud-functions: the game's cloud-function backend (HTTP on 127.0.0.1)"};
    int port = 8080;
    std::string db = "cloud-functions.sqlite";
    server::FunctionOptions options;
    long long fixedTime = 0;
    app.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one (printed)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--db", db, "the SQLite database file (created when missing)")->capture_default_str();
    app.add_option("--token-ttl", options.tokenTtl, "lifetime of a login token, in seconds")
        ->check(CLI::Range(int64_t{1}, int64_t{10} * 365 * 24 * 3600))
        ->capture_default_str();
    app.add_option("--token-refresh-window", options.tokenRefreshWindow,
                   "seconds after its expiry that a token can still be swapped for a new one; later it is deleted")
        ->check(CLI::Range(int64_t{0}, int64_t{10} * 365 * 24 * 3600))
        ->capture_default_str();
    app.add_option("--forced-version", options.forcedVersion,
                   "clients below this version must update (dot-separated numbers)")
        ->capture_default_str();
    auto* fixed = app.add_option("--fixed-time", fixedTime,
                                 "report this Unix time (seconds) as the server time instead of the clock");
    CLI11_PARSE(app, argc, argv);
    if (!server::CompareVersions(options.forcedVersion, options.forcedVersion)) {
        std::cerr << "cloud-functions: --forced-version must be numbers separated by dots\n";
        return 2;
    }
    if (fixed->count() > 0) options.fixedTime = fixedTime;

    // The signals are taken by sigwait below, never by a request thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Each connection is a descriptor; a slow or idle client must not make the others wait for one.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    std::unique_ptr<server::CloudStore> store;
    try {
        store = std::make_unique<server::CloudStore>(db);
    } catch (const server::StoreRefused& ex) {
        std::cerr << "cloud-functions: refusing to start: " << ex.what() << "\n";
        return 2;
    } catch (const std::exception& ex) {
        std::cerr << "cloud-functions: " << ex.what() << "\n";
        return 1;
    }
    server::CloudServer srv(*store, options);
    int bound = srv.Start(port);
    if (bound < 0) {
        std::cerr << "cloud-functions: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "listening on http://127.0.0.1:" << bound << std::endl;

    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::cerr << "cloud-functions: stopping after " << srv.requestCount() << " requests\n";
    srv.Stop();
    return 0;
}
