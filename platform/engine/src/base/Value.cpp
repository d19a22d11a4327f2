/*
 * Implements a variant that holds nothing, a scalar, a string or one of three containers, with
 * _type deciding which member is meaningful. Scalars share _scalar, while containers live on the
 * heap behind owning pointers, so copies are deep and moves only hand pointers over. Code
 * throughout dereferences the pointer that _type names, so the two must change together. The as...
 * readers convert between kinds and fall back to zero, false or empty where no conversion exists.
 */
#include "engine/base/Value.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace engine {
namespace {

// Number text is always read and written in the C locale, whatever the process sets.
locale_t cLocale() {
    // Plain strtod takes its decimal separator from the process locale; under one that uses a
    // comma, "1.5" would read as 1.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

double parseDouble(const std::string& text) {
    return strtod_l(text.c_str(), nullptr, cLocale());
}

// Truncated toward zero; beyond the range of long long it reads as the nearest end, NaN as 0
// (the plain cast is undefined there).
long long toInt64(double value) {
    constexpr double low = static_cast<double>(std::numeric_limits<long long>::min());  // -2^63
    if (std::isnan(value))
        return 0;
    if (value < low)
        return std::numeric_limits<long long>::min();
    // The upper test uses 2^63, which a double holds exactly. The largest long long, 2^63 - 1,
    // would round up to it, so a value equal to 2^63 has to be caught here before the cast.
    if (value >= -low)
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(value);
}

// Saturates instead of wrapping: 5000000000 becomes 2147483647 as an int, and -5 becomes 0 as an
// unsigned int.
template <typename Int>
Int clampedTo(long long value) {
    if (value < static_cast<long long>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (value > static_cast<long long>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Whole numbers are read as integers, not through a double, so large ones keep all their digits.
// strtoll itself saturates on overflow, ignores trailing text ("12px" gives 12) and gives 0 if
// there are no digits.
long long parseInteger(const std::string& text) {
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // "1e3" or ".5" read as their numbers would.
    if (end && (*end == '.' || *end == 'e' || *end == 'E'))
        return toInt64(parseDouble(text));
    return value;
}

// Shortest text that reads back as the same number ("1.5", "0.1").
template <typename T>
std::string shortestText(T value, int maxPrecision) {
    // NaN never equals itself, so the round-trip test below could not recognize it.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    for (int precision = 1; precision <= maxPrecision; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        // The comparison is made in T. As a double, the float 0.1f differs from the number read
        // from "0.1", and the loop would go on to needless digits.
        if (static_cast<T>(strtod_l(buffer, nullptr, cLocale())) == value)
            break;
    }
    return buffer;
}

// Only quotes and backslashes are escaped; control characters such as newlines pass through
// unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(int v) : _type(Type::INTEGER) {
    _scalar.integer = v;
}
Value::Value(unsigned int v) : _type(Type::INTEGER) {
    _scalar.integer = v;
}
Value::Value(long v) : _type(Type::INTEGER) {
    _scalar.integer = v;
}
Value::Value(unsigned long v) : _type(Type::INTEGER) {
    _scalar.integer = static_cast<long long>(v);
}
Value::Value(long long v) : _type(Type::INTEGER) {
    _scalar.integer = v;
}
Value::Value(float v) : _type(Type::FLOAT) {
    _scalar.floatValue = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _scalar.doubleValue = v;
}
Value::Value(bool v) : _type(Type::BOOLEAN) {
    _scalar.boolean = v;
}
// A null pointer gives an empty string value, not a value of type NONE.
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(const std::string& v) : _type(Type::STRING), _string(v) {}
Value::Value(std::string&& v) : _type(Type::STRING), _string(std::move(v)) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vector(new ValueVector(v)) {}
Value::Value(ValueVector&& v) : _type(Type::VECTOR), _vector(new ValueVector(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(new ValueMap(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(new ValueMap(std::move(v))) {}
Value::Value(const ValueMapIntKey& v)
    : _type(Type::INT_KEY_MAP), _intKeyMap(new ValueMapIntKey(v)) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

// Being noexcept lets std::vector move its Values when it grows, where it would otherwise copy
// each one deeply.
Value::Value(Value&& other) noexcept
    : _type(other._type),
      _scalar(other._scalar),
      _string(std::move(other._string)),
      _vector(std::move(other._vector)),
      _map(std::move(other._map)),
      _intKeyMap(std::move(other._intKeyMap)) {
    // The source has lost its container, so it must not keep a container type: the accessors would
    // then dereference a null pointer.
    other._type = Type::NONE;
}

Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before anything here is overwritten, because other may sit inside
        // this value's own container, as in v = v.asValueVector()[0]. It also leaves this value
        // untouched if copying throws.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _type = other._type;
        _scalar = other._scalar;
        _string = std::move(other._string);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        _intKeyMap = std::move(other._intKeyMap);
        other._type = Type::NONE;
    }
    return *this;
}

void Value::clear() {
    _type = Type::NONE;
    _scalar.integer = 0;
    _string.clear();
    _vector.reset();
    _map.reset();
    _intKeyMap.reset();
}

// Gives this value its own copy of any container, so later changes to one do not show in the
// other. The clear comes first and would destroy an other stored inside this value, so other must
// be independent of it.
void Value::copyFrom(const Value& other) {
    clear();
    _type = other._type;
    _scalar = other._scalar;
    _string = other._string;
    if (other._vector)
        _vector.reset(new ValueVector(*other._vector));
    if (other._map)
        _map.reset(new ValueMap(*other._map));
    if (other._intKeyMap)
        _intKeyMap.reset(new ValueMapIntKey(*other._intKeyMap));
}

bool Value::operator==(const Value& other) const {
    if (_type != other._type)
        return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::INTEGER:
            return _scalar.integer == other._scalar.integer;
        case Type::FLOAT:
            return _scalar.floatValue == other._scalar.floatValue;
        case Type::DOUBLE:
            return _scalar.doubleValue == other._scalar.doubleValue;
        case Type::BOOLEAN:
            return _scalar.boolean == other._scalar.boolean;
        case Type::STRING:
            return _string == other._string;
        case Type::VECTOR:
            return *_vector == *other._vector;
        case Type::MAP:
            return *_map == *other._map;
        case Type::INT_KEY_MAP:
            return *_intKeyMap == *other._intKeyMap;
    }
    return false;
}

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. NONE and containers give 0.
long long Value::asInt64() const {
    switch (_type) {
        case Type::INTEGER:
            return _scalar.integer;
        case Type::FLOAT:
            return toInt64(_scalar.floatValue);
        case Type::DOUBLE:
            return toInt64(_scalar.doubleValue);
        case Type::BOOLEAN:
            return _scalar.boolean ? 1 : 0;
        case Type::STRING:
            return parseInteger(_string);
        default:
            return 0;
    }
}

// Narrowing happens after the 64-bit conversion, so a double of 3e9 or the text "3000000000" gives
// the largest int.
int Value::asInt() const {
    return clampedTo<int>(asInt64());
}

// Negative values give 0.
unsigned int Value::asUnsignedInt() const {
    return clampedTo<unsigned int>(asInt64());
}

// Integers beyond 2^53 may lose their lowest digits here. Text that does not start with a number
// gives 0.
double Value::asDouble() const {
    switch (_type) {
        case Type::INTEGER:
            return static_cast<double>(_scalar.integer);
        case Type::FLOAT:
            return _scalar.floatValue;
        case Type::DOUBLE:
            return _scalar.doubleValue;
        case Type::BOOLEAN:
            return _scalar.boolean ? 1.0 : 0.0;
        case Type::STRING:
            return parseDouble(_string);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    if (_type == Type::FLOAT)
        return _scalar.floatValue;
    // A finite double beyond float's range reads as the largest float of its sign, not as
    // infinity.
    const double value = asDouble();
    constexpr double highest = std::numeric_limits<float>::max();
    // Infinities and NaN skip this branch and stay what they are, while 1e300 becomes about
    // 3.4e38.
    if (std::isfinite(value) && std::fabs(value) > highest)
        return static_cast<float>(std::copysign(highest, value));
    return static_cast<float>(value);
}

bool Value::asBool() const {
    switch (_type) {
        case Type::INTEGER:
            return _scalar.integer != 0;
        case Type::FLOAT:
            return _scalar.floatValue != 0;
        case Type::DOUBLE:
            return _scalar.doubleValue != 0;
        case Type::BOOLEAN:
            return _scalar.boolean;
        // Only the exact lowercase words are recognized. Other text counts by its numeric value,
        // so "2" is true, while "0.0" and "yes" are false because both parse as 0.
        case Type::STRING:
            if (_string == "true")
                return true;
            if (_string == "false" || _string.empty())
                return false;
            return parseDouble(_string) != 0;
        default:
            return false;
    }
}

// NONE and containers give an empty string; getDescription is the method that shows their
// contents.
std::string Value::asString() const {
    switch (_type) {
        case Type::INTEGER:
            return std::to_string(_scalar.integer);
        case Type::FLOAT:
            // Nine significant digits are enough to tell any two floats apart, and 17 do the same
            // for doubles.
            return shortestText(_scalar.floatValue, 9);
        case Type::DOUBLE:
            return shortestText(_scalar.doubleValue, 17);
        case Type::BOOLEAN:
            return _scalar.boolean ? "true" : "false";
        case Type::STRING:
            return _string;
        default:
            return std::string();
    }
}

// The scratch containers answer reads of a value of another kind; writes to them are lost.
namespace {

// An empty value becomes a container of the kind asked for; another kind answers scratch.
template <typename Container>
Container& writableContainer(Value& value, Value::Type kind,
                             const std::unique_ptr<Container>& held) {
    // held refers to the pointer member inside value, so after this assignment it already points
    // at the new container. The kind check that follows then succeeds and returns it.
    if (value.getType() == Value::Type::NONE)
        value = Value(Container());
    if (value.getType() == kind)
        return *held;
    // One scratch object exists per thread and container type. Each mismatched request empties it,
    // so a reference from an earlier one sees its contents vanish.
    static thread_local Container scratch;
    scratch.clear();
    return scratch;
}

}  // namespace

ValueVector& Value::asValueVector() {
    return writableContainer(*this, Type::VECTOR, _vector);
}

// A const value cannot turn into a container, so NONE and other kinds answer with one shared empty
// vector.
const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return _type == Type::VECTOR ? *_vector : empty;
}

ValueMap& Value::asValueMap() {
    return writableContainer(*this, Type::MAP, _map);
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return _type == Type::MAP ? *_map : empty;
}

ValueMapIntKey& Value::asIntKeyMap() {
    return writableContainer(*this, Type::INT_KEY_MAP, _intKeyMap);
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    static const ValueMapIntKey empty;
    return _type == Type::INT_KEY_MAP ? *_intKeyMap : empty;
}

// Builds a JSON-like text by recursion: a vector of 1, "a" and an empty value gives [1,"a",null].
// Strings are quoted here, unlike in asString, so the text "1" and the number 1 remain
// distinguishable.
std::string Value::getDescription() const {
    switch (_type) {
        case Type::NONE:
            return "null";
        case Type::STRING:
            return quoted(_string);
        case Type::VECTOR: {
            std::string out = "[";
            for (size_t i = 0; i < _vector->size(); ++i) {
                if (i)
                    out += ",";
                out += (*_vector)[i].getDescription();
            }
            return out + "]";
        }
        case Type::MAP: {
            // Sorted keys make descriptions comparable.
            std::map<std::string, const Value*> sorted;
            // Only pointers are sorted, which avoids deep copies; they stay valid because the map
            // is not changed meanwhile.
            for (const auto& entry : *_map)
                sorted[entry.first] = &entry.second;
            std::string out = "{";
            bool first = true;
            for (const auto& entry : sorted) {
                if (!first)
                    out += ",";
                first = false;
                out += quoted(entry.first) + ":" + entry.second->getDescription();
            }
            return out + "}";
        }
        case Type::INT_KEY_MAP: {
            // Integer keys sort by number, so 2 comes before 10, although they are written as
            // quoted text: {"2":true,"10":false}.
            std::map<int, const Value*> sorted;
            for (const auto& entry : *_intKeyMap)
                sorted[entry.first] = &entry.second;
            std::string out = "{";
            bool first = true;
            for (const auto& entry : sorted) {
                if (!first)
                    out += ",";
                first = false;
                out += quoted(std::to_string(entry.first)) + ":" + entry.second->getDescription();
            }
            return out + "}";
        }
        default:
            return asString();
    }
}

}  // namespace engine
