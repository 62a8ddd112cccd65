#include "debug/debugger.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
constexpr const char* kTabPrefix = "Tab_";
constexpr const char* kGroupPrefix = "Group_";
// The developer panel's own colours.
constexpr engine::Color kPanelBack = engine::Color::FromBytes(12, 14, 22, 235);
constexpr engine::Color kTab = engine::Color::FromBytes(60, 70, 100);
constexpr engine::Color kItemList = engine::Color::FromBytes(30, 34, 50);
const char* TitleKey(std::string_view tab) {
    if (tab == "Server") return "debug/server";
    if (tab == "API") return "debug/api";
    if (tab == "Game") return "debug/game";
    return "debug/analytics";
}
}  // namespace

void Debugger::Init() {
    tabDict.clear();
    groupDict.clear();
    if (engine::GameObject* panel = objPanel.get()) {
        for (engine::Transform* t : panel->transform().children()) {
            const std::string& n = t->gameObject().name();
            if (n.rfind(kTabPrefix, 0) == 0) tabDict[n.substr(std::string_view(kTabPrefix).size())] = &t->gameObject();
            if (n.rfind(kGroupPrefix, 0) == 0)
                groupDict[n.substr(std::string_view(kGroupPrefix).size())] = &t->gameObject();
        }
    }
    if (objItemList) objItemList->SetActive(false);
    Close();
}

void Debugger::Open() {
    if (objPanel) objPanel->SetActive(true);
}

void Debugger::Close() {
    if (objPanel) objPanel->SetActive(false);
}

void Debugger::OnTab(const std::string& tab) {
    for (auto& [name, group] : groupDict)
        if (group) group->SetActive(name == tab);
}

void BuildDebugger(engine::GameObject& root) {
    ui::Stretch(root);
    auto& debugger = root.AddComponent<Debugger>();
    engine::Ref<Debugger> self = &debugger;

    engine::GameObject& button = engine::GameObject::CreateUI("BtnDebug", &root.transform());
    ui::Place(button, {0, 0.5f}, {0, 0.5f}, {10, 300}, {90, 90});
    ui::Panel(button, "btn_debug", ui::theme::Alpha(ui::theme::kDebug, 200));
    ui::MakeButton(button).onClick.AddListener([self] {
        if (!self) return;
        self->isOpen() ? self->Close() : self->Open();
    });

    engine::GameObject& panel = ui::Child(root, "Panel");
    ui::Stretch(panel, 60);
    ui::Panel(panel, "debug_panel", kPanelBack, /*raycastTarget=*/true);
    debugger.objPanel = &panel;
    float x = -390;
    for (const char* tab : Debugger::kTabs) {
        engine::GameObject& t = engine::GameObject::CreateUI(std::string(kTabPrefix) + tab, &panel.transform());
        ui::Place(t, {0.5f, 1}, {0.5f, 1}, {x, -20}, {240, 90});
        ui::Panel(t, "debug_tab_btn", kTab);
        ui::LocalizedLabel(t, "Text", TitleKey(tab), ui::theme::kFontLabel);
        std::string name = tab;
        ui::MakeButton(t).onClick.AddListener([self, name] {
            if (self) self->OnTab(name);
        });
        engine::GameObject& group = ui::Child(panel, std::string(kGroupPrefix) + tab);
        ui::Stretch(group, 20).sizeDelta = {-40, -160};
        group.rectTransform()->anchoredPosition = {0, -60};
        group.AddComponent<engine::VerticalLayoutGroup>().SetSpacing(10);
        x += 260;
    }
    engine::GameObject& items = ui::Child(panel, "ItemList");
    ui::Panel(items, "debug_panel", kItemList);
    debugger.objItemList = &items;
}
