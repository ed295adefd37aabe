/*
 * Records how a request ended. The first result stands: later calls to Succeed or Fail change
 * nothing, so a finished request keeps its status and text.
 */
#include "platform/WebRequest.h"

namespace platform {

void WebRequest::Succeed(long status, std::string text) {
    if (done_) return;
    done_ = true;
    ok_ = true;
    status_ = status;
    text_ = std::move(text);
}

void WebRequest::Fail(std::string error, long status) {
    if (done_) return;
    done_ = true;
    ok_ = false;
    status_ = status;
    error_ = std::move(error);
}

const char* WebRequest::MethodName(Method method) { return method == Method::Get ? "GET" : "POST"; }

} // namespace platform
