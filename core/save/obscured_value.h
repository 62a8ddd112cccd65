// Numbers kept in memory only in scrambled form: each value is stored XOR-ed with a key drawn once per
// type, and every write moves to the next of three slots, so the value's bytes move around.
//   OrvelUtils::ObscuredInt coins = 42;
//   coins = coins + 8;
//   int plain = coins;   // 50
// Not a protection against a determined reader: nothing checks the slots against each other.
#pragma once

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>

namespace OrvelUtils {

namespace detail {
/// A seed from 1 to 2147483646 drawn from a freshly clock-seeded generator.
int32_t DrawKeySeed();
}  // namespace detail

/// The shared behaviour; `TDerived` supplies GetInitKey, EncodeValue and DecodeValue.
template <class TPlain, class TWord, class TDerived>
class ObscuredValue {
public:
    static constexpr int _arraySize = 3;

    ObscuredValue() {
        if (!_isInited) {
            _key = TDerived::GetInitKey(detail::DrawKeySeed());
            _isInited = true;
        }
        // An instance that was never written reads as zero rather than as the key.
        _values[0] = TDerived::EncodeValue(TPlain{}, _key);
    }

    /// Stores `v` in the next slot (wrapping after the third).
    void SetValue(TPlain v) {
        _index = (_index + 1) % _arraySize;
        _values[static_cast<size_t>(_index)] = TDerived::EncodeValue(v, _key);
    }
    TPlain GetValue() const { return TDerived::DecodeValue(_values[static_cast<size_t>(_index)], _key); }

    /// A new instance holding `v` (in slot 1).
    static TDerived Box(TPlain v) {
        TDerived d;
        d.SetValue(v);
        return d;
    }
    /// The plain value, or zero for an absent instance.
    static TPlain Unbox(const TDerived* d) { return d ? d->GetValue() : TPlain{}; }

    operator TPlain() const { return GetValue(); }

    /// Identity of the two instances.
    bool Equals(const ObscuredValue& other) const { return this == &other; }
    size_t GetHashCode() const { return std::hash<TPlain>{}(GetValue()); }
    std::string ToString() const { return fmt::format("{}", GetValue()); }

    /// Diagnostics and tests: the slot of the current value and its stored word.
    int index() const { return _index; }
    TWord storedWord(int slot) const { return _values[static_cast<size_t>(slot)]; }
    static TWord key() { return _key; }

private:
    static inline TWord _key{};
    static inline bool _isInited = false;
    std::array<TWord, _arraySize> _values{};
    int _index = 0;
};

/// Integer types: the key is the low bits of the seed, values are XOR-ed with it.
template <class TPlain, class TDerived>
class ObscuredInteger : public ObscuredValue<TPlain, TPlain, TDerived> {
public:
    static TPlain GetInitKey(int32_t seed) { return static_cast<TPlain>(seed); }
    static TPlain EncodeValue(TPlain v, TPlain key) { return static_cast<TPlain>(v ^ key); }
    static TPlain DecodeValue(TPlain value, TPlain key) { return static_cast<TPlain>(value ^ key); }
};

#define ORVEL_OBSCURED_INTEGER(Name, Plain)            \
    class Name : public ObscuredInteger<Plain, Name> { \
    public:                                            \
        Name() = default;                              \
        Name(Plain v) { SetValue(v); }                 \
        Name& operator=(Plain v) {                     \
            SetValue(v);                               \
            return *this;                              \
        }                                              \
    };

ORVEL_OBSCURED_INTEGER(ObscuredByte, uint8_t)
ORVEL_OBSCURED_INTEGER(ObscuredSByte, int8_t)
ORVEL_OBSCURED_INTEGER(ObscuredShort, int16_t)
ORVEL_OBSCURED_INTEGER(ObscuredUShort, uint16_t)
ORVEL_OBSCURED_INTEGER(ObscuredInt, int32_t)
ORVEL_OBSCURED_INTEGER(ObscuredUInt, uint32_t)
ORVEL_OBSCURED_INTEGER(ObscuredLong, int64_t)
ORVEL_OBSCURED_INTEGER(ObscuredULong, uint64_t)
#undef ORVEL_OBSCURED_INTEGER

/// Floating-point types: the IEEE bit pattern is XOR-ed, so every value (negative zero, infinities, NaN)
/// comes back bit for bit.
template <class TPlain, class TWord, class TDerived>
class ObscuredFloating : public ObscuredValue<TPlain, TWord, TDerived> {
public:
    static TWord GetInitKey(int32_t seed) { return static_cast<TWord>(static_cast<uint32_t>(seed)); }
    static TWord EncodeValue(TPlain v, TWord key) { return std::bit_cast<TWord>(v) ^ key; }
    static TPlain DecodeValue(TWord value, TWord key) { return std::bit_cast<TPlain>(static_cast<TWord>(value ^ key)); }
};

class ObscuredFloat : public ObscuredFloating<float, uint32_t, ObscuredFloat> {
public:
    ObscuredFloat() = default;
    ObscuredFloat(float v) { SetValue(v); }
    ObscuredFloat& operator=(float v) {
        SetValue(v);
        return *this;
    }
};

class ObscuredDouble : public ObscuredFloating<double, uint64_t, ObscuredDouble> {
public:
    ObscuredDouble() = default;
    ObscuredDouble(double v) { SetValue(v); }
    ObscuredDouble& operator=(double v) {
        SetValue(v);
        return *this;
    }
};

}  // namespace OrvelUtils
