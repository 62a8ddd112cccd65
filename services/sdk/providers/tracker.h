// A tracker the SDK host starts with the player's consent flag when its tracking starts.
#pragma once

class ITracker {
public:
    virtual ~ITracker() = default;
    /// Starts the tracker when `consent` is true; stops it (if it runs) when false.
    virtual void Init(bool consent) = 0;
};
