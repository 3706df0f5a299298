/*
 * Runs HTTP transfers on one libcurl multi handle, moved on by polling. Send builds an easy handle
 * and registers the request with the current engine's WebService; Poll drives the transfers,
 * curl's callbacks fill the request's body and headers, and a finished request is taken off the
 * service and marked done, with an error or none. BeginFrame, FinishKept and FinishWebRoutine poll
 * before they step routines, so that these see what has arrived. The service holds plain pointers,
 * so a request takes itself off the list when destroyed.
 */
#include "services/web/web_request.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

// Counts sockets opened, not requests: a transfer that reuses an open connection adds nothing.
std::atomic<int> connections{0};

void InitCurl() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

// Any return value other than the full length makes curl fail the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

curl_socket_t OnOpenSocket(void*, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
  if (socket != CURL_SOCKET_BAD) ++connections;
  return socket;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  const auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string EncodeQueryValue(std::string_view value) {
  std::string encoded;
  for (const char c : value) {
    // Works on bytes, not characters: in UTF-8 text "é" becomes %C3%A9, and a space becomes %20.
    // The cast is needed because isalnum is undefined for negative values.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += fmt::format("%{:02X}", byte);
    }
  }
  return encoded;
}

// Header lines come one at a time; a new status line (after a redirect or a 100 Continue) starts afresh.
struct HeaderSink {
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& request = *static_cast<WebRequest*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      // After a redirect only the last answer's headers remain: those of a 301 are dropped when
      // the status line of the 200 arrives.
      request.pendingHeaders_.clear();
      request.statusLine_ = Trim(line);
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      // Splits at the first colon, so "Host: a:80" gives the value "a:80". A repeated name keeps
      // its last value; the blank line that ends the headers has no colon and is passed over.
      request.pendingHeaders_[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    return size * count;
  }
};

WebRequest::WebRequest(Private, std::string url) : url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Private{}, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields) {
  auto request = Get(std::move(url));
  request->post_ = true;
  request->form_ = true;
  request->fields_ = std::move(fields);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::PostData(std::string url, std::string body, Headers headers) {
  auto request = Get(std::move(url));
  request->post_ = true;
  request->postBody_ = std::move(body);
  request->headers_ = std::move(headers);
  return request;
}

WebRequest::~WebRequest() {
  // The multi handle must let go of the easy handle before that is cleaned up, and the header list
  // must outlive the handle that points to it.
  if (service_) service_->Remove(*this);
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (curlHeaders_) curl_slist_free_all(static_cast<curl_slist*>(curlHeaders_));
}

void WebRequest::Send() {
  if (sent_) throw std::logic_error("a web request is sent once");
  // Set before the checks, so a request refused for its address cannot be sent again either.
  sent_ = true;
  if (url_.empty()) return Finish("No address is set");
  if (!IsWebAddress(url_)) return Finish("Only http and https addresses are requested: " + url_);
  InitCurl();
  CURL* easy = curl_easy_init();
  if (!easy) return Finish("Cannot start a web request");
  easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  // Curl keeps bare pointers to this request and its members, so the object must stay where it is
  // while in flight.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body_);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, HeaderSink::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  if (post_) {
    if (form_) {
      for (const auto& [name, value] : fields_) {
        char* key = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        char* escaped = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        // The fields "a" = "1 2" and "b" = "x&y" give the body a=1%202&b=x%26y.
        if (!postBody_.empty()) postBody_ += '&';
        postBody_ += fmt::format("{}={}", key, escaped);
        curl_free(key);
        curl_free(escaped);
      }
      headers_.emplace("Content-Type", "application/x-www-form-urlencoded");
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
    // Curl does not copy the body, so postBody_ must stay unchanged until the transfer ends. Its
    // size is given separately because the body may hold zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.c_str());
  }
  curl_slist* list = nullptr;
  for (const auto& [name, value] : headers_) list = curl_slist_append(list, (name + ": " + value).c_str());
  if (list) {
    curlHeaders_ = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  }
  // Comes last, once the handle is fully set up; the transfer first moves at the next Poll.
  Engine::Current().Service<WebService>().Add(*this);
}

void WebRequest::Abort() {
  if (done_) return;
  if (service_) service_->Remove(*this);
  Finish("Request aborted");
}

float WebRequest::progress() const {
  if (done_) return 1;
  // 50 bytes of 200 give 0.25. A length of 0, or the -1 of an unknown one, falls through to the
  // next line, which also avoids a division by zero.
  if (expected_ > 0) return std::clamp(static_cast<float>(body_.size() / expected_), 0.0f, 1.0f);
  return body_.empty() ? 0.0f : 0.5f;
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  if (!responseHeaders_) return std::nullopt;
  for (const auto& [key, value] : *responseHeaders_) {
    if (std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return std::nullopt;
}

void WebRequest::Finish(std::string error) {
  done_ = true;
  error_ = std::move(error);
}

WebService::WebService() {
  InitCurl();
  multi_ = curl_multi_init();
}

WebService::~WebService() {
  // Abort takes each request off requests_, so the loop walks a copy. It also clears service_, so
  // a request destroyed later does not reach for a service that is gone.
  for (WebRequest* request : std::vector(requests_)) request->Abort();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

int WebService::connectionsOpened() { return connections; }

void WebService::Add(WebRequest& request) {
  request.service_ = this;
  requests_.push_back(&request);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
}

// service_ is set exactly while the request is in requests_; Abort and the request's destructor
// test it to decide whether there is anything to remove.
void WebService::Remove(WebRequest& request) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
  std::erase(requests_, &request);
  request.service_ = nullptr;
}

void WebService::Poll() {
  if (requests_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  for (WebRequest* request : requests_) {
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(request->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    request->expected_ = static_cast<double>(length);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    WebRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    if (!request) continue;
    curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &request->status_);
    std::string error;
    // A transport failure takes precedence over the status. To curl a 404 is a completed transfer,
    // so its status line becomes the error here, while the body received is kept.
    if (message->data.result != CURLE_OK) {
      error = curl_easy_strerror(message->data.result);
    } else if (request->status_ >= 400) {
      error = request->statusLine_.empty() ? fmt::format("HTTP {}", request->status_) : request->statusLine_;
    }
    // A transfer that failed before any header came leaves responseHeaders_ absent.
    if (message->data.result == CURLE_OK || !request->pendingHeaders_.empty()) {
      request->responseHeaders_ = std::move(request->pendingHeaders_);
    }
    // Removing the handle invalidates the message, so everything needed from it is read before
    // this.
    Remove(*request);
    request->Finish(std::move(error));
  }
}

void WebService::BeginFrame() {
  Poll();
  StepKept();
}

void WebService::Keep(Routine routine) {
  // The first step runs at once; a routine that ends in it is not stored.
  if (routine.Step()) kept_.push_back(std::move(routine));
}

void WebService::StepKept() {
  // A step may keep another routine: step what was there when the pass began.
  std::vector<Routine> stepping = std::move(kept_);
  // A moved-from vector has no promised content, so it is emptied before the steps below add to
  // it.
  kept_.clear();
  for (Routine& routine : stepping) {
    if (routine.Step()) kept_.push_back(std::move(routine));
  }
}

void WebService::FinishKept() {
  using Clock = std::chrono::steady_clock;
  // The limit is for all kept routines together, not for each.
  const auto deadline = Clock::now() + std::chrono::duration<double>(kLeavingWait);
  Poll();
  StepKept();
  while (!kept_.empty() && Clock::now() < deadline) {
    Wait(0.02);
    StepKept();
  }
  // Routines that ran out of time stay in kept_, so they go on if frames resume after a pause.
  if (!kept_.empty()) LogWarning("{} web routines had not ended when the game left", kept_.size());
}

void WebService::OnPause(bool paused) {
  if (paused) FinishKept();
}

void WebService::OnQuit() { FinishKept(); }

void WebService::Wait(double seconds) {
  // With nothing in flight, the sleep keeps the loops that call this from spinning.
  if (requests_.empty()) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return;
  }
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
  Poll();
}

bool FinishWebRoutine(Routine& routine, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(maxSeconds);
  WebService& web = Engine::Current().Service<WebService>();
  web.Poll();
  while (routine.Step()) {
    // Tested after a step, so the routine is stepped at least once even when maxSeconds is 0. On
    // false it is left where it stopped, still in the caller's hands.
    if (Clock::now() >= deadline) return false;
    web.Wait(0.02);
  }
  return true;
}

}  // namespace tarnbury
