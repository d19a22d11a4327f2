#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// The engine's dynamic record value. Conversions follow the value's text where the
// kinds differ: "12" reads as 12, true as "true", 1.5 as "1.5" and 1 as true. A number
// beyond the range of the kind asked for reads as the nearest end of that range (1e20 as
// INT_MAX from asInt, -1 as 0 from asUnsignedInt); NaN reads as 0 from the integer kinds.
class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value();
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(long v);
    explicit Value(unsigned long v);
    explicit Value(long long v);  // stored as integer (clamped to int range on asInt)
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(std::string&& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    int asInt() const;
    unsigned int asUnsignedInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // Container access: a value of another kind reads as an empty container.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    // Compact description for logs and dumps (JSON-like).
    std::string getDescription() const;

    static const Value Null;

private:
    void clear();
    void copyFrom(const Value& other);

    Type _type = Type::NONE;
    union {
        long long integer;
        float floatValue;
        double doubleValue;
        bool boolean;
    } _scalar{};
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intKeyMap;
};

}  // namespace engine
