// Registers its object as the fly target of one kind when it starts (the last one started wins).
//   icon.AddComponent<UIDynamicTargetAttacher>().targetType = DynamicTargetType::Coin;
#pragma once

#include "engine/core/component.h"
#include "ui/widgets/dynamic_control.h"

class UIDynamicTargetAttacher : public engine::Component {
public:
    DynamicTargetType targetType = DynamicTargetType::Item;

protected:
    void Start() override;
};
