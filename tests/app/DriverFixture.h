#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/StateReport.h"
#include "support/GameSceneFixture.h"

// The driver over the whole game scene as the program wires it for `state`, its output and errors kept for
// the test to read.
struct DriverFixture : testing_support::GameSceneFixture {
    std::ostringstream out, err;
    Driver driver{t.engine, Hooks(), out, err};

    Driver::Hooks Hooks() {
        Driver::Hooks h;
        h.state = [this] { return StateReport::Build(t.engine); };
        return h;
    }
    // Runs one line; the error line it printed, empty when it succeeded.
    std::string Run(const std::string& line) {
        err.str("");
        bool ok = driver.Execute(line);
        EXPECT_EQ(ok, err.str().empty()) << line;
        return err.str();
    }
    // A command that must succeed.
    void Do(const std::string& line) { EXPECT_EQ(Run(line), "") << line; }
    nlohmann::json State() {
        out.str("");
        EXPECT_TRUE(driver.Execute("state"));
        std::string line = out.str();
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "state is one line";
        return nlohmann::json::parse(line);
    }
};
