// The device id and the login token. Not built yet: Init does nothing.
#pragma once

#include "core/base/singleton.h"

class TokenManager : public Singleton<TokenManager> {
public:
    /// Not built yet: does nothing.
    void Init();
};
