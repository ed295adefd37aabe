#pragma once

#include "Endpoint.h"

namespace server {

// "GetUsers.php": the leaderboard table, "name#stars;" for each of the top players, best first.
class GetUsersEndpoint : public Endpoint {
public:
    std::string Name() const override { return "GetUsers.php"; }
    Method Accepts() const override { return Method::Get; }
    ServiceReply Handle(const Form& form, EndpointContext& context) override;
};

} // namespace server
