/*
 * Uploads the player's store to the web service in exchange for a restore code, and replaces the
 * local store with the one a code brings back. Each request runs as a routine that reports through
 * SetStatus, whose status word also decides which buttons act. A restore takes two steps: FetchIE
 * checks the backup, deciphers a copy for the summary and holds the enciphered entries, and
 * ConfirmRestore writes them once the player agrees. Cancelling or closing drops what was held.
 * This device's secret stays out of the upload's store and is carried over a restore.
 */
#include "online/BackupManager.h"

#include <array>

#include "economy/CoinManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "online/GameWebService.h"
#include "online/LeaderBoard.h"
#include "platform/Crypto.h"
#include "platform/Guid.h"
#include "platform/Reachability.h"
#include "platform/WebService.h"
#include "puzzle/LevelManager.h"
#include "shell/MessageManager.h"
#include "storage/PersianNumbers.h"
#include "storage/SafePlayerPrefs.h"
#include "storage/SaveFile.h"

namespace {

std::string PassPhrase(engine::Engine& game) { return game.GetSettings().Get("PassPhrase"); }

// The restore code as the service writes it: ABCD-EFGH-K.
bool LooksLikeCode(const std::string& text) {
    // The length is tested first, so the fixed positions can be read. AB2D-EFGH-K passes, while
    // AB0D-EFGH-K fails because the digits 0 and 1 are not accepted.
    if (text.size() != 11 || text[4] != '-' || text[9] != '-') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i != 4 && i != 9 && !((c >= '2' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

std::string Trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    // The length counts both ends: for a space, AB and a space, the first kept position is 1 and
    // the last 2, giving 2 characters.
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The confirmation text lists the level types in this order.
const std::array<std::pair<LevelType, const char*>, 3> kTypes{{{LevelType::Words, "کلمه‌ها"},
                                                               {LevelType::Proverbs, "ضرب‌المثل‌ها"},
                                                               {LevelType::MoviesAndSeries, "فیلم و سریال"}}};

} // namespace

BackupManager& BackupManager::Instance() { return engine::InstanceOf<BackupManager>(); }

void BackupManager::Awake() { GetScene().RegisterInstance(this); }

bool BackupManager::IsOpen() const { return panel && panel->ActiveSelf(); }

void BackupManager::Open() {
    if (!platform::Reachability::Check(GetEngine().GetServices())) {
        MessageManager::Instance().InternetMessage(true);
        return;
    }
    if (inputCode) inputCode->SetText("");
    if (confirmPanel) confirmPanel->SetActive(false);
    std::string last = SafePlayerPrefs::HasKey(CodeKey) ? SafePlayerPrefs::GetString(CodeKey) : "";
    if (codeTxt) codeTxt->SetText(last);
    SetStatus("", last.empty() ? "" : "آخرین کد بازیابی تو:");
    if (panel) panel->SetActive(true);
}

void BackupManager::Close() {
    // The button is disabled while a request runs, so this also refuses a close that comes from
    // elsewhere in code.
    if (closeBtn && !closeBtn->interactable) return;
    fetched_.clear();
    if (panel) panel->SetActive(false);
}

void BackupManager::SetStatus(const std::string& status, const std::string& text) {
    // The status word is for the code, tested by Busy and ConfirmRestore, and the text is for the
    // player. It is set first because Busy reads it below.
    status_ = status;
    if (statusTxt) statusTxt->SetText(text);
    // While a request is in flight the dialog stays, so its answer always has somewhere to go.
    if (closeBtn) closeBtn->interactable = !Busy();
}

std::string BackupManager::StoreForUpload() const {
    engine::Engine& game = GetEngine();
    const auto key = platform::Crypto::DeriveTextKey(PassPhrase(game));
    std::map<std::string, std::string> entries = game.Prefs().Entries();
    // Names in the store are enciphered, so the two to leave out must be enciphered under the same
    // key to be found. They belong to this device and not to the progress being backed up.
    for (const char* own : {SecretKey, CodeKey}) entries.erase(platform::Crypto::EncipherText(own, key));
    return SaveFile::Write(entries);
}

// The notice of no network is a dialog under this one: it closes so the notice is seen.
bool BackupManager::Offline() {
    if (platform::Reachability::Check(GetEngine().GetServices())) return false;
    if (panel) panel->SetActive(false);
    MessageManager::Instance().InternetMessage(true);
    return true;
}

bool BackupManager::Busy() const { return status_ == "Uploading" || status_ == "Fetching"; }

void BackupManager::BackupBtn() {
    // Busy is asked first because Offline hides the panel, which must stay open for the answer of
    // a running request.
    if (Busy() || Offline()) return;
    StartRoutine(UploadIE());
}

engine::Routine BackupManager::UploadIE() {
    // Comes before the form is built, which reads the player's id from the store.
    LeaderBoard::CreateID();
    // Made once and then reused: later uploads must send the same secret to be recognised as
    // coming from the device that made the backup.
    if (!SafePlayerPrefs::HasKey(SecretKey)) {
        // 244 random bits from the operating system, kept only in this device's protected store.
        std::string secret;
        // Two identifiers of 32 hexadecimal digits, without their dashes, give a secret of 64
        // characters.
        for (int i = 0; i < 2; ++i) {
            for (char c : platform::Guid::NewV4()) {
                if (c != '-') secret.push_back(c);
            }
        }
        SafePlayerPrefs::SetString(SecretKey, secret);
    }
    platform::WebService::Form form{{"id", SafePlayerPrefs::GetString(LeaderBoard::UserIdKey)},
                                    {"secret", SafePlayerPrefs::GetString(SecretKey)},
                                    {"store", StoreForUpload()}};
    if (SafePlayerPrefs::HasKey(CodeKey)) form.push_back({"code", SafePlayerPrefs::GetString(CodeKey)});
    auto request =
        platform::WebService::Post(GetEngine(), GameWebService::Url(GetEngine(), BackupEndpoint), std::move(form));
    SetStatus("Uploading", "در حال پشتیبان‌گیری...");
    // The wait holds a bare pointer, which stays valid because request lives in the routine's
    // frame until the routine ends.
    engine::WaitUntil answered{[r = request.get()] { return r->Done(); }};
    co_await answered;
    if (request->Status() == 403) {
        GetEngine().GetLog().Line("backup: the service keeps a backup of this player made on another device");
        SetStatus("Refused", "پشتیبان این بازیکن را دستگاه دیگری ساخته است. اول با کد آن بازیابی کن.");
        co_return;
    }
    // A successful answer that is not shaped like a code, such as a web page, counts as a failure.
    // The code saved from an earlier backup is then left as it was.
    if (!request->Succeeded() || !LooksLikeCode(request->Text())) {
        GetEngine().GetLog().Line("backup: the upload failed: " + (request->Succeeded()
                                                                       ? std::string("the answer is not a restore code")
                                                                       : request->Error()));
        SetStatus("Failed", "پشتیبان‌گیری ممکن نشد. بعدا دوباره امتحان کن.");
        co_return;
    }
    SafePlayerPrefs::SetString(CodeKey, request->Text());
    if (codeTxt) codeTxt->SetText(request->Text());
    SetStatus("BackedUp", "پشتیبان ذخیره شد. این کد را یادداشت کن:");
}

void BackupManager::RestoreBtn() {
    std::string code = Trimmed(inputCode ? inputCode->GetText() : "");
    if (code.empty() || Busy() || Offline()) return;
    StartRoutine(FetchIE(std::move(code)));
}

engine::Routine BackupManager::FetchIE(std::string code) {
    auto request =
        platform::WebService::Post(GetEngine(), GameWebService::Url(GetEngine(), RestoreEndpoint), {{"code", code}});
    SetStatus("Fetching", "در حال دریافت پشتیبان...");
    engine::WaitUntil answered{[r = request.get()] { return r->Done(); }};
    co_await answered;
    if (request->Status() == 429) {
        SetStatus("TooMany", "تلاش‌ها زیاد شد. یک ساعت دیگر دوباره امتحان کن.");
        co_return;
    }
    if (!request->Succeeded()) {
        GetEngine().GetLog().Line("restore: the request failed: " + request->Error());
        SetStatus("Failed", "دریافت پشتیبان ممکن نشد. بعدا دوباره امتحان کن.");
        co_return;
    }
    // An unknown code is not an HTTP error: the service answers successfully with the text null,
    // so this is tested after success and before the text is read as a store.
    if (request->Text() == "null") {
        SetStatus("WrongCode", "این کد بازیابی پیدا نشد. دوباره نگاهش کن.");
        co_return;
    }
    std::map<std::string, std::string> entries;
    try {
        entries = SaveFile::Read(request->Text());
    } catch (const SaveFile::Refused& e) {
        GetEngine().GetLog().Line(std::string("restore: the fetched backup is refused: ") + e.what());
        SetStatus("Damaged", "این پشتیبان خراب است و بازیابی نمی‌شود.");
        co_return;
    }
    // What it holds, read under this build's pass phrase; a backup of which nothing reads is of another build.
    const auto key = platform::Crypto::DeriveTextKey(PassPhrase(GetEngine()));
    std::map<std::string, std::string> plain;
    for (const auto& [name, value] : entries) {
        try {
            // An entry is added when both its name and its value decipher. The value is worked out
            // before the map is touched, so a failure leaves no empty entry behind to upset the
            // test below.
            plain[platform::Crypto::DecipherText(name, key)] = platform::Crypto::DecipherText(value, key);
        } catch (const platform::CryptoError&) {
            // The plain shuffle key, or an entry the game repairs when it reads it.
        }
    }
    // Must stay ahead of the summary, whose lookups add empty entries for names the backup lacks
    // and would make the map look filled.
    if (plain.empty()) {
        GetEngine().GetLog().Line("restore: none of the fetched entries reads under this build's pass phrase");
        SetStatus(
            "Damaged",
            "این پشتیبان از نسخه دیگری از بازی است و بازیابی نمی‌شود.");
        co_return;
    }
    summary_.clear();
    std::string text = "این پشتیبان دارد:\n";
    for (const auto& [type, caption] : kTypes) {
        std::string stored = plain[LevelManager::GetKeyLevelType(type)];
        // A level type missing from the backup is shown as level 1, where a new player stands.
        summary_[LevelManager::GetKeyLevelType(type)] = stored.empty() ? "1" : stored;
        text +=
            std::string(caption) + ": مرحله " + PersianNumbers::ToPersianNumber(stored.empty() ? "1" : stored) + "\n";
    }
    summary_[CoinManager::CoinKey] = plain[CoinManager::CoinKey];
    text += "سکه: " +
            PersianNumbers::ToPersianNumber(plain[CoinManager::CoinKey].empty() ? "0" : plain[CoinManager::CoinKey]) +
            "\nپیشرفت این دستگاه با آن جایگزین شود؟";
    // The entries are held as they came, still enciphered, so those that did not decipher are
    // restored too. The deciphered copy serves the summary and goes no further.
    fetched_ = std::move(entries);
    fetchedCode_ = code;
    if (confirmTxt) confirmTxt->SetText(text);
    if (confirmPanel) confirmPanel->SetActive(true);
    SetStatus("Confirm", "");
}

void BackupManager::CancelRestore() {
    fetched_.clear();
    summary_.clear();
    if (confirmPanel) confirmPanel->SetActive(false);
    SetStatus("", "");
}

void BackupManager::ConfirmRestore() {
    // Close empties the held entries but leaves the status word, so both are tested. A second
    // press also stops here, as the first one has taken the entries.
    if (status_ != "Confirm" || fetched_.empty()) return;
    engine::Engine& game = GetEngine();
    engine::PlayerPrefs& prefs = game.Prefs();
    const auto key = platform::Crypto::DeriveTextKey(PassPhrase(game));
    std::map<std::string, std::string> entries = std::move(fetched_);
    // A moved-from map may still hold something, so it is emptied explicitly.
    fetched_.clear();
    // This device keeps its own secret, and the code it restored from proves to the service that it may now
    // back up this player.
    const std::string secretName = platform::Crypto::EncipherText(SecretKey, key);
    // Copied in its enciphered form. A device without a secret gets none here, and its next upload
    // makes one.
    if (prefs.HasKey(secretName)) entries[secretName] = prefs.GetString(secretName);
    entries[platform::Crypto::EncipherText(CodeKey, key)] = platform::Crypto::EncipherText(fetchedCode_, key);
    // The present store is copied aside before anything replaces it. If that fails, the local
    // progress is untouched, but the backup has been let go and must be fetched again. With no
    // file on disk yet there is nothing to keep.
    try {
        std::error_code ec;
        if (std::filesystem::exists(prefs.File(), ec)) {
            auto kept = prefs.KeepCopyAside("before-restore");
            game.GetLog().Line("restore: the store before the restore is kept as " + kept.string());
        }
    } catch (const std::runtime_error& e) {
        game.GetLog().Line(std::string("restore: the local store could not be kept aside: ") + e.what());
        if (confirmPanel) confirmPanel->SetActive(false);
        SetStatus("RestoreFailed", "بازیابی ممکن نشد: جایی برای نگه داشتن پیشرفت فعلی نبود.");
        return;
    }
    prefs.ReplaceAll(std::move(entries));
    try {
        prefs.Save();
        // The recovery of damaged entries must not bring back what the restored store does not have.
        prefs.SaveLastGood();
    } catch (const std::runtime_error& e) {
        // The restored store is in memory: the save is retried every second, with the notice over the game.
        game.GetLog().Line(std::string("restore: saving the restored store failed: ") + e.what());
        prefs.RequestSave();
    }
    // Every manager reads its values from the store when the game scene is built, so building it again puts
    // the whole game on the restored progress at once.
    game.LoadSceneAsync("Game");
}
