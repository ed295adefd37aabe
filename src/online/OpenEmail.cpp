/*
 * Builds a mailto address out of a recipient, a subject and a body and passes it to the platform's
 * URL opener. Subject and body share one path, line-break repair and then percent-encoding, while
 * the recipient is encoded character by character.
 */
#include "online/OpenEmail.h"

#include "engine/Engine.h"
#include "platform/UrlEncoding.h"
#include "platform/UrlOpener.h"

namespace {

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return goes in only before a line feed that lacks one: "a\nb" becomes
        // "a\r\nb", and text that already has CR LF stays as it is. Testing i == 0 first keeps
        // text[i - 1] from reading before the start.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// The address keeps "@" and the characters an address is made of; anything that would end it early is encoded.
std::string EncodeAddress(const std::string& email) {
    std::string out;
    for (char c : email) {
        if (c == '@' || c == '+') {
            out += c;
        } else {
            out += platform::UrlEncoding::Encode(std::string(1, c));
        }
    }
    return out;
}

} // namespace

std::string OpenEmail::Address(const std::string& email, const std::string& subject, const std::string& body) {
    return "mailto:" + EncodeAddress(email) + "?subject=" + platform::UrlEncoding::Encode(WithCrLf(subject)) +
           "&body=" + platform::UrlEncoding::Encode(WithCrLf(body));
}

void OpenEmail::Open(engine::Engine& engine, const std::string& email, const std::string& subject,
                     const std::string& body) {
    platform::UrlOpener::OpenWith(engine.GetServices(), Address(email, subject, body));
}
