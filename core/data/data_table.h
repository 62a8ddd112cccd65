// A loaded data table: rows by key, in table order. Rows are shared so a holder keeps its row across a
// reload.
//   const DataTable<UnitArgs>& units = GameData::AllUnit();
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

template <class T, class K = std::string>
using DataTable = tsl::ordered_map<K, std::shared_ptr<T>>;
