/*
 * Runs web requests as coroutines that poll until the request is finished and then report through
 * callbacks. The untimed verbs give Send a factory, and Send builds, sends and awaits the request;
 * the timed Get does those steps itself. Both paths end in a WaitForRequest overload, which polls
 * but does not send, so a caller that uses one directly must have sent the request already.
 */
#include "services/web/zor_rest_api.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tarnbury {
namespace {

// The factory is taken by value and holds copies of the caller's strings, so it still works after
// the verb that made it has returned.
Routine Send(std::function<std::shared_ptr<WebRequest>()> make, ZorRestApi::OnText onSuccess,
             ZorRestApi::OnText onError) {
  auto request = make();
  request->Send();
  co_await ZorRestApi::WaitForRequest(request, std::move(onSuccess), std::move(onError));
}

// Without a callback the success is not logged either.
void Succeed(const WebRequest& request, const ZorRestApi::OnText& onSuccess) {
  if (!onSuccess) return;
  LogInfo("Request success: {}", request.text());
  onSuccess(request.text());
}

}  // namespace

double WebRealTime() { return Engine::Current().clock().RealSeconds(); }

Routine ZorRestApi::WaitForRequest(std::shared_ptr<WebRequest> request, OnText onSuccess, OnText onError) {
  LogInfo("Requesting url: {}", request->url());
  // Capturing by reference is sound here because request is a coroutine parameter and lives in the
  // frame across the suspension.
  co_await WaitUntil([&request] { return request->isDone(); });
  if (!request->error().empty()) {
    LogWarning("Request error: {} of url: {}", request->error(), request->url());
    if (onError) onError(request->error());
  } else {
    Succeed(*request, onSuccess);
  }
}

Routine ZorRestApi::WaitForRequest(std::shared_ptr<WebRequest> request, float timeout, OnText onSuccess,
                                   OnText onError, OnTimeout onTimeout) {
  LogInfo("Requesting url: {}", request->url());
  const auto start = static_cast<float>(WebRealTime());
  // Counted from the start of the wait, not from the sending. With start 100 and timeout 5, the
  // first poll that reads more than 105 gives up.
  const auto timedOut = [start, timeout] { return static_cast<float>(WebRealTime()) - start > timeout; };
  co_await WaitUntil([&request, &timedOut] { return request->isDone() || timedOut(); });
  // Asks the request, not the timer, so an answer that arrives in the same poll as the limit still
  // counts as an answer.
  if (!request->isDone()) {
    LogWarning("Reqest timeout: {} seconds of url: {}", timeout, request->url());
    if (onTimeout) onTimeout();
    request->Abort();
    // Leaves before the error check, so an aborted request reports through onTimeout alone and
    // never through onError as well.
    co_return;
  }
  if (!request->error().empty()) {
    LogWarning("Request error: {}", request->error());
    if (onError) onError(request->error());
  } else {
    Succeed(*request, onSuccess);
  }
}

Routine ZorRestApi::Get(std::string url, OnText onSuccess, OnText onError) {
  return Send([url] { return WebRequest::Get(url); }, std::move(onSuccess), std::move(onError));
}

Routine ZorRestApi::Get(std::string url, float timeout, OnText onSuccess, OnText onError,
                        OnTimeout onTimeout) {
  auto request = WebRequest::Get(std::move(url));
  request->Send();
  co_await WaitForRequest(request, timeout, std::move(onSuccess), std::move(onError), std::move(onTimeout));
}

Routine ZorRestApi::Post(std::string url, OnText onSuccess, OnText onError) {
  return Send(
      [url] {
        return WebRequest::PostForm(url, {{"url", url}});
      },
      std::move(onSuccess), std::move(onError));
}

Routine ZorRestApi::Post(std::string url, TextMap args, OnText onSuccess, OnText onError) {
  return Send([url, args] { return WebRequest::PostForm(url, WebRequest::Fields(args.begin(), args.end())); },
              std::move(onSuccess), std::move(onError));
}

Routine ZorRestApi::Post(std::string url, std::string data, OnText onSuccess, OnText onError) {
  return Send([url, data] { return WebRequest::PostData(url, data); }, std::move(onSuccess),
              std::move(onError));
}

Routine ZorRestApi::Post(std::string url, std::string data, TextMap headers, OnText onSuccess,
                         OnText onError) {
  return Send(
      [url, data, headers] {
        return WebRequest::PostData(url, data, {headers.begin(), headers.end()});
      },
      std::move(onSuccess), std::move(onError));
}

}  // namespace tarnbury
