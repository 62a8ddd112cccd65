// The file assets of the content folder data/: text files as they are, JSON files parsed.
//   auto h = engine::AssetCatalog::LoadAssetSync<engine::DataAsset>("levels/levels.json");
//   int n = h.Result()->json.at("levels").size();
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// A text file (any file under data/). `text` is the file's bytes without a leading UTF-8 byte-order mark.
struct TextAsset {
    std::string name;  // the address it was loaded from
    std::string text;
};

/// A JSON file under data/ (address ending in ".json"), parsed.
struct DataAsset {
    std::string name;
    nlohmann::json json;
};

}  // namespace engine
