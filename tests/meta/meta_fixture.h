// The meta services on the shell's own root: the game's tables and a new save in a temp folder, English
// texts, the page manager set up, the tip, message and popup layers, the game assets (sounds included) and
// the services the features use, each on the "Services" object the way the start-up adds them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/save/game_saver.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/time/time.h"
#include "meta/audio/audio_control.h"
#include "meta/items/item_system.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/popup_manager.h"
#include "meta/rate/rate_manager.h"
#include "meta/register.h"
#include "meta/rewards/reward_system.h"
#include "meta/settings/setting_manager.h"
#include "meta/tips/tip_events.h"
#include "meta/tips/tip_manager.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/register.h"

namespace metatest {

/// Records every payload of one key (copied), on its own root object.
template <class T>
class Heard : public engine::Component {
public:
    std::vector<T> payloads;
    int nulls = 0;
    std::function<void(T*)> onEvent;
    void Listen(std::string key) {
        key_ = std::move(key);
        EventManager::StartListening<T>(key_, this, &Heard::Handle);
    }
    void Handle(T* args) {
        if (args)
            payloads.push_back(*args);
        else
            ++nulls;
        if (onEvent) onEvent(args);
    }
    int count() const { return static_cast<int>(payloads.size()) + nulls; }

private:
    std::string key_;
};

class MetaTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        dir.emplace();
        engine::Prefs::Reload();
        engine::RunSync(Localization::Load("en"));
        engine::RunSync(GameData::Init());
        meta::AttachSceneLayers(*main);
        InitShell();
        services = &engine::GameObject::Create("Services");
        assets = &services->AddComponent<GameAssetsManager>();
        assets->Init();
        ASSERT_TRUE(testsupport::RunUntil([this] { return assets->isPreloaded(); }, 600, "assets preloaded"));
        items = &services->AddComponent<ItemSystem>();
        tips = &services->AddComponent<TipManager>();
        messages = &services->AddComponent<MessageManager>();
        popups = &services->AddComponent<PopupManager>();
        rewards = &services->AddComponent<RewardSystem>();
        rate = &services->AddComponent<RateManager>();
        settings = &services->AddComponent<SettingManager>();
        settings->Init();
        saver = &services->AddComponent<GameSaver>();
        engine::GameObject* audioObject = engine::Instantiate(AudioControl::kTemplateAddress);
        ASSERT_NE(audioObject, nullptr);
        audio = audioObject->GetComponent<AudioControl>();
        audio->Init();
        testsupport::RunFrames(1);  // the layers start hearing their requests
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameData::Reset();
        ShellTest::TearDown();
        dir.reset();
        engine::Prefs::Reload();
    }

    /// A recorder of `key`.
    template <class T>
    Heard<T>& Hear(const std::string& key) {
        auto& heard = engine::GameObject::Create("Heard:" + key).AddComponent<Heard<T>>();
        heard.Listen(key);
        return heard;
    }
    /// The texts of the tips raised from now on.
    std::vector<std::string> TipTexts(const Heard<TipArgs>& heard) const {
        std::vector<std::string> texts;
        for (const TipArgs& t : heard.payloads) texts.push_back(t.textTip);
        return texts;
    }
    /// The live children of a layer of the root (those not about to be destroyed).
    std::vector<engine::GameObject*> LayerChildren(const char* layer) const {
        std::vector<engine::GameObject*> out;
        if (engine::Transform* t = main->Layer(layer))
            for (engine::Transform* child : t->children())
                if (!child->gameObject().IsDestroyRequested()) out.push_back(&child->gameObject());
        return out;
    }
    static int Coins() { return ItemSystem::Instance()->GetItemNum(ItemNames::COIN); }

    std::optional<testsupport::TempDir> dir;
    engine::GameObject* services = nullptr;
    GameAssetsManager* assets = nullptr;
    ItemSystem* items = nullptr;
    TipManager* tips = nullptr;
    MessageManager* messages = nullptr;
    PopupManager* popups = nullptr;
    RewardSystem* rewards = nullptr;
    RateManager* rate = nullptr;
    SettingManager* settings = nullptr;
    GameSaver* saver = nullptr;
    AudioControl* audio = nullptr;
};

}  // namespace metatest
