#pragma once

namespace engine {
namespace network {

// HTTP requests and downloads not yet delivered, answers queued for the main thread but not
// yet run included. Zero means nothing more will arrive from the network.
int inFlightCount();

}  // namespace network
}  // namespace engine
