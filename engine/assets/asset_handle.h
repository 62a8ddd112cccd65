// The record of one asset load: status, result, validity, a name for logs, and release.
//   engine::AssetHandle<engine::TextAsset> h = co_await engine::AssetCatalog::LoadAssetAsync<engine::TextAsset>(a);
//   if (h.Status() == engine::AsyncOperationStatus::Succeeded) Use(h.Result()->text);
//   h.Release();   // the asset is freed once no handle (and no one else) holds it
// Copies of a handle share one record: releasing through any copy releases them all.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
struct AssetHandleState {
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::shared_ptr<const void> result;
    std::string debugName;
    std::string error;
    bool valid = true;
};
}  // namespace detail

template <class T>
class AssetHandle {
public:
    /// An empty handle: not valid, status None.
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<detail::AssetHandleState> state) : state_(std::move(state)) {}

    /// Succeeded or Failed once the load has finished; None for an empty or released handle.
    AsyncOperationStatus Status() const { return IsValid() ? state_->status : AsyncOperationStatus::None; }
    bool IsDone() const { return Status() != AsyncOperationStatus::None; }
    /// The asset, or nullptr when the load failed or the handle was released.
    const T* Result() const { return static_cast<const T*>(IsValid() ? state_->result.get() : nullptr); }
    /// The asset as a shared pointer, to keep it beyond the handle's release.
    std::shared_ptr<const T> SharedResult() const {
        return IsValid() ? std::static_pointer_cast<const T>(state_->result) : nullptr;
    }
    /// True from the load until Release.
    bool IsValid() const { return state_ && state_->valid; }
    /// The address and kind of the asset, for logs.
    const std::string& DebugName() const { return state_ ? state_->debugName : Empty(); }
    /// Why the load failed (empty when it succeeded).
    const std::string& Error() const { return state_ ? state_->error : Empty(); }
    /// Drops this load's hold on the asset; the handle (and every copy) becomes invalid. Safe to repeat.
    void Release() {
        if (!IsValid()) return;
        state_->valid = false;
        state_->result.reset();
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<detail::AssetHandleState> state_;
};

}  // namespace engine
