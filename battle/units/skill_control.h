// The small skill table of the battle object (two named handlers that do nothing; nothing calls OnSkill),
// and TestSkill, a component that makes the unit it sits on bigger and stronger when it starts.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/component.h"

class SkillControl : public engine::Component {
public:
    SkillControl() { wantsFrameCalls_ = false; }
    static constexpr const char* SKILL_1 = "skill1";
    static constexpr const char* SKILL_2 = "skill2";

    std::unordered_map<std::string, std::function<void(bool)>> skillHandlers;

    void Init();
    /// Calls the handler of that name; a warning when there is none.
    void OnSkill(const std::string& skillName, bool isEnemy);

private:
    void Handle_skill1(bool) {}
    void Handle_skill2(bool) {}
};

class TestSkill : public engine::Component {
public:
    class Unit* unit = nullptr;

protected:
    void Start() override;
};
