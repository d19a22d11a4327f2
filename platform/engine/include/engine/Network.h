#pragma once

namespace engine {
namespace network {

// HTTP requests and downloads not yet delivered, answers queued for the main thread but not
// yet run included. Zero means nothing more will arrive from the network.
int inFlightCount();

// Requests and downloads follow redirects to https addresses only, and at most this many
// hops; any other redirect fails the transfer.
constexpr int kMaxRedirects = 3;

}  // namespace network
}  // namespace engine
