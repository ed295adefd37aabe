#pragma once

#include "Endpoint.h"

namespace server {

// "Restore.php": the form field "code" (a restore code as the player typed it) fetches the store of the backup
// it belongs to, exactly as it was uploaded. A code that is malformed, mistyped, unknown or of a replaced
// backup answers exactly "null", all alike. Attempts are limited per code and per client address in windows
// of an hour (429 with Retry-After), so codes cannot be guessed by trying them.
class RestoreEndpoint : public Endpoint {
public:
    static constexpr int AttemptsPerCode = 5;
    static constexpr int AttemptsPerAddress = 10;
    static constexpr int64_t WindowSeconds = 3600;

    std::string Name() const override { return "Restore.php"; }
    Method Accepts() const override { return Method::Post; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;
};

} // namespace server
