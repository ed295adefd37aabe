#pragma once

#include "Endpoint.h"

namespace server {

// "GiftCode.php": redeems a gift code for a player, answering the coins as a decimal integer, or "null" when the
// code is unknown, expired, used up, or was redeemed by this player before.
class GiftCodeEndpoint : public Endpoint {
public:
    std::string Name() const override { return "GiftCode.php"; }
    Method Accepts() const override { return Method::Post; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;
};

} // namespace server
