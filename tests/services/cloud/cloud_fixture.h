// The cloud layer against the real backend started inside the test on 127.0.0.1 (a free port), beside a
// scripted server for the replies the backend never gives. The settings file points every endpoint at
// the backend, the stored settings live in a temporary folder, and the loading overlay's requests are
// counted from the message events.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/time/frame_loop.h"
#include "meta/popups/message_events.h"
#include "meta/popups/message_manager.h"
#include "meta/time/time_manager.h"
#include "server/cloud_server.h"
#include "services/cloud/cloud_function_names.h"
#include "services/cloud/token_manager.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace cloudtest {

/// Counts the loading overlay's opening and closing requests.
struct OverlayProbe : engine::Component {
    int opened = 0;
    int closed = 0;
    std::vector<std::string> dialogs;
    /// The versions of the last update dialog (current, target).
    std::pair<std::string, std::string> update;
    void Awake() override {
        EventManager::StartListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_UI, this, &OverlayProbe::OnMessage);
        EventManager::StartListening<MessageArgs>(MessageEvents::EVENT_MESSAGE_CLOSE_LOADING_UI, this,
                                                  &OverlayProbe::OnClose);
    }
    void OnMessage(MessageArgs* args) {
        if (args && args->target == MessageManager::kLoadingDialog)
            ++opened;
        else if (args)
            dialogs.push_back(args->target);
        if (auto* u = dynamic_cast<MessageUpdateArgs*>(args)) update = {u->currentVersion, u->targetVersion};
    }
    void OnClose(MessageArgs*) { ++closed; }
};

/// A reply the scripted server gives on one path.
struct Scripted {
    int status = 200;
    std::string body;
    /// Holds the reply until the test releases it (or 10 s pass).
    bool hold = false;
};

/// What one callback set saw.
struct Outcomes {
    int success = 0, conflict = 0, failure = 0, timeout = 0;
    std::string content;
    int total() const { return success + conflict + failure + timeout; }
    std::function<void(const std::string&)> onSuccess() {
        return [this](const std::string& c) {
            ++success;
            content = c;
        };
    }
    std::function<void()> onConflict() {
        return [this] { ++conflict; };
    }
    std::function<void()> onFailure() {
        return [this] { ++failure; };
    }
    std::function<void()> onTimeout() {
        return [this] { ++timeout; };
    }
};

inline std::string Envelope(int logicCode, const std::string& content, const std::string& message = "") {
    return nlohmann::json{{"logicCode", logicCode}, {"content", content}, {"message", message}}.dump();
}

class CloudTest : public testsupport::EngineTest {
protected:
    static constexpr const char* kMarker = "token expired or invalid";

    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetIdentity("test.cloud", "0.1.0");
        StartBackend(server::FunctionOptions{});
        StartScripted();
        WriteSettings();
        MakeServices();
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        EngineTest::TearDown();
        scripted_.stop();
        if (scriptedThread_.joinable()) scriptedThread_.join();
        backend_.reset();
    }

    /// (Re)starts the backend with `options` (the token clock is the test's).
    void StartBackend(server::FunctionOptions options) {
        backend_.reset();
        options.tokenClock = [this] { return tokenNow_.load(); };
        backend_ = std::make_unique<server::CloudServer>(store_, options, [this](const std::string& line) {
            std::lock_guard lock(linesMutex_);
            backendLines_.push_back(line);
        });
        backendPort_ = backend_->Start(0);
        ASSERT_GT(backendPort_, 0);
    }

    void StartScripted() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Scripted reply;
            {
                std::unique_lock lock(mutex_);
                seen_.push_back(req);
                auto it = script_.find(req.path);
                if (it != script_.end()) reply = it->second;
                if (reply.hold) release_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            }
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        scripted_.Get(".*", handler);
        scripted_.Post(".*", handler);
        scriptedPort_ = scripted_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(scriptedPort_, 0);
        scriptedThread_ = std::thread([this] { scripted_.listen_after_bind(); });
        while (!scripted_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// The settings file: every endpoint on the backend, unless `overrides` names another URL.
    void WriteSettings(const std::map<std::string, std::string>& overrides = {}) {
        nlohmann::json endpoints = nlohmann::json::object();
        for (const char* name : CloudFunctionNames::kAll) {
            auto it = overrides.find(name);
            endpoints[name] = it != overrides.end() ? it->second : BackendUrl(std::string("/") + name);
        }
        dir_.WriteFile("config/cloud.json", nlohmann::json{{"endpoints", endpoints}, {"timeoutSeconds", 1}}.dump());
    }

    /// The scene's services as the start-up makes them; the encrypted store reopened from the folder.
    void MakeServices() {
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        probe_ = &engine::GameObject::Create("Probe").AddComponent<OverlayProbe>();
        auto& services = engine::GameObject::Create("Services");
        services.AddComponent<TimeManager>().Init();
        services.AddComponent<MessageManager>().Init();
        tokens_ = &services.AddComponent<TokenManager>();
        tokens_->Init();
    }

    /// A new run of the game: everything torn down and made again, the folder and the backend kept.
    void Restart() {
        testsupport::ResetWorld();
        MakeServices();
    }

    std::string BackendUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(backendPort_) + path;
    }
    std::string ScriptedUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(scriptedPort_) + path;
    }
    void Script(const std::string& path, Scripted reply) {
        std::lock_guard lock(mutex_);
        script_[path] = std::move(reply);
    }
    std::vector<httplib::Request> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
    }

    /// Steps frames (real time passing meanwhile) until `done` holds; false after `seconds`.
    static bool Pump(const std::function<bool()>& done, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine::Step(testsupport::kFrameDt);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Waits for a task to finish.
    template <class T>
    static bool Await(engine::Task<T>& task, double seconds = 10) {
        return Pump([&] { return task.IsCompleted(); }, seconds);
    }
    /// Backend requests answered so far whose log line holds `fragment` ("GET F_TOKEN").
    int BackendCalls(const std::string& fragment = "") {
        std::lock_guard lock(linesMutex_);
        int n = 0;
        for (const auto& l : backendLines_) n += l.find(fragment) != std::string::npos;
        return n;
    }

    testsupport::TempDir dir_;
    server::CloudStore store_{":memory:"};
    std::unique_ptr<server::CloudServer> backend_;
    int backendPort_ = 0;
    std::atomic<int64_t> tokenNow_{1'000'000};
    std::mutex linesMutex_;
    std::vector<std::string> backendLines_;
    OverlayProbe* probe_ = nullptr;
    TokenManager* tokens_ = nullptr;

    httplib::Server scripted_;
    std::thread scriptedThread_;
    int scriptedPort_ = 0;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::map<std::string, Scripted> script_;
    std::vector<httplib::Request> seen_;
};

}  // namespace cloudtest
