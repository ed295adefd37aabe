#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy/CoinManager.h"
#include "online/GiftCodeManager.h"
#include "online/LeaderBoard.h"
#include "platform/DeviceInfo.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/ScriptedWebService.h"
#include "platform/UrlEncoding.h"
#include "platform/WebService.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"
#include "support/GameSceneFixture.h"

namespace online_test {

// The whole "Game" scene with a web service the test answers by hand, a recording address opener and a fixed
// device, so every request, answer and address is the test's to see.
struct OnlineFixture : testing_support::GameSceneFixture {
    platform::ScriptedWebService web;
    platform::RecordingUrlOpener opener;
    platform::DeviceInfo device{"ThinkPad X1", "Linux 6.1.0 x86_64"};

    void SetUp() override {
        t.engine.GetServices().Provide<platform::UrlOpener>(&opener);
        t.engine.GetServices().Provide<platform::DeviceInfo>(&device);
        platform::WebService::Install(t.engine, &web);
        GameSceneFixture::SetUp();
    }

    static std::string Url(const std::string& endpoint) { return "https://pendori.example/pendori/" + endpoint; }

    // The fields of a sent form, decoded, in order.
    static std::vector<std::pair<std::string, std::string>> Fields(const platform::WebRequest& r) {
        std::vector<std::pair<std::string, std::string>> out;
        std::string body = r.Body();
        std::size_t start = 0;
        while (start <= body.size() && !body.empty()) {
            auto end = body.find('&', start);
            std::string pair = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
            auto eq = pair.find('=');
            out.emplace_back(Decode(pair.substr(0, eq)), Decode(pair.substr(eq + 1)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }
    static std::string Decode(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // Stored frontier per type, as if the player had got that far.
    static void SetProgress(int words, int proverbs, int movies) {
        SafePlayerPrefs::SetString("WordsLevel", std::to_string(words));
        SafePlayerPrefs::SetString("ProverbsLevel", std::to_string(proverbs));
        SafePlayerPrefs::SetString("MoviesAndSeriesLevel", std::to_string(movies));
    }

    int Coins() { return CoinManager::Instance().GetCoinAmount(); }
    bool DialogShown(MessageManager::Message m) { return MessageManager::Instance().IsShown(m); }
    std::size_t Sent() { return web.Sent().size(); }
    const platform::WebRequest& Last() { return *web.Sent().back(); }
};

} // namespace online_test
