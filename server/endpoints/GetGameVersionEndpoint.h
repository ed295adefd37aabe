#pragma once

#include "Endpoint.h"

namespace server {

// "GetGameVersion.php": the published version text, exactly as stored. Before one is published the request
// fails (404), so the game's version check stays silent instead of comparing with an empty text.
class GetGameVersionEndpoint : public Endpoint {
public:
    std::string Name() const override { return "GetGameVersion.php"; }
    Method Accepts() const override { return Method::Get; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;
};

} // namespace server
