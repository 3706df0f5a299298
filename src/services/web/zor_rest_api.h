// ZorRestApi: plain HTTP requests as routines. The request is made when the routine takes its first step,
// and each routine ends after one of its callbacks: the body text, the error text or, timed, the time-out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/routine.h"
#include "services/web/web_request.h"

namespace tarnbury {

class ZorRestApi {
 public:
  using OnText = std::function<void(const std::string&)>;
  using OnTimeout = std::function<void()>;
  using TextMap = std::map<std::string, std::string>;

  ZorRestApi() = delete;

  static Routine Get(std::string url, OnText onSuccess, OnText onError);
  static Routine Get(std::string url, float timeout, OnText onSuccess, OnText onError, OnTimeout onTimeout);
  // A form whose one field "url" holds the address itself.
  static Routine Post(std::string url, OnText onSuccess, OnText onError);
  static Routine Post(std::string url, TextMap args, OnText onSuccess, OnText onError);
  static Routine Post(std::string url, std::string data, OnText onSuccess, OnText onError);
  static Routine Post(std::string url, std::string data, TextMap headers, OnText onSuccess, OnText onError);

  static Routine WaitForRequest(std::shared_ptr<WebRequest> request, OnText onSuccess, OnText onError);
  static Routine WaitForRequest(std::shared_ptr<WebRequest> request, float timeout, OnText onSuccess,
                                OnText onError, OnTimeout onTimeout);
};

// Real seconds since the engine started: the clock the timed routines measure with.
double WebRealTime();

}  // namespace tarnbury
