// The start of the battle sandbox scene: it makes the drag input on an object of its own and switches it on
// for good (no card phase is needed there). Placed in the sandbox scene; its Start runs once.
#pragma once

#include "core/base/singleton.h"

class SandBoxSystem : public Singleton<SandBoxSystem> {
public:
protected:
    void Start() override;
};
