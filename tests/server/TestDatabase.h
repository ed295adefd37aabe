#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PostgresConnection.h"

// A fresh, empty database for one test: an SQLite file in a temporary directory, or, when the suite runs with
// PENDORI_TEST_POSTGRES set (postgresql://USER@HOST:PORT, a server the test script started), a database of its
// own on that server, dropped afterwards.
class TestDatabase {
public:
    TestDatabase() {
        static std::atomic<int> counter{0};
        int n = counter++;
        if (const char* pg = std::getenv("PENDORI_TEST_POSTGRES"); pg && *pg) {
            base_ = pg;
            name_ = "pendori_t" + std::to_string(::getpid()) + "_" + std::to_string(n);
            server::PostgresConnection admin(base_ + "/postgres");
            admin.Script("CREATE DATABASE " + name_);
            url_ = base_ + "/" + name_;
        } else {
            char pattern[] = "/tmp/pendori-server-test-XXXXXX";
            dir_ = ::mkdtemp(pattern);
            url_ = "sqlite:" + (dir_ / "pendori.db").string();
        }
    }
    ~TestDatabase() {
        try {
            if (!name_.empty()) {
                server::PostgresConnection admin(base_ + "/postgres");
                admin.Script("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            } else {
                std::filesystem::remove_all(dir_);
            }
        } catch (...) {
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Url() const { return url_; }
    bool IsPostgres() const { return !name_.empty(); }
    std::filesystem::path Dir() const { return dir_; }

private:
    std::string base_, name_, url_;
    std::filesystem::path dir_;
};
