// One HTTP request in flight on the engine's web service: sent on libcurl's multi interface, which the
// service polls once a frame, so a request never blocks a frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"

namespace tarnbury {

class WebService;

// Whether `url` is an http or https address: the only kind requested, or opened from remote settings.
bool IsWebAddress(std::string_view url);
// Percent-encodes all but the unreserved characters, for a value in a query.
std::string EncodeQueryValue(std::string_view value);

class WebRequest {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using Headers = std::map<std::string, std::string>;

  // Made unsent; Send hands it to the current engine's web service.
  static std::shared_ptr<WebRequest> Get(std::string url);
  // A form of text fields, sent in their order.
  static std::shared_ptr<WebRequest> PostForm(std::string url, Fields fields);
  static std::shared_ptr<WebRequest> PostData(std::string url, std::string body, Headers headers = {});

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  // Aborts a request still in flight.
  ~WebRequest();

  // Starts the transfer. An address that is empty or not http or https fails at once, without a connection.
  void Send();
  // Stops the transfer; the request is then done with the error "Request aborted".
  void Abort();

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Of the body, from 0 to 1; 0.5 while the length is unknown.
  float progress() const;
  // Empty on success; the transport's message, or "HTTP/1.1 404 Not Found" for a status of 400 or more.
  const std::string& error() const { return error_; }
  long status() const { return status_; }
  const std::string& text() const { return body_; }
  std::size_t bytesReceived() const { return body_.size(); }
  // Header names as the server sent them; absent until an answer has come.
  const std::optional<Headers>& responseHeaders() const { return responseHeaders_; }
  // The header of that name in any letter case.
  std::optional<std::string> ResponseHeader(std::string_view name) const;

 private:
  friend class WebService;
  friend struct HeaderSink;
  struct Private {};

 public:
  WebRequest(Private, std::string url);

 private:
  void Finish(std::string error);

  std::string url_;
  bool post_ = false;
  std::string postBody_;
  bool form_ = false;
  Fields fields_;
  Headers headers_;

  bool sent_ = false;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::string statusLine_;
  std::string body_;
  double expected_ = -1;
  std::optional<Headers> responseHeaders_;
  Headers pendingHeaders_;
  void* easy_ = nullptr;
  void* curlHeaders_ = nullptr;
  WebService* service_ = nullptr;
};

// The engine's side of the web requests: one multi handle, polled at the start of each frame.
class WebService final : public EngineService {
 public:
  static constexpr int kOrder = -100;
  WebService();
  ~WebService() override;
  WebService(const WebService&) = delete;
  WebService& operator=(const WebService&) = delete;

  void BeginFrame() override;
  // A pause or a quit stops the frames: kept routines are stepped to their end first, kLeavingWait seconds at
  // most, so that what they record has landed.
  void OnPause(bool paused) override;
  void OnQuit() override;
  static constexpr double kLeavingWait = 10;
  // Steps `routine` once a frame, after the transfers have moved on, until it ends: for web work whose result
  // must land even when the game leaves. It must wait only on conditions, as the web routines do.
  void Keep(Routine routine);
  int kept() const { return static_cast<int>(kept_.size()); }
  // Moves every transfer on as far as it can go now, without waiting.
  void Poll();
  // Waits up to `seconds` for traffic on any transfer, then polls.
  void Wait(double seconds);
  // Requests in flight.
  int active() const { return static_cast<int>(requests_.size()); }
  // Connections opened so far in this process, by every engine; a run with no endpoint set opens none.
  static int connectionsOpened();

 private:
  friend class WebRequest;
  void Add(WebRequest& request);
  void Remove(WebRequest& request);

  void StepKept();
  void FinishKept();

  void* multi_ = nullptr;
  std::vector<WebRequest*> requests_;
  std::vector<Routine> kept_;
};

// Steps `routine`, which must wait only on conditions (as the web routines do), while moving the engine's
// web requests on, until it ends or `maxSeconds` of real time have passed. For work that has to land while
// the game pauses or quits, when frames no longer come. True when the routine ended.
bool FinishWebRoutine(Routine& routine, double maxSeconds);

}  // namespace tarnbury
