#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// One argument of a host call or a native callback: a UTF-8 text or an int, as the
// signature's "Ljava/lang/String;" and "I" say.
class Arg {
public:
    enum class Kind { STRING, INT };

    Arg(int number) : _kind(Kind::INT), _number(number) {}
    Arg(const char* text) : _kind(Kind::STRING), _text(text ? text : "") {}
    Arg(std::string text) : _kind(Kind::STRING), _text(std::move(text)) {}

    Kind kind() const { return _kind; }
    bool isString() const { return _kind == Kind::STRING; }
    bool isInt() const { return _kind == Kind::INT; }
    const std::string& text() const { return _text; }
    int number() const { return _number; }

    bool operator==(const Arg& other) const {
        return _kind == other._kind && _number == other._number && _text == other._text;
    }
    bool operator!=(const Arg& other) const { return !(*this == other); }

private:
    Kind _kind;
    std::string _text;
    int _number = 0;
};

using Args = std::vector<Arg>;

// A static void method of a host class, as the library calls it.
struct Call {
    std::string className;
    std::string method;
    std::string signature;
    Args args;
};

// The host application the front end installs. Only called on the engine's main thread.
class Host {
public:
    virtual ~Host() = default;
    virtual bool hasMethod(const std::string& className, const std::string& method,
                           const std::string& signature) const = 0;
    // Only called for methods the host has, with arguments that fit the signature.
    virtual void perform(const Call& call) = 0;
};

// Installs the host (null: none, every call becomes a no-op).
void setHost(std::unique_ptr<Host> host);
Host* getHost();

// Calls a static void method of a host class. A method the host lacks is a silent no-op;
// arguments that do not fit the signature are a programming error (one log line, no call).
// Returns whether the host performed the call.
bool callStaticVoidMethod(const std::string& className, const std::string& method,
                          const std::string& signature, const Args& args = {});

// The parameter kinds of a "(...)V" signature; false when it is not one we can carry.
bool parameterKinds(const std::string& signature, std::vector<Arg::Kind>* kinds);
bool argsFitSignature(const std::string& signature, const Args& args);

// --- native callbacks: the host calling back into the library ------------------------------

using NativeCallback = std::function<void(const Args& args)>;

// Registering a name again replaces its callback.
void registerNativeCallback(const std::string& className, const std::string& name,
                            NativeCallback callback);
void unregisterNativeCallback(const std::string& className, const std::string& name);
void clearNativeCallbacks();
bool hasNativeCallback(const std::string& className, const std::string& name);

// Told of each native callback as it runs on the main thread, whether or not anybody
// registered its name (a session recording writes it down); null for none.
using NativeCallbackObserver =
    std::function<void(const std::string& className, const std::string& name, const Args& args)>;
void setNativeCallbackObserver(NativeCallbackObserver observer);

// Safe from any thread: the callback runs on the engine's main thread at the start of the
// next frame. A name nobody registered by then is dropped silently.
void invokeNativeCallback(const std::string& className, const std::string& name, Args args);

}  // namespace host
