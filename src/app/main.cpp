#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/NotificationDelivery.h"
#include "app/GameKeys.h"
#include "app/StateReport.h"
#include "app/WindowProbe.h"
#include "engine/Engine.h"
#include "engine/sdl/AudioMixer.h"
#include "engine/sdl/FrontEnd.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/OffscreenCapture.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlClipboard.h"
#include "platform/DesktopShareSheet.h"
#include "platform/ScreenCapture.h"
#include "sharing/ShareManager.h"
#include "engine/Instance.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlUrlOpener.h"
#include "platform/CurlWebService.h"
#include "platform/DesktopNotifications.h"
#include "platform/EventLog.h"
#include "platform/FreedesktopNotifier.h"
#include "platform/Reachability.h"
#include "platform/ReachabilityProbe.h"
#include "platform/AdvertSdk.h"
#include "platform/HouseAdvertCatalogue.h"
#include "platform/HouseAdvertNetwork.h"
#include "platform/NoAdvertNetwork.h"
#include "platform/AppInfo.h"
#include "platform/RecordingAudio.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/WebService.h"
#include "platform/RecordingHaptics.h"
#include "platform/SandboxBilling.h"
#include "platform/WebEventUpload.h"
#include "scene/GameScene.h"
#include "scene/IconCatalogue.h"
#include "scene/LoadingScene.h"
#include "feedback/SoundManager.h"
#include "storage/SaveFile.h"

namespace {

void ReportMissingFonts(sdl::MediaAssets& media, engine::Log& log) {
    for (const auto& file : media.MissingFonts()) {
        log.Line("fonts: " + file.string() + " is missing; texts use the next font of the chain (" +
                 (file.filename().string().rfind("Vazirmatn", 0) == 0
                      ? std::string("the build could not fetch it: Noto Sans Arabic stands in")
                      : std::string("install fonts-noto-core and fonts-noto-color-emoji")) +
                 ")");
    }
}

std::vector<std::filesystem::path> SoundFiles(const std::filesystem::path& assetsDir) {
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < SoundManager::SoundCount; ++i) {
        files.push_back(assetsDir / "sounds" / (SoundManager::SoundName(i) + ".wav"));
    }
    return files;
}

// The web requests' time-outs, in whole seconds from the settings; a request that never ends still ends.
platform::CurlWebService::Options WebOptions(const engine::Settings& settings) {
    platform::CurlWebService::Options o;
    o.connectTimeoutMs = 1000L * settings.GetInt("WebConnectTimeoutSeconds");
    o.totalTimeoutMs = 1000L * settings.GetInt("WebTimeoutSeconds");
    o.userAgent = platform::AppInfo::ProductName() + "/" + platform::AppInfo::Version();
    return o;
}

int RunWindow(engine::Engine& engine, sdl::MediaAssets& media, platform::CurlWebService& web) {
    std::optional<WindowProbe> probe = WindowProbe::FromEnvironment();
    sdl::FrontEnd front(engine, media);
    sdl::FrontEnd::Options options;
    options.title = "پندوری — Pendori";
    options.interactiveScene = GameScene::Name;
    options.placementFile = sdl::WindowPlacement::DefaultFile();
    options.icon = GameKeys::WindowIcon;
    options.keys = GameKeys::Bindings();
    // libcurl and its TLS library start behind the loading screen, once its first frame is out.
    options.onFirstFrame = [&web, probing = probe.has_value()] {
        if (probing) std::cout << "probe: first frame" << std::endl;
        web.StartInBackground();
    };
    if (probe) {
        options.onInteractive = [&probe] { probe->Interactive(); };
        options.done = [&probe, &front] { return probe->Done(front.Idle()); };
        probe->capture = [&front](const std::string& file) {
            sdl::Bitmap pixels = front.Capture();
            return !pixels.Empty() && sdl::PngFile::Save(pixels, file);
        };
    }
    try {
        front.Open(options);
    } catch (const std::exception& e) {
        std::cerr << "pendori: " << e.what() << "; to play from a terminal, use --headless\n";
        return 1;
    }
    // Opened once the window is, on a thread of its own: the first frames do not wait for the sound card.
    sdl::AudioMixer audio(SoundFiles(engine.GetResources().Dir()), engine.GetLog(),
                          sdl::AudioMixer::Opening::InBackground);
    engine.GetServices().Provide<platform::AudioService>(&audio);
    front.SetAudio(&audio);
    int status = front.Run();
    engine.GetServices().Provide<platform::AudioService>(nullptr);
    return status;
}

// The advertising network the settings ask for: the house network with the shipped creatives, or none. A
// catalogue that cannot be read leaves the game without adverts and says why once.
std::unique_ptr<platform::AdvertSdk> MakeAdvertNetwork(engine::Engine& engine, const CommandLine& cl) {
    const engine::Settings& s = engine.GetSettings();
    if (s.Get("AdNetwork") == "none") return std::make_unique<platform::NoAdvertNetwork>();
    platform::HouseAdvertNetwork::Options o;
    o.loadSeconds = std::stod(s.Get("AdLoadSeconds"));
    o.fillPercent = s.GetInt("AdFillPercent");
    o.rewardedSeconds = std::stod(s.Get("AdRewardedSeconds"));
    o.interstitialCloseSeconds = std::stod(s.Get("AdInterstitialCloseSeconds"));
    o.seed = cl.seed ? *cl.seed : std::random_device{}();
    std::vector<platform::HouseAdvertCatalogue::Creative> creatives;
    try {
        creatives = platform::HouseAdvertCatalogue::Load(engine.GetResources().Dir() / "adverts" / "house.json");
    } catch (const std::exception& e) {
        engine.GetLog().Line(std::string(e.what()) + "; no house adverts are shown");
    }
    // A click opens the creative's address through the opener in place (the driver's only records it).
    auto open = [&engine](const std::string& address) { platform::UrlOpener::OpenWith(engine.GetServices(), address); };
    return std::make_unique<platform::HouseAdvertNetwork>(engine, std::move(creatives), o, open);
}

} // namespace

// Save export and import work on the data directory's files under its lock; the game does not start.
int TransferSave(const CommandLine& cl, const std::filesystem::path& assets) {
    try {
        if (!cl.exportSave.empty()) {
            std::size_t entries = SaveFile::Export(cl.dataDir, cl.exportSave);
            std::cout << "pendori: wrote the save of " << cl.dataDir.string() << " (" << entries << " entries) to "
                      << cl.exportSave.string() << '\n';
            return 0;
        }
        engine::Log quiet;
        quiet.SetSink(nullptr);
        engine::Settings settings = engine::Settings::FromFile(assets / "settings.json", quiet);
        for (const auto& [key, value] : cl.settings) settings.Set(key, value);
        std::filesystem::path kept = SaveFile::Import(cl.dataDir, cl.importSave, settings.Get("PassPhrase"));
        std::cout << "pendori: imported " << cl.importSave.string() << " into " << cl.dataDir.string();
        if (!kept.empty()) std::cout << "; the store it replaced is kept as " << kept.string();
        std::cout << '\n';
        return 0;
    } catch (const SaveFile::Refused& e) {
        std::cerr << "pendori: " << (cl.exportSave.empty() ? "cannot import " : "cannot export to ")
                  << (cl.exportSave.empty() ? cl.importSave : cl.exportSave).string() << ": " << e.what()
                  << "; nothing was changed\n";
    } catch (const engine::DataDirLock::Busy& e) {
        std::cerr << "pendori: " << e.what() << "; nothing was changed\n";
    } catch (const std::exception& e) {
        std::cerr << "pendori: " << e.what() << '\n';
    }
    return 1;
}

int main(int argc, char** argv) {
    CommandLine cl = CommandLine::Parse(argc, argv);
    const AppPaths paths = AppPaths::ForThisProgram();
    if (cl.help) {
        std::cout << CommandLine::Usage(paths.DocsPlace());
        return 0;
    }
    if (cl.version) {
        std::cout << "pendori " << platform::AppInfo::Version() << '\n';
        return 0;
    }
    if (!cl.error.empty()) {
        std::cerr << "pendori: " << cl.error << '\n' << CommandLine::Usage(paths.DocsPlace());
        return 2;
    }
    if (!cl.exportSave.empty() || !cl.importSave.empty()) return TransferSave(cl, paths.assets);
    if (cl.deliverNotifications) return NotificationDelivery::Run(cl);
    if (std::string problem = AppPaths::Problem(paths.assets); !problem.empty()) {
        std::cerr << "pendori: the game's files in " << paths.assets.string() << " are incomplete (" << problem
                  << "); reinstall the game, or set PENDORI_ASSETS to the folder that holds them\n";
        return 1;
    }
    std::ifstream script;
    if (cl.headless && !cl.script.empty() && cl.script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(cl.script, ec)) {
            std::cerr << "pendori: --script " << cl.script << " is a folder, not a script\n";
            return 2;
        }
        script.open(cl.script);
        if (!script) {
            std::cerr << "pendori: cannot read script " << cl.script << '\n';
            return 2;
        }
    }
    try {
        engine::EngineOptions options;
        options.dataDir = cl.dataDir;
        options.assetsDir = paths.assets;
        if (cl.seed) {
            options.seed = *cl.seed;
            options.seeded = true;
        }
        if (cl.now) {
            options.localNow = engine::DateTime::Parse(*cl.now);
            if (!options.localNow) {
                std::cerr << "pendori: --now needs \"YYYY-MM-DD HH:MM:SS\", not \"" << *cl.now << "\"\n";
                return 2;
            }
        }
        engine::Log settingsLog;
        options.settings = engine::Settings::FromFile(options.assetsDir / "settings.json", settingsLog);
        for (const auto& [key, value] : cl.settings) {
            const auto keys = options.settings.Keys();
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                std::cerr << "pendori: --set " << key << ": there is no such setting (docs/settings.md lists them)\n";
                return 2;
            }
            options.settings.Set(key, value);
        }

        // The desktop cannot vibrate and the headless driver plays no sound: both record what was asked for,
        // which the driver's state reports. They outlive the engine, whose scene may still call them.
        platform::RecordingHaptics haptics;
        platform::RecordingAudio recordedAudio;
        platform::CurlWebService web(WebOptions(options.settings));
        // A window asks the network; the headless driver starts reachable so a script repeats exactly, and
        // its `network on|off` sets it from then on. --offline starts either without a network.
        platform::Reachability reachability(false);
        reachability.ClearOverride();
        if (cl.headless || cl.offline) reachability.SetReachable(cl.headless && !cl.offline);
        std::unique_ptr<platform::ReachabilityProbe> probe;
        if (!cl.headless) {
            probe = std::make_unique<platform::ReachabilityProbe>(
                reachability, platform::ReachabilityProbe::Target::FromUrl(options.settings.Get("WebServiceBaseUrl")),
                std::chrono::seconds(15), std::chrono::seconds(3));
        }
        // Addresses leave the machine only from the window; a headless run keeps them for its state.
        platform::RecordingUrlOpener recordedOpener;
        sdl::SdlUrlOpener desktopOpener;
        engine::Engine engine(std::move(options));
        engine.GetServices().Provide<platform::HapticService>(&haptics);
        engine.GetServices().Provide<platform::Reachability>(&reachability);
        engine.GetServices().Provide<platform::UrlOpener>(
            cl.headless ? static_cast<platform::UrlOpener*>(&recordedOpener) : &desktopOpener);
        platform::WebService::Install(engine, &web);
        platform::SandboxBilling billing(engine);
        engine.GetServices().Provide<platform::BillingService>(&billing);
        engine.GetServices().Provide<platform::SandboxBilling>(&billing);
        platform::WebEventUpload eventUpload(engine);
        platform::EventLog analytics(engine, &eventUpload);
        engine.GetServices().Provide<platform::AnalyticsService>(&analytics);
        engine.GetServices().Provide<platform::EventLog>(&analytics);
        // The window shows due reminders on the desktop; the headless driver only records them for its state.
        std::unique_ptr<platform::FreedesktopNotifier> notifier;
        if (!cl.headless) notifier = std::make_unique<platform::FreedesktopNotifier>();
        platform::DesktopNotifications notifications(
            engine, [&notifier, &engine](const platform::DesktopNotifications::Pending& p) {
                if (!notifier) return true;
                std::string why;
                if (notifier->Show(p.title, p.text, p.smallIcon, p.largeIcon, &why)) return true;
                engine.GetLog().Line("notifications: cannot show \"" + p.title + "\": " + why);
                return false;
            });
        engine.GetServices().Provide<platform::NotificationService>(&notifications);
        engine.GetServices().Provide<platform::DesktopNotifications>(&notifications);
        std::unique_ptr<platform::AdvertSdk> adverts = MakeAdvertNetwork(engine, cl);
        engine.GetServices().Provide<platform::AdvertSdk>(adverts.get());
        // The services above die before the engine, and the scene's components still reach them on the way out.
        struct UnloadFirst {
            engine::Engine& engine;
            ~UnloadFirst() { engine.UnloadScene(); }
        } unloadFirst{engine};
        // The fonts and the emoji font load on first use, so a headless run that takes no screenshot never
        // opens them; the window and the screenshots share one set.
        std::unique_ptr<sdl::MediaAssets> media;
        auto Media = [&]() -> sdl::MediaAssets& {
            if (!media) {
                media = std::make_unique<sdl::MediaAssets>(engine.GetResources().Dir(), &IconCatalogue::EmojiFor);
                ReportMissingFonts(*media, engine.GetLog());
            }
            return *media;
        };
        engine.GetResources().SetPictureSource([&Media](const std::string& path) { return Media().HasPicture(path); });
        // Shares: the pictures are drawn offscreen (so the headless driver shares too) and go to Telegram
        // Desktop or the pictures folder; the saved-picture notice names the folder.
        sdl::OffscreenCapture capture(engine, Media);
        engine.GetServices().Provide<platform::ScreenCapture>(&capture);
        platform::DesktopShareSheet::Options shareOptions = platform::DesktopShareSheet::Options::FromEnvironment();
        shareOptions.services = &engine.GetServices();
        shareOptions.stamp = [&engine] {
            std::string t = engine.GetClock().LocalNow().ToString(); // "YYYY-MM-DD HH:MM:SS"
            std::string digits;
            for (char c : t) {
                if (c >= '0' && c <= '9') digits += c;
            }
            return digits.size() == 14 ? digits.substr(0, 8) + "-" + digits.substr(8) : digits;
        };
        if (!cl.headless) shareOptions.setClipboard = [](const std::string& text) { sdl::SdlClipboard::SetText(text); };
        shareOptions.saved = [](const std::string& folder) {
            if (auto* share = engine::FindInstanceOf<ShareManager>()) share->ShowSaved(folder);
        };
        platform::DesktopShareSheet shareSheet(std::move(shareOptions));
        engine.GetServices().Provide<platform::ShareSheet>(&shareSheet);
        GameScene::Register(engine);
        LoadingScene::Register(engine);
        engine.LoadScene(LoadingScene::Name);

        if (cl.headless) {
            engine.GetServices().Provide<platform::AudioService>(&recordedAudio);
            Driver::Hooks hooks;
            hooks.state = [&engine] { return StateReport::Build(engine); };
            hooks.network = [&reachability](bool reachable) { reachability.SetReachable(reachable); };
            std::unique_ptr<sdl::OffscreenRenderer> offscreen;
            hooks.screenshot = [&](const std::string& path) -> std::string {
                engine::Scene* scene = engine.ActiveScene();
                if (!scene) return "no scene is loaded";
                if (!offscreen) offscreen = std::make_unique<sdl::OffscreenRenderer>(Media());
                std::string error;
                if (!offscreen->RenderToPng(*scene, path, &error)) return error;
                return "";
            };
            Driver driver(engine, hooks, std::cout, std::cerr);
            // Scripts start on the game itself: the loading screen hands over within a few seconds.
            for (int i = 0; i < 600 && engine.ActiveScene()->Name() != GameScene::Name; ++i) engine.Frame(1.0 / 60);
            return driver.Run(script.is_open() ? static_cast<std::istream&>(script) : std::cin);
        }
        return RunWindow(engine, Media(), web);
    } catch (const std::exception& e) {
        std::cerr << "pendori: " << e.what() << '\n';
        return 1;
    }
}
