#pragma once

#include <string>

namespace engine {
namespace network {

// HTTP requests and downloads not yet delivered, answers queued for the main thread but not
// yet run included. Zero means nothing more will arrive from the network.
int inFlightCount();

// Requests and downloads follow redirects to https addresses only, and at most this many
// hops; any other redirect fails the transfer.
constexpr int MAX_REDIRECTS = 3;

// Whether text holds a byte below 0x20 or DEL: such a header line or address could split
// into further lines on the wire. Requests and downloads holding one are refused.
bool hasControlCharacter(const std::string& text);

}  // namespace network
}  // namespace engine
