// Our stand-in for the attribution service: it is started with an environment and the app's token, and
// records that it started ("Attribution" record "start": the environment and whether a token was set; the
// token itself is never written). Stopping it records nothing.
#pragma once

#include <string>

class AttributionKit {
public:
    static constexpr const char* kServiceName = "Attribution";
    enum class Environment { Sandbox, Production };

    static void Start(Environment environment, const std::string& appToken);
    static void Stop();
    static bool isStarted();
};
