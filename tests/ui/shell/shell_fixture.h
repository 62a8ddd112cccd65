// A UI root as the game scene builds it (bus, canvas, groups and layers, page manager), with the shell's
// templates registered and what the features install into it (the footer's tabs, the header's profile hub),
// for the shell's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "competition/register.h"
#include "core/events/event_manager.h"
#include "engine/core/game_object.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "lobby/register.h"
#include "meta/register.h"
#include "tests/support/harness.h"
#include "ui/register.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_root.h"
#include "ui/widgets/dynamic_control.h"

namespace shelltest {

/// Runs frames until `task` has finished (a test failure after `maxFrames`).
template <class T>
void Finish(engine::Task<T>& task, int maxFrames = 120) {
    ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, maxFrames, "task finished"));
}

class ShellTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui::RegisterTemplates();
        meta::RegisterTemplates();
        lobby::RegisterTemplates();
        competition::RegisterTemplates();
        engine::GameObject::Create("Bus").AddComponent<EventManager>();
        engine::GameObject::Create("DynamicControl").AddComponent<DynamicControl>().Init();
        engine::GameObject& root = engine::GameObject::CreateUI("UI");
        main = &BuildUIRoot(root);
    }
    /// Runs the page manager's Init to its end.
    void InitShell() {
        auto task = main->Init();
        Finish(task);
        ASSERT_FALSE(task.IsFaulted());
    }
    /// Opens a page and runs frames until it is open; gives the page (null when none was opened).
    engine::GameObject* Open(const std::string& name, UIPageType type = UIPageType::Normal,
                             std::function<void()> onComplete = {}) {
        auto task = main->OpenUI(name, type, std::move(onComplete));
        Finish(task);
        return task.IsCompleted() && !task.IsFaulted() ? task.GetResult() : nullptr;
    }
    UIMain* main = nullptr;
};

}  // namespace shelltest
