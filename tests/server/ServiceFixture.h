/*
 * Builds a storage and a service on one test database and gives tests two ways in: Call hands a
 * request straight to the service, while Http starts a front end on its first use and returns a
 * client for it. The service reads its time from now_, so a test moves the clock by changing that
 * field. Start may be called again with other settings; it replaces the storage and the service
 * but keeps the database, and so what is stored there.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Form.h"
#include "HttpFrontEnd.h"
#include "Service.h"
#include "Storage.h"
#include "TestDatabase.h"

// The real service on a fresh database, with a clock the test moves, reachable both directly (Call) and over
// HTTP on a loopback port (Http).
class ServiceFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1798000000; // 2026-12-23

    void SetUp() override { Start(ServiceSettings()); }
    void TearDown() override { StopHttp(); }

    // With both limits at zero a test can post as often as it likes; RateLimitTest sets its own.
    static server::ServiceSettings ServiceSettings() {
        server::ServiceSettings s;
        s.idLimit = 0;
        s.addressLimit = 0;
        return s;
    }

    void Start(server::ServiceSettings settings) {
        // The order matters: the front end refers to the service and the service to the storage,
        // so each user goes before what it uses is replaced.
        StopHttp();
        service_.reset();
        storage_ = server::Storage::Open(db_.Url(), 4);
        service_ = std::make_unique<server::Service>(*storage_, settings, [this] { return now_.load(); });
        server::AddGameEndpoints(*service_);
    }

    server::ServiceReply Call(const std::string& method, const std::string& path, const std::string& body = "",
                              const std::string& address = "127.0.0.1") {
        return service_->Handle({method, path, "application/x-www-form-urlencoded", body, address});
    }

    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The six fields of a post, as the game fills them.
    static Fields PlayerFields(const std::string& id, const std::string& name, const std::string& stars) {
        // ValidationTest relies on this order: it reads the id at index 0 and the name at index 1.
        return {{"id", id},
                {"username", name},
                {"stars", stars},
                {"leveltypes", "Wd: 30, Pr: 10, MS: 5, BS: 0"},
                {"purchasehistory", ""},
                {"otherinfo", "1.0.3 + Bazaar + Ads: 0 + Coins: 200 + PC + Linux"}};
    }
    static std::string PlayerForm(const std::string& id, const std::string& name, const std::string& stars) {
        return server::Form::Encode(PlayerFields(id, name, stars));
    }
    static std::string GiftForm(const std::string& code, const std::string& id) {
        return server::Form::Encode({{"code", code}, {"id", id}, {"version", "1.0.3"}});
    }

    httplib::Client& Http() {
        if (!http_) {
            server::HttpOptions options;
            options.threads = 4;
            options.logRequests = false;
            front_ = std::make_unique<server::HttpFrontEnd>(*service_, options);
            // Port 0 lets the system choose a free one. Binding comes before the thread starts, so
            // the port is known when the client is made.
            int port = front_->Bind("127.0.0.1", 0);
            EXPECT_GT(port, 0);
            serving_ = std::thread([this] { front_->Run(); });
            client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
            http_ = true;
        }
        return *client_;
    }

    void StopHttp() {
        if (!http_) return;
        // Stop has to come before the join, as the thread is inside Run until then, and the front
        // end may be destroyed only after the thread has ended.
        client_.reset();
        front_->Stop();
        serving_.join();
        front_.reset();
        http_ = false;
    }

    // Members are destroyed in reverse order, so the service goes before the storage and the
    // storage before the database.
    TestDatabase db_;
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<server::Service> service_;
    // Atomic because the front end's threads may read the clock while the test moves it.
    std::atomic<int64_t> now_{kStart};

private:
    bool http_ = false;
    std::unique_ptr<server::HttpFrontEnd> front_;
    std::thread serving_;
    std::unique_ptr<httplib::Client> client_;
};

inline const std::string kIdA = "3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0b";
inline const std::string kIdB = "00000000-0000-4000-8000-000000000001";
inline const std::string kIdC = "ffffffff-ffff-4fff-bfff-ffffffffffff";
