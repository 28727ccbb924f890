#pragma once
// The one path of every backend request: the address, the headers (Content-Type
// first, then the caller's pairs in order), the time-out, the logging of the reply
// and its reading as a JSON object. The result is none when there is no reply: the
// request failed (no connection, time-out, status outside 2xx, a refused header, a
// body that is not a JSON object) or succeeded without a body.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/json/json_text.h"

namespace api {

using Reply = std::optional<engine::JsonDocument>;
using HeaderList = std::optional<std::vector<std::string>>;

struct RequestSettings {
  std::string baseUrl;
  int timeOutSeconds = 15;
};

// `method` is "GET", "POST" or "PUT"; `jsonData` is the body of POST and PUT.
// Copies everything it needs: the caller may be gone before the reply comes.
engine::Task<Reply> SendBackendRequest(RequestSettings settings, std::string method, std::string endpoint,
                                       std::string jsonData, HeaderList headerName, HeaderList header);

}  // namespace api
