#pragma once
#include <string>

namespace platform {

// One web request as its caller waits for it: pending until the web service finishes it on the main thread,
// then either an answer (the body as UTF-8 text, untrimmed) or a failure (no connection, a transport fault,
// a time-out, an HTTP error status).
class WebRequest {
public:
    enum class Method { Get, Post };

    WebRequest(Method method, std::string url, std::string body = "")
        : method_(method), url_(std::move(url)), body_(std::move(body)) {}

    Method GetMethod() const { return method_; }
    const std::string& Url() const { return url_; }
    // The URL-encoded form of a POST; empty for a GET.
    const std::string& Body() const { return body_; }

    bool Done() const { return done_; }
    bool Succeeded() const { return done_ && ok_; }
    // The answer's body; empty until done.
    const std::string& Text() const { return text_; }
    // Why it failed, for the log; empty unless it failed.
    const std::string& Error() const { return error_; }
    long Status() const { return status_; }

    // Called by the web service that runs it, once.
    void Succeed(long status, std::string text);
    void Fail(std::string error, long status = 0);

    // "GET" or "POST".
    static const char* MethodName(Method method);

private:
    Method method_;
    std::string url_;
    std::string body_;
    bool done_ = false;
    bool ok_ = false;
    long status_ = 0;
    std::string text_;
    std::string error_;
};

} // namespace platform
