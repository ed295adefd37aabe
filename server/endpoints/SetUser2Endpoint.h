#pragma once

#include "Endpoint.h"

namespace server {

// "SetUser2.php": stores the player's row and answers "rank#name#stars" for the player's own line.
class SetUser2Endpoint : public Endpoint {
public:
    std::string Name() const override { return "SetUser2.php"; }
    Method Accepts() const override { return Method::Post; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;
};

} // namespace server
