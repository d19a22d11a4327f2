#pragma once

// A real HTTPS peer on 127.0.0.1 for tests: a throwaway certificate authority, a server
// certificate for 127.0.0.1 / localhost signed by it, and a self-signed certificate that the
// authority's file does not verify. Link with cpp-httplib (built with OpenSSL support).

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "TempFolder.h"

namespace sprigtest {

namespace detail {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

inline void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("certificate generation: ") + what);
}

inline KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    return key;
}

inline void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by issuerKey (issuer null: self-signed);
// a server certificate (altNames given) is valid for those names only.
inline CertPtr newCertificate(EVP_PKEY* key, const char* commonName, long serial,
                              const char* altNames, X509* issuer, EVP_PKEY* issuerKey) {
    CertPtr cert(X509_new());
    check(cert != nullptr, "certificate");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (!altNames) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_subject_alt_name, altNames);
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signature");
    return cert;
}

inline void writeCert(const std::string& path, X509* cert) {
    FILE* file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "open");
    bool ok = PEM_write_X509(file, cert) == 1;
    std::fclose(file);
    check(ok, "write certificate");
}

inline void writeKey(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "open");
    bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    check(ok, "write key");
}

}  // namespace detail

// PEM files in their own temporary folder.
class TestCertificates {
public:
    TestCertificates() {
        using namespace detail;
        check(!_dir.path().empty(), "temporary folder");
        const char* loopback = "IP:127.0.0.1,DNS:localhost";
        KeyPtr caKey = newKey();
        CertPtr ca =
            newCertificate(caKey.get(), "Sprigloam Test CA", 1, nullptr, nullptr, caKey.get());
        KeyPtr serverKey = newKey();
        CertPtr server =
            newCertificate(serverKey.get(), "127.0.0.1", 2, loopback, ca.get(), caKey.get());
        KeyPtr strangerKey = newKey();
        CertPtr stranger =
            newCertificate(strangerKey.get(), "127.0.0.1", 3, loopback, nullptr, strangerKey.get());
        KeyPtr misnamedKey = newKey();
        CertPtr misnamed = newCertificate(misnamedKey.get(), "elsewhere.invalid", 4,
                                          "DNS:elsewhere.invalid", ca.get(), caKey.get());
        writeCert(caFile(), ca.get());
        writeCert(serverCertFile(), server.get());
        writeKey(serverKeyFile(), serverKey.get());
        writeCert(untrustedCertFile(), stranger.get());
        writeKey(untrustedKeyFile(), strangerKey.get());
        writeCert(misnamedCertFile(), misnamed.get());
        writeKey(misnamedKeyFile(), misnamedKey.get());
    }

    // The authority file clients are told to trust.
    std::string caFile() const { return _dir / "ca.pem"; }
    std::string serverCertFile() const { return _dir / "server.pem"; }
    std::string serverKeyFile() const { return _dir / "server.key"; }
    // Self-signed: the authority file does not verify it.
    std::string untrustedCertFile() const { return _dir / "untrusted.pem"; }
    std::string untrustedKeyFile() const { return _dir / "untrusted.key"; }
    // Signed by the authority, but for another host name than the loopback address.
    std::string misnamedCertFile() const { return _dir / "misnamed.pem"; }
    std::string misnamedKeyFile() const { return _dir / "misnamed.key"; }

private:
    TempFolder _dir;
};

// cpp-httplib's TLS server on an ephemeral port of 127.0.0.1, serving from its own thread.
// Register handlers on server() before start().
class TlsTestServer {
public:
    TlsTestServer(const std::string& certFile, const std::string& keyFile)
        : _server(certFile.c_str(), keyFile.c_str()) {
        if (!_server.is_valid())
            throw std::runtime_error("TLS server: bad certificate");
        // One request per connection: a kept-alive client connection would hold stop() until
        // the server's idle time-out.
        _server.set_keep_alive_max_count(1);
    }
    ~TlsTestServer() { stop(); }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    httplib::SSLServer& server() { return _server; }

    void start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0)
            throw std::runtime_error("TLS server: cannot bind 127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Bounded wait for the listening thread to accept connections.
        for (int i = 0; i < 2000 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void stop() {
        if (!_thread.joinable())
            return;
        _server.stop();
        _thread.join();
    }

    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::SSLServer _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace sprigtest
