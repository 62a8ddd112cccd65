/*
 * Keeps one process-wide registry of loaders and unloaders and runs loads and cache clean-up
 * through it. A load picks a loader by asset type and address, awaits it, and packs the outcome
 * into a type-erased handle state; failures of the loader become a Failed state, while
 * cancellation passes through. The template, text and JSON loaders are registered when the
 * registry is first used, ahead of those that modules add. Registry entries may move or vanish
 * whenever code runs in between, so what is needed across a suspension or callback is copied
 * first.
 */
#include "engine/assets/asset_catalog.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"

namespace engine {

namespace {

// One registered way to load a type. The type is erased: load gives a pointer to const void, and
// the type index is what makes the later cast back to T correct.
struct LoaderEntry {
    int id;
    std::type_index type;
    std::string kind;
    std::function<bool(std::string_view)> exists;
    std::function<Task<std::shared_ptr<const void>>(std::string)> load;
    bool fallback = false;
};

struct UnloaderEntry {
    int id;
    std::string kind;
    std::function<size_t()> unloadUnused;
};

// Loaders and unloaders draw ids from the same counter, so an id of one kind never matches an
// entry of the other. The built-in loaders take 1 to 3, so the next id handed out is 4.
struct Registry {
    std::vector<LoaderEntry> loaders;
    std::vector<UnloaderEntry> unloaders;
    int nextId = 1;
};

// An address names a file below data/; it may not climb out of it or name an absolute path.
bool IsContentPath(std::string_view address) {
    if (address.empty() || address.front() == '/') return false;
    size_t start = 0;
    // Checks the address part by part. The bound is <= so that a trailing slash is noticed: for
    // "a/" the second round starts at 2, the size, finds an empty part and refuses the address. An
    // empty part also refuses "a//b".
    while (start <= address.size()) {
        size_t slash = address.find('/', start);
        std::string_view part = address.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return address.find('\0') == std::string_view::npos;
}

std::string DataFile(std::string_view address) { return Paths::dataPath() + "/" + std::string(address); }

bool DataFileExists(std::string_view address) {
    if (!IsContentPath(address)) return false;
    // The error_code overload reports a failing file system query as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(DataFile(address), ec);
}

// Does not check the address itself: the built-in loaders get here after FindLoader has put the
// address through DataFileExists. The exception thrown on a failed read becomes the handle's error
// text in LoadErased.
std::string ReadDataFile(const std::string& address) {
    std::string text;
    if (!ReadFile(DataFile(address), text)) throw std::runtime_error("cannot read " + DataFile(address));
    return text;
}

Task<std::shared_ptr<const Template>> LoadTemplate(std::string address) {
    const Template* t = Templates::Find(address);
    // A copy: the handle stays usable even if the template is registered anew or removed later.
    co_return t ? std::make_shared<const Template>(*t) : nullptr;
}

Task<std::shared_ptr<const TextAsset>> LoadText(std::string address) {
    std::string text = ReadDataFile(address);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    auto asset = std::make_shared<TextAsset>();  // no brace-built aggregates in coroutines (see task.h)
    asset->name = address;
    asset->text = std::move(text);
    co_return asset;
}

Task<std::shared_ptr<const DataAsset>> LoadData(std::string address) {
    // With exceptions off, the parser reports bad input as a discarded value, which is turned into
    // an error that names the file.
    auto json = nlohmann::json::parse(ReadDataFile(address), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) throw std::runtime_error(DataFile(address) + " is not valid JSON");
    auto asset = std::make_shared<DataAsset>();
    asset->name = address;
    asset->json = std::move(json);
    co_return asset;
}

bool IsJsonFile(std::string_view address) {
    // The size must exceed 5, so a bare ".json" is refused while "a.json" passes. The comparison
    // is case-sensitive. Such a file can also be loaded as a TextAsset, because that loader
    // accepts any existing file.
    return address.size() > 5 && address.substr(address.size() - 5) == ".json" && DataFileExists(address);
}

Registry& R();

void AddBuiltIns(Registry& r) {
    auto add = [&r](std::type_index type, std::string kind, std::function<bool(std::string_view)> exists,
                    std::function<Task<std::shared_ptr<const void>>(std::string)> load) {
        r.loaders.push_back({r.nextId++, type, std::move(kind), std::move(exists), std::move(load), false});
    };
    // The wrappers turn a typed pointer into one to const void; the shared pointer still destroys
    // the asset as its real type. They capture nothing, so their coroutines do not depend on the
    // lambda object.
    add(
        typeid(Template), "template", [](std::string_view a) { return Templates::Has(a); },
        [](std::string a) -> Task<std::shared_ptr<const void>> { co_return co_await LoadTemplate(std::move(a)); });
    add(typeid(TextAsset), "text", DataFileExists,
        [](std::string a) -> Task<std::shared_ptr<const void>> { co_return co_await LoadText(std::move(a)); });
    add(typeid(DataAsset), "data", IsJsonFile,
        [](std::string a) -> Task<std::shared_ptr<const void>> { co_return co_await LoadData(std::move(a)); });
}

Registry& R() {
    static Registry* r = [] {
        auto* reg = new Registry();  // lives to the end: loads may still finish during shutdown
        // The registry is passed in because calling R() from here would re-enter the
        // initialisation of its own static variable.
        AddBuiltIns(*reg);
        return reg;
    }();
    return *r;
}

// Goes through the loaders twice, ordinary ones first and fallbacks second, so a fallback added
// early still loses to an ordinary loader added late. The pointer leads into the vector and is
// valid only until a loader is added or removed.
const LoaderEntry* FindLoader(std::type_index type, std::string_view address) {
    for (bool fallback : {false, true})
        for (auto& l : R().loaders)
            if (l.type == type && l.fallback == fallback && l.exists && l.exists(address)) return &l;
    return nullptr;
}

std::string KindOf(std::type_index type) {
    for (auto& l : R().loaders)
        if (l.type == type) return l.kind;
    return "asset";
}

std::shared_ptr<detail::AssetHandleState> Failed(std::string debugName, std::string error) {
    auto s = std::make_shared<detail::AssetHandleState>();
    s->status = AsyncOperationStatus::Failed;
    s->debugName = std::move(debugName);
    s->error = std::move(error);
    return s;
}

}  // namespace

int AssetCatalog::AddErased(std::type_index type, std::string kind, std::function<bool(std::string_view)> exists,
                            ErasedLoad load, bool fallback) {
    auto& r = R();
    int id = r.nextId++;
    r.loaders.push_back({id, type, std::move(kind), std::move(exists), std::move(load), fallback});
    return id;
}

void AssetCatalog::RemoveLoader(int id) {
    auto& v = R().loaders;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->id == id) {
            v.erase(it);
            return;
        }
}

bool AssetCatalog::CheckAssetExists(std::string_view address) {
    // The type is not looked at, so true does not promise that a load of a given type will
    // succeed: an existing "tables/items.csv" is known to the text loader, yet the built-in JSON
    // loader refuses it.
    for (auto& l : R().loaders)
        if (!l.fallback && l.exists && l.exists(address)) return true;
    return false;
}

int AssetCatalog::AddUnloader(std::string kind, std::function<size_t()> unloadUnused) {
    auto& r = R();
    int id = r.nextId++;
    r.unloaders.push_back({id, std::move(kind), std::move(unloadUnused)});
    return id;
}

void AssetCatalog::RemoveUnloader(int id) {
    auto& v = R().unloaders;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->id == id) {
            v.erase(it);
            return;
        }
}

Task<size_t> AssetCatalog::UnloadUnusedAssets() {
    // Objects destroyed this frame go at its end; only then do their assets stop counting as held.
    co_await EndOfFrame();
    size_t total = 0;
    // Starts at 1 only to enter the first round. If round one drops 3 assets and that frees 1 more
    // in another cache, round two drops 1, round three drops 0 and ends the loop, and the total is
    // 4.
    for (size_t dropped = 1; dropped > 0;) {
        dropped = 0;
        // A copy: an unloader may add or remove unloaders.
        std::vector<UnloaderEntry> unloaders = R().unloaders;
        for (const UnloaderEntry& u : unloaders) {
            if (!u.unloadUnused) continue;
            size_t n = u.unloadUnused();
            if (n > 0) Log::Info("unloaded {} unused {} assets", n, u.kind);
            dropped += n;
        }
        total += dropped;
    }
    Log::Info("unloaded {} unused assets", total);
    co_return total;
}

Task<std::shared_ptr<detail::AssetHandleState>> AssetCatalog::LoadErased(std::type_index type, std::string address) {
    const LoaderEntry* entry = FindLoader(type, address);
    // An address without a loader fails here without a warning in the log; the caller learns of it
    // from the handle.
    if (!entry) {
        std::string kind = KindOf(type);
        co_return Failed(address + " (" + kind + ")", "no " + kind + " at address '" + address + "'");
    }
    // Copies: the loader may be removed while this load is in flight.
    std::string debugName = address + " (" + entry->kind + ")";
    // Holding the function here also keeps its captures alive while the coroutine it started is
    // suspended.
    auto load = entry->load;
    std::shared_ptr<const void> asset;
    std::string error;
    // Cancellation has to be caught ahead of the general handlers, or catch (...) would turn it
    // into an ordinary failed load. The state is built after the try block, where a null asset
    // stands for every kind of failure.
    try {
        asset = co_await load(address);
        if (!asset) error = "the " + debugName + " loader gave nothing";
    } catch (const OperationCanceled&) {
        throw;  // the object that asked for it is gone: its routine ends here
    } catch (const std::exception& ex) {
        error = ex.what();
    } catch (...) {
        error = "unknown exception";
    }
    if (!asset) {
        Log::Warning("asset {} failed to load: {}", debugName, error);
        co_return Failed(std::move(debugName), std::move(error));
    }
    auto state = std::make_shared<detail::AssetHandleState>();
    state->status = AsyncOperationStatus::Succeeded;
    state->result = std::move(asset);
    state->debugName = std::move(debugName);
    co_return state;
}

std::shared_ptr<detail::AssetHandleState> AssetCatalog::LoadErasedSync(std::type_index type, std::string address,
                                                                       double timeoutSeconds) {
    // Built before the address is moved into the load, because the timeout branch still needs it.
    std::string debugName = address + " (" + KindOf(type) + ")";
    try {
        return RunSync(LoadErased(type, std::move(address)), timeoutSeconds);
    } catch (const OperationCanceled&) {
        return Failed(std::move(debugName), "the load did not finish in time");
    }
}

}  // namespace engine
