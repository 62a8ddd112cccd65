// An analytics provider: subscribes to the hub's events when it is made and turns them into calls on one
// outside service; Initialize tells it whether the player agreed to analytics. It may be told again
// when the player changes their mind, and follows the latest answer.
#pragma once

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void Initialize(bool consent) = 0;
};
