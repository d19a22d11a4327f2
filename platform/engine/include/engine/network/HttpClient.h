#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/Network.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request. Built and read on the main thread; the client copies what it needs when
// the request is sent, so changing it afterwards affects nothing in flight.
class HttpRequest : public Ref {
public:
    // Prefixed: DELETE alone is a macro of the system resolver headers.
    enum class Type { HTTP_GET, HTTP_POST, HTTP_PUT, HTTP_DELETE };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;
    static HttpRequest* create();

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // Header lines "Name: value", sent as they are. A line holding CR, LF or another control
    // character is refused: the request is not sent and its answer fails (code -1).
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setRequestData(const char* data, size_t size) { _data.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return _data; }
    size_t getRequestDataSize() const { return _data.size(); }
    // The longest answer body accepted, in bytes. A longer answer stops the transfer and fails
    // the request (code -1, no body). The default fits the news file and the service answers.
    static constexpr size_t DEFAULT_RESPONSE_SIZE_LIMIT = 1024 * 1024;
    void setResponseSizeLimit(size_t bytes) { _responseSizeLimit = bytes; }
    size_t getResponseSizeLimit() const { return _responseSizeLimit; }
    // The CA file that verifies this request's peer in place of the client's (same meaning:
    // empty is the system's trust store), for a request whose server has its own authority.
    void setSSLVerification(const std::string& caFile) { _caFile = caFile; }
    const std::optional<std::string>& getSSLVerification() const { return _caFile; }
    // A label handed back with the response, so one handler can tell answers apart.
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(const Callback& callback) { _callback = callback; }
    const Callback& getResponseCallback() const { return _callback; }
    // Not owned; the caller keeps it valid until the answer has run.
    void setUserData(void* userData) { _userData = userData; }
    void* getUserData() const { return _userData; }

private:
    Type _type = Type::HTTP_GET;
    std::string _url;
    std::vector<std::string> _headers;
    std::vector<char> _data;
    std::string _tag;
    size_t _responseSizeLimit = DEFAULT_RESPONSE_SIZE_LIMIT;
    std::optional<std::string> _caFile;
    Callback _callback;
    void* _userData = nullptr;
};

// The answer to one request, handed to its callback on the main thread.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // The transfer completed and the server answered with a 2xx status.
    bool isSucceed() const { return _succeed; }
    // The HTTP status, or -1 when no complete HTTP answer arrived (refused, name lookup, TLS,
    // time-out, a refused header line or redirect, an answer over the size limit).
    long getResponseCode() const { return _responseCode; }
    // The body; empty when no complete answer arrived.
    const std::vector<char>& getResponseData() const { return _data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // The final answer's header lines as received (after redirects, those of the last hop),
    // status line included, each with its own line end.
    const std::string& getResponseHeader() const { return _header; }
    // Why the transfer failed; empty when it did not.
    const std::string& getErrorBuffer() const { return _error; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long code) { _responseCode = code; }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    void setResponseHeader(std::string header) { _header = std::move(header); }
    void setErrorBuffer(std::string error) { _error = std::move(error); }

private:
    HttpRequest* _request;
    bool _succeed = false;
    long _responseCode = -1;
    std::vector<char> _data;
    std::string _header;
    std::string _error;
};

// Sends requests on the network worker and answers each on the main thread through the task
// queue, at the start of a later frame. Use from the main thread only.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Peers are verified against this CA file (peer and host name), unless a request names its
    // own; a peer it does not verify fails the request. Empty means the system's trust store.
    // Verification is never off.
    void setSSLVerification(const std::string& caFile) { _caFile = caFile; }
    const std::string& getSSLVerification() const { return _caFile; }
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForConnect() const { return _connectTimeout; }
    // The longest a whole request may take, connection included.
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }
    int getTimeoutForRead() const { return _readTimeout; }

    // Keeps the request alive until its callback has run. Redirects are followed to https
    // only (network::MAX_REDIRECTS hops at most).
    void send(HttpRequest* request);

private:
    friend class HttpTransfer;
    struct Result;
    HttpClient() = default;
    // Runs on the main thread with the worker's result for request `id`.
    void deliver(uint64_t id, Result& result);

    std::string _caFile;
    int _connectTimeout = 30;
    int _readTimeout = 60;
    uint64_t _nextId = 1;
    std::unordered_map<uint64_t, RefPtr<HttpRequest>> _pending;
};

}  // namespace engine
