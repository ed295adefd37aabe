#pragma once
#include <string>

namespace engine {
class Engine;
}

// Hands a mail to the desktop's mail program as a "mailto:" address.
class OpenEmail {
public:
    OpenEmail() = delete;

    // "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body percent-encoded as
    // UTF-8 and every line break sent as CR LF (RFC 6068), so a Persian text with spaces, line breaks, "&",
    // "?" or "#" arrives whole.
    static std::string Address(const std::string& email, const std::string& subject, const std::string& body);
    // Opens it; a machine without a mail program does nothing.
    static void Open(engine::Engine& engine, const std::string& email, const std::string& subject,
                     const std::string& body);
};
