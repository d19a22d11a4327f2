#include "engine/network/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Scheduler.h"

#include "NetworkWorker.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    if (_request)
        _request->retain();
}

HttpResponse::~HttpResponse() {
    if (_request)
        _request->release();
}

struct HttpClient::Result {
    CURLcode transfer = CURLE_OK;
    std::string stopped;  // why the answer was cut off on our side; empty when it was not
    long status = 0;
    std::vector<char> body;
    std::string header;
    std::string error;
};

namespace {

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::HTTP_GET:
            return "GET";
        case HttpRequest::Type::HTTP_POST:
            return "POST";
        case HttpRequest::Type::HTTP_PUT:
            return "PUT";
        case HttpRequest::Type::HTTP_DELETE:
            return "DELETE";
    }
    return "GET";
}

// Whether one of the "Name: value" lines has this (lower-case) name.
bool hasHeader(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines) {
        size_t colon = line.find(':');
        if (colon != name.size())
            continue;
        bool same = std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
        if (same)
            return true;
    }
    return false;
}

// Header text kept for one answer; a peer that sends more is not answering in earnest.
constexpr size_t MAX_HEADER_BYTES = 64 * 1024;

}  // namespace

// What the worker needs of one request, copied on the main thread when it is sent.
class HttpTransfer : public network::Transfer {
public:
    HttpTransfer(uint64_t id, const HttpRequest& request, const HttpClient& client)
        : _id(id),
          _type(request.getRequestType()),
          _url(request.getUrl()),
          _headerLines(request.getHeaders()),
          _body(request.getRequestData()),
          _sizeLimit(request.getResponseSizeLimit()),
          _caFile(request.getSSLVerification().value_or(client.getSSLVerification())),
          _connectTimeout(client.getTimeoutForConnect()),
          _readTimeout(client.getTimeoutForRead()),
          _result(std::make_shared<HttpClient::Result>()),
          _token(std::make_shared<network::InFlightToken>()) {}

    ~HttpTransfer() override { curl_slist_free_all(_headers); }

    bool prepare(CURL* easy, std::string& error) override {
        if (_url.empty()) {
            error = "no address";
            return false;
        }
        if (network::hasControlCharacter(_url)) {
            error = "the address holds a control character";
            return false;
        }
        for (const std::string& line : _headerLines) {
            if (network::hasControlCharacter(line)) {
                error = "a header line holds a control character";  // the line may be secret
                return false;
            }
        }
        curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
        applyMethod(easy);
        // Without this, larger bodies wait for a "100 Continue" that ends up in the headers.
        _headers = curl_slist_append(_headers, "Expect:");
        // Bodies are bytes; the library would name them form data (and an empty one too).
        if (!hasHeader(_headerLines, "content-type")) {
            _headers = curl_slist_append(_headers, _body.empty()
                                                       ? "Content-Type:"
                                                       : "Content-Type: application/octet-stream");
        }
        for (const std::string& line : _headerLines) {
            _headers = curl_slist_append(_headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(_connectTimeout));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_readTimeout));
        network::applyTlsVerification(easy, _caFile);
        network::applyProtocolPolicy(easy);
        // Refuses at once an answer that announces a longer body; onBody stops the others.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_sizeLimit));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        return true;
    }

    void finish(CURL* easy, CURLcode result, const std::string& errorText) override {
        _result->transfer = result;
        _result->error = errorText;
        if (result == CURLE_FILESIZE_EXCEEDED)
            _result->stopped = tooLongBody();
        if (!_result->stopped.empty()) {
            _result->transfer = CURLE_WRITE_ERROR;
            _result->error = _result->stopped;
        }
        if (easy && result == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &_result->status);
        } else {
            // Part of an answer is no answer.
            _result->body.clear();
        }
        performInMainThread([id = _id, result = std::move(_result), token = std::move(_token)] {
            HttpClient::getInstance()->deliver(id, *result);
            token->complete();
        });
    }

private:
    std::string tooLongBody() const {
        return "the answer is larger than " + std::to_string(_sizeLimit) + " bytes";
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<HttpTransfer*>(user);
        size_t bytes = size * count;
        std::vector<char>& body = self->_result->body;
        if (bytes > self->_sizeLimit - body.size()) {
            self->_result->stopped = self->tooLongBody();
            return 0;  // stops the transfer
        }
        body.insert(body.end(), data, data + bytes);
        return bytes;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<HttpTransfer*>(user);
        size_t bytes = size * count;
        std::string& header = self->_result->header;
        // A status line starts the next hop's answer: only the last one is kept.
        if (bytes >= 5 && std::equal(data, data + 5, "HTTP/"))
            header.clear();
        if (bytes > MAX_HEADER_BYTES - header.size()) {
            self->_result->stopped = "the answer's headers are larger than " +
                                     std::to_string(MAX_HEADER_BYTES) + " bytes";
            return 0;
        }
        header.append(data, bytes);
        return bytes;
    }

    void applyMethod(CURL* easy) {
        if (_type == HttpRequest::Type::HTTP_GET) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            return;
        }
        if (_type == HttpRequest::Type::HTTP_POST || !_body.empty()) {
            // Never null: without data the library would fall back to its read callback.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _body.empty() ? "" : _body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(_body.size()));
        }
        if (_type != HttpRequest::Type::HTTP_POST) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, methodName(_type));
        }
    }

    uint64_t _id;
    HttpRequest::Type _type;
    std::string _url;
    std::vector<std::string> _headerLines;
    std::vector<char> _body;
    size_t _sizeLimit;
    std::string _caFile;
    int _connectTimeout;
    int _readTimeout;
    curl_slist* _headers = nullptr;
    std::shared_ptr<HttpClient::Result> _result;
    std::shared_ptr<network::InFlightToken> _token;
};

HttpClient* HttpClient::getInstance() {
    static HttpClient* instance = new HttpClient();
    return instance;
}

void HttpClient::send(HttpRequest* request) {
    if (!request)
        return;
    uint64_t id = _nextId++;
    _pending.emplace(id, RefPtr<HttpRequest>(request));
    network::Worker::instance().submit(std::make_unique<HttpTransfer>(id, *request, *this));
}

void HttpClient::deliver(uint64_t id, Result& result) {
    auto found = _pending.find(id);
    if (found == _pending.end())
        return;
    RefPtr<HttpRequest> request = std::move(found->second);
    _pending.erase(found);

    RefPtr<HttpResponse> response(new HttpResponse(request.get()));
    response->release();  // the RefPtr holds the only reference
    bool answered = result.transfer == CURLE_OK;
    response->setResponseCode(answered ? result.status : -1);
    response->setSucceed(answered && result.status >= 200 && result.status < 300);
    response->setResponseData(std::move(result.body));
    response->setResponseHeader(std::move(result.header));
    response->setErrorBuffer(std::move(result.error));

    // Copied: the callback may replace its own request's callback or send again.
    HttpRequest::Callback callback = request->getResponseCallback();
    if (callback)
        callback(this, response.get());
}

}  // namespace engine
