// Keeps the device id and the login token in an encrypted store.
#pragma once

#include "core/base/singleton.h"

class TokenManager : public Singleton<TokenManager> {
public:
    /// Prepares the encrypted store.
    void Init();
};
