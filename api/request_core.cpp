/*
 * Carries one backend exchange from start to end as a coroutine: the header lists are checked, the
 * request is filled in and awaited, and the reply is then tested for transport failure, status, an
 * empty body and JSON shape, in that order. The failing steps log through one helper and give the
 * same empty result as a success without a body, so a caller can't tell them apart. Reply bodies
 * pass through MaskTokenMembers before they are logged.
 */
#include "api/request_core.h"

#include "api/reply_log.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace api {
namespace {

std::string StatusText(long status) {
  switch (status) {
    case 400: return "HTTP/1.1 400 Bad Request";
    case 401: return "HTTP/1.1 401 Unauthorized";
    case 403: return "HTTP/1.1 403 Forbidden";
    case 404: return "HTTP/1.1 404 Not Found";
    case 409: return "HTTP/1.1 409 Conflict";
    case 500: return "HTTP/1.1 500 Internal Server Error";
    case 502: return "HTTP/1.1 502 Bad Gateway";
    case 503: return "HTTP/1.1 503 Service Unavailable";
    default: break;
  }
  // A redirect counts as a failure because only 2xx passes; 302, for example, reads "HTTP/1.1 302
  // (redirects are not followed)".
  if (status >= 300 && status < 400) return "HTTP/1.1 " + std::to_string(status) + " (redirects are not followed)";
  return "HTTP/1.1 " + std::to_string(status);
}

void LogFailure(const std::string& message) { engine::Log::Error("Request Exception: " + message); }

}  // namespace

engine::Task<Reply> SendBackendRequest(RequestSettings settings, std::string method, std::string endpoint,
                                       std::string jsonData, HeaderList headerName, HeaderList header) {
  // The lists must be both absent or both present with equal sizes. The first test has to come
  // first, since it is what makes reading header->size() valid once headerName is known to be set.
  if (headerName.has_value() != header.has_value() || (headerName && headerName->size() != header->size())) {
    LogFailure("the header names and values do not pair up; nothing was sent");
    co_return std::nullopt;
  }
  engine::HttpRequest request;
  request.method = method;
  request.url = settings.baseUrl + endpoint;
  request.timeoutSeconds = settings.timeOutSeconds;
  request.headers.push_back({"Content-Type", "application/json"});
  if (headerName)
    for (size_t i = 0; i < headerName->size(); ++i) request.headers.push_back({(*headerName)[i], (*header)[i]});
  if (method != "GET") request.body = std::move(jsonData);

  engine::HttpResponse response = co_await engine::HttpClient::Send(std::move(request));
  if (!response.completed) {
    LogFailure(response.error);
    co_return std::nullopt;
  }
  if (response.status < 200 || response.status >= 300) {
    std::string message = StatusText(response.status);
    if (!response.body.empty()) message += "\n" + MaskTokenMembers(response.body);
    LogFailure(message);
    co_return std::nullopt;
  }
  if (method == "POST") engine::Log::Info("POST Response: " + MaskTokenMembers(response.body));
  else if (method == "PUT") engine::Log::Info("PUT Response: " + MaskTokenMembers(response.body));
  // Tested before the parse, so that a 2xx without a body isn't logged as a failure.
  if (response.body.empty()) co_return std::nullopt;
  std::optional<engine::JsonDocument> document = engine::ParseJson(response.body);
  if (!document || !document->is_object()) {
    LogFailure("the reply is not a JSON object");
    co_return std::nullopt;
  }
  co_return std::move(document);
}

}  // namespace api
