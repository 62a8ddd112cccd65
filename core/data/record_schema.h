// The one description of a record's fields (name, type, setter, nullability), shared by the table reader,
// the save's JSON and the save's merge, so that no record lists its fields twice.
//   struct ItemData {
//       std::string itemName; Rarity rarity{};
//       static const RecordSchema<ItemData>& Schema();
//   };
//   const RecordSchema<ItemData>& ItemData::Schema() {
//       static const auto s = RecordSchema<ItemData>().Field("itemName", &ItemData::itemName)
//                                                     .Field("rarity", &ItemData::rarity);
//       return s;
//   }
//   Json j = WriteRecord(item);  ReadRecord(j, item);  FillNullFields(saved, defaults);
// Field types: the cell types of table_cell.h; for JSON also int64, optional texts, nested records,
// std::vector, std::array (grids), tsl::ordered_map with text or integer keys, and std::shared_ptr of any
// of these (null when absent).
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/data/enum_info.h"
#include "core/data/table_cell.h"

using Json = nlohmann::ordered_json;

/// A JSON value that does not fit the record it should fill.
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class RecordSchema;

/// A record type: it describes its fields once, in declaration order.
template <class T>
concept SchemaRecord = requires {
    { T::Schema() } -> std::same_as<const RecordSchema<T>&>;
};

// ---------------------------------------------------------------- JSON codecs

/// Specialised for every field type the JSON form supports; `supported` is false for the others.
template <class M>
struct JsonCodec {
    static constexpr bool supported = false;
};

template <class M>
inline constexpr bool kNullable = false;
template <class M>
inline constexpr bool kNullable<std::optional<M>> = true;
template <class M>
inline constexpr bool kNullable<std::shared_ptr<M>> = true;

namespace schema_detail {

[[noreturn]] inline void Fail(const std::string& what) { throw SchemaError(what); }

inline std::string KindOf(const Json& j) { return j.type_name(); }

template <class I>
I ReadInteger(const Json& j) {
    if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) Fail("integer out of range");
        return static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max()))
            Fail("integer out of range");
        return static_cast<I>(v);
    }
    Fail("expected an integer, found " + KindOf(j));
}

/// Keys of JSON objects: texts as they are, integers as decimal text.
template <class K>
struct KeyCodec {
    static constexpr bool supported = false;
};
template <>
struct KeyCodec<std::string> {
    static constexpr bool supported = true;
    static std::string Write(const std::string& k) { return k; }
    static std::string Read(const std::string& k) { return k; }
};
template <>
struct KeyCodec<int32_t> {
    static constexpr bool supported = true;
    static std::string Write(int32_t k) { return std::to_string(k); }
    static int32_t Read(const std::string& k) {
        // Exactly decimal digits with an optional minus: no blanks, no plus.
        if (k.empty() || IsBlank(k.front()) || IsBlank(k.back()) || k.front() == '+') Fail("bad integer key");
        auto v = ParseInt32(k);
        if (!v) Fail("bad integer key");
        return *v;
    }
};

}  // namespace schema_detail

template <>
struct JsonCodec<bool> {
    static constexpr bool supported = true;
    static Json Write(bool v) { return v; }
    static void Read(const Json& j, bool& out) {
        if (!j.is_boolean()) schema_detail::Fail("expected a bool, found " + schema_detail::KindOf(j));
        out = j.get<bool>();
    }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct JsonCodec<I> {
    static constexpr bool supported = true;
    static Json Write(I v) { return v; }
    static void Read(const Json& j, I& out) { out = schema_detail::ReadInteger<I>(j); }
};

/// Floating-point numbers are written with the shortest text that reads back to the same value.
Json WriteFloatingJson(double value, bool singlePrecision);

template <class F>
requires std::is_floating_point_v<F>
struct JsonCodec<F> {
    static constexpr bool supported = true;
    static Json Write(F v) { return WriteFloatingJson(static_cast<double>(v), std::is_same_v<F, float>); }
    static void Read(const Json& j, F& out) {
        if (!j.is_number()) schema_detail::Fail("expected a number, found " + schema_detail::KindOf(j));
        double d = j.get<double>();
        if (std::is_same_v<F, float> && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            schema_detail::Fail("number out of range");
        out = static_cast<F>(d);
    }
};

template <>
struct JsonCodec<std::string> {
    static constexpr bool supported = true;
    static Json Write(const std::string& v) { return v; }
    static void Read(const Json& j, std::string& out) {
        if (!j.is_string()) schema_detail::Fail("expected a text, found " + schema_detail::KindOf(j));
        out = j.get<std::string>();
    }
};

/// Enumerations are written as their numbers; a data asset may also name a value exactly.
template <NamedEnum E>
struct JsonCodec<E> {
    static constexpr bool supported = true;
    static Json Write(E v) { return static_cast<int>(v); }
    static void Read(const Json& j, E& out) {
        if (j.is_string()) {
            auto v = EnumFromName<E>(j.get_ref<const std::string&>());
            if (!v) schema_detail::Fail("unknown name " + j.get<std::string>());
            out = *v;
            return;
        }
        out = static_cast<E>(schema_detail::ReadInteger<int>(j));
    }
};

template <class M>
struct JsonCodec<std::optional<M>> {
    static constexpr bool supported = JsonCodec<M>::supported;
    static Json Write(const std::optional<M>& v) { return v ? JsonCodec<M>::Write(*v) : Json(nullptr); }
    static void Read(const Json& j, std::optional<M>& out) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        M value{};
        JsonCodec<M>::Read(j, value);
        out = std::move(value);
    }
};

template <class M>
struct JsonCodec<std::shared_ptr<M>> {
    static constexpr bool supported = JsonCodec<M>::supported;
    static Json Write(const std::shared_ptr<M>& v) { return v ? JsonCodec<M>::Write(*v) : Json(nullptr); }
    static void Read(const Json& j, std::shared_ptr<M>& out) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        auto value = std::make_shared<M>();
        JsonCodec<M>::Read(j, *value);
        out = std::move(value);
    }
};

namespace schema_detail {
/// Inside a list, dictionary or grid only optional elements may be null: a null record or list there would
/// be a trap for every reader.
template <class E>
inline constexpr bool kOptional = false;
template <class E>
inline constexpr bool kOptional<std::optional<E>> = true;

template <class E>
void ReadElement(const Json& j, E& out) {
    if (j.is_null() && !kOptional<E>) Fail("null element");
    JsonCodec<E>::Read(j, out);
}
}  // namespace schema_detail

template <class E>
struct JsonCodec<std::vector<E>> {
    static constexpr bool supported = JsonCodec<E>::supported;
    static Json Write(const std::vector<E>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(JsonCodec<E>::Write(e));
        return a;
    }
    static void Read(const Json& j, std::vector<E>& out) {
        if (!j.is_array()) schema_detail::Fail("expected a list, found " + schema_detail::KindOf(j));
        out.clear();
        out.reserve(j.size());
        for (const auto& item : j) {
            E value{};
            schema_detail::ReadElement(item, value);
            out.push_back(std::move(value));
        }
    }
};

template <class E, size_t N>
struct JsonCodec<std::array<E, N>> {
    static constexpr bool supported = JsonCodec<E>::supported;
    static Json Write(const std::array<E, N>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(JsonCodec<E>::Write(e));
        return a;
    }
    static void Read(const Json& j, std::array<E, N>& out) {
        if (!j.is_array() || j.size() != N)
            schema_detail::Fail("expected a list of " + std::to_string(N) + " elements");
        for (size_t i = 0; i < N; ++i) schema_detail::ReadElement(j[i], out[i]);
    }
};

template <class K, class V>
struct JsonCodec<tsl::ordered_map<K, V>> {
    static constexpr bool supported = JsonCodec<V>::supported && schema_detail::KeyCodec<K>::supported;
    static Json Write(const tsl::ordered_map<K, V>& m) {
        Json o = Json::object();
        for (const auto& [k, v] : m) o[schema_detail::KeyCodec<K>::Write(k)] = JsonCodec<V>::Write(v);
        return o;
    }
    static void Read(const Json& j, tsl::ordered_map<K, V>& out) {
        if (!j.is_object()) schema_detail::Fail("expected an object, found " + schema_detail::KindOf(j));
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            V value{};
            schema_detail::ReadElement(it.value(), value);
            out.insert_or_assign(schema_detail::KeyCodec<K>::Read(it.key()), std::move(value));
        }
    }
};

template <SchemaRecord T>
Json WriteRecord(const T& record);
template <SchemaRecord T>
void ReadRecord(const Json& j, T& record);

template <SchemaRecord R>
struct JsonCodec<R> {
    static constexpr bool supported = true;
    static Json Write(const R& r) { return WriteRecord(r); }
    static void Read(const Json& j, R& out) { ReadRecord(j, out); }
};

// ---------------------------------------------------------------- fields and schemas

template <class T>
struct FieldInfo {
    std::string name;
    /// Texts, lists, dictionaries, grids and records can be absent (null); numbers, bools and enumerations not.
    bool nullable = false;
    /// Position of the field in the record, to find it again from a member pointer.
    size_t offset = SIZE_MAX;
    std::string_view cellTypeName;
    /// Fills the field from a table cell; empty when the type has no cell converter.
    std::function<bool(T&, std::string_view)> setFromCell;
    /// The JSON form of the field; empty when the type has none.
    std::function<Json(const T&)> write;
    /// Reads the field from JSON (throws SchemaError); empty for written-only values.
    std::function<void(T&, const Json&)> read;
    std::function<bool(const T&)> isNull;
    std::function<void(T&, const T&)> copyFrom;
    /// For a field holding a record: FillNullFields on that record with the other side's record.
    std::function<void(T&, const T&)> fillNested;
};

template <class M>
inline constexpr bool kRecordPointer = false;
template <SchemaRecord R>
inline constexpr bool kRecordPointer<std::shared_ptr<R>> = true;

template <SchemaRecord T>
void FillNullFields(T& target, const T& defaults);

template <class T>
class RecordSchema {
public:
    /// Adds a stored field.
    template <class M>
    RecordSchema& Field(std::string_view name, M T::*member) {
        FieldInfo<T> f;
        f.name = std::string(name);
        f.nullable = kNullable<M>;
        f.offset = OffsetOf(member);
        f.cellTypeName = CellConverter<M>::typeName;
        if constexpr (CellConverter<M>::supported)
            f.setFromCell = [member](T& r, std::string_view cell) { return CellConverter<M>::Parse(cell, r.*member); };
        if constexpr (JsonCodec<M>::supported) {
            f.write = [member](const T& r) { return JsonCodec<M>::Write(r.*member); };
            f.read = [member](T& r, const Json& j) { JsonCodec<M>::Read(j, r.*member); };
        }
        f.isNull = [member](const T& r) {
            if constexpr (kNullable<M>) {
                return !static_cast<bool>(r.*member);
            } else {
                (void)r;
                (void)member;
                return false;
            }
        };
        f.copyFrom = [member](T& r, const T& from) { r.*member = from.*member; };
        if constexpr (kRecordPointer<M>) {
            f.fillNested = [member](T& r, const T& from) {
                if (r.*member && from.*member) FillNullFields(*(r.*member), *(from.*member));
            };
        }
        fields_.push_back(std::move(f));
        return *this;
    }

    /// Adds a value that is written but never read back (a property computed from other fields).
    template <class G>
    RecordSchema& Computed(std::string_view name, G getter) {
        using M = std::decay_t<decltype(getter(std::declval<const T&>()))>;
        static_assert(JsonCodec<M>::supported);
        FieldInfo<T> f;
        f.name = std::string(name);
        f.cellTypeName = "a computed value";
        f.write = [getter](const T& r) { return JsonCodec<M>::Write(getter(r)); };
        f.isNull = [](const T&) { return false; };
        fields_.push_back(std::move(f));
        return *this;
    }

    const std::vector<FieldInfo<T>>& fields() const { return fields_; }

    /// The field of exactly this name, or nullptr.
    const FieldInfo<T>* Find(std::string_view name) const {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }

    /// The first stored field, in declaration order, whose name equals `name` ignoring letter case; -1 if none.
    int FindIgnoreCase(std::string_view name) const {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].offset != SIZE_MAX && EqualsIgnoreCase(fields_[i].name, name)) return static_cast<int>(i);
        return -1;
    }

    /// The position of the field stored in `member`; -1 if it is not described.
    template <class M>
    int IndexOf(M T::*member) const {
        size_t off = OffsetOf(member);
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].offset == off) return static_cast<int>(i);
        return -1;
    }

private:
    static const T& Probe() {
        static const T probe{};
        return probe;
    }
    template <class M>
    static size_t OffsetOf(M T::*member) {
        const T& p = Probe();
        return static_cast<size_t>(reinterpret_cast<const char*>(&(p.*member)) - reinterpret_cast<const char*>(&p));
    }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }

    std::vector<FieldInfo<T>> fields_;
};

// ---------------------------------------------------------------- whole records

/// The record as a JSON object, fields in declaration order.
template <SchemaRecord T>
Json WriteRecord(const T& record) {
    Json o = Json::object();
    for (const auto& f : T::Schema().fields())
        if (f.write) o[f.name] = f.write(record);
    return o;
}

/// Fills the fields named in `j` (an object); members the record does not have, or cannot set, are ignored.
/// Throws SchemaError naming the field when a value does not fit.
template <SchemaRecord T>
void ReadRecord(const Json& j, T& record) {
    if (!j.is_object()) throw SchemaError("expected an object, found " + std::string(j.type_name()));
    const auto& schema = T::Schema();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo<T>* f = schema.Find(it.key());
        if (!f || !f->read) continue;
        try {
            f->read(record, it.value());
        } catch (const SchemaError& e) {
            throw SchemaError(f->name + ": " + e.what());
        }
    }
}

/// One level of the save's merge: every absent (null) field of `target` takes the value of `defaults`;
/// numbers, bools and enumerations are never replaced.
template <SchemaRecord T>
void FillNullFields(T& target, const T& defaults) {
    for (const auto& f : T::Schema().fields())
        if (f.copyFrom && f.isNull(target)) f.copyFrom(target, defaults);
}
