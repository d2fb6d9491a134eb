/*
 * Counts the relay's held polls as rest by comparing them with the HTTP client's active requests.
 * Loading images or any animation under the root means the client is not at rest.
 */
#include "app/screen_rest.h"

#include "app/view_finder.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/messaging/relay_connection.h"
#include "platform/net/http_client.h"

namespace client {

bool isAtRest(const std::shared_ptr<ui::View>& root) {
  return net::HttpClient::shared().activeCount() ==
             kits::messaging::internal::RelayConnection::heldPollCount() &&
         kits::ImageLoader::shared().runningLoadCount() == 0 && !isAnimating(root);
}

}  // namespace client
