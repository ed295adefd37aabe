/*
 * Builds the table of text settings the game runs on, in layers: the JSON file first, the
 * compiled-in table for keys the file lacks, then environment variables, and last whatever Set
 * writes afterwards. FromFile reports trouble through the log and still returns a filled table,
 * whereas the getters throw. Values stay text throughout, and GetInt parses on each call, so a
 * malformed number shows up when it is read and not when the settings are loaded.
 */
#include "engine/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// A copy of assets/settings.json, so a build whose assets went missing still starts; a test keeps the two equal.
const std::map<std::string, std::string>& BuiltInDefaults() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for callers.
    static const std::map<std::string, std::string> defaults{
        {"PassPhrase", "Kp4@Zt8!Wm3#Rv6$Qx2&"},
        {"WebServiceBaseUrl", "https://pendori.example/"},
        {"StoreType", "Myket"},
        {"MyketPageUrl", "https://myket.ir/app/"},
        {"BazaarPageUrl", "https://cafebazaar.ir/app/"},
        {"InstagramUrl", "https://pendori.example/social/instagram"},
        {"TelegramUrl", "https://pendori.example/social/telegram"},
        {"SupportEmail", "support@pendori.example"},
        {"StoreHelpUrl", "https://pendori.example/help/store-payments"},
        {"AdAppId", "00000000-0000-4000-8000-000000000000"},
        {"AdRewardedId", "00000000-0000-4000-8000-000000000001"},
        {"AdInterstitialId", "00000000-0000-4000-8000-000000000002"},
        {"AdBannerId", "00000000-0000-4000-8000-000000000003"},
        {"AdNativeId", "00000000-0000-4000-8000-000000000004"},
        {"AdNativeItemId", "00000000-0000-4000-8000-000000000005"},
        {"AdNetwork", "house"},
        {"AdLoadSeconds", "2"},
        {"AdFillPercent", "90"},
        {"AdRewardedSeconds", "5"},
        {"AdInterstitialCloseSeconds", "3"},
        {"BillingPublicKey",
         "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC5TxvUyA5V15gmYa2m8SpnXNuEBmbc3nhcfEtsL7bF30Q8mrpobZbODyskJxgjfdzeyvkh"
         "FR82/0kCbh9bpIfBws48PbD8/B81SGeguO5ZW/D47Xs6zhsFPx8mNYm7nyJdv8vZMWmbMOHgGbxD/"
         "kJylJCm70FgEagpnFUy6V1howIDAQAB"},
        {"CrossPromoName", "مرزل"},
        {"CrossPromoPackage", "com.Tarvand.Marzel"},
        {"WebConnectTimeoutSeconds", "10"},
        {"WebTimeoutSeconds", "20"},
        {"AnalyticsBatchBytes", "4000"},
        {"AnalyticsBatchSize", "20"},
        {"AnalyticsFileLimit", "262144"},
        {"Billing", "sandbox"},
        {"BillingSandboxFault", "none"},
    };
    return defaults;
}

// Why the file cannot serve as defaults, or nothing when it can.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::map<std::string, std::string>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::string("it cannot be opened");
    // The whole file is taken in before parsing, which lets a read failure be told apart from bad
    // JSON.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::string("it cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser quotes the text around the fault, which could be a secret value.
        return "it is not JSON (byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double throws out_of_range from the parser.
        return std::string("it holds a number out of range");
    }
    // Valid JSON of another shape, such as [1, 2], parses without an exception and is turned away
    // here.
    if (!doc.is_object()) return std::string("it is not a JSON object");
    for (auto& [name, value] : doc.items()) {
        // Numbers must be quoted: "2" is accepted, a bare 2 refuses the whole file. Entries before
        // the bad one are already in out by then, so the caller must discard out whenever a reason
        // comes back. The message names the key and leaves out the value.
        if (!value.is_string()) return "the value of \"" + name + "\" is not text";
        out[name] = value.get<std::string>();
    }
    return std::nullopt;
}

} // namespace

Settings Settings::FromFile(const std::filesystem::path& file, Log& log) {
    Settings s;
    std::map<std::string, std::string> loaded;
    if (auto problem = ReadFile(file, loaded)) {
        log.Line("settings " + file.string() + " unusable (" + *problem + "); using the built-in defaults");
        // The fallback is all or nothing: loaded may be half filled at this point and is dropped.
        s.values_ = BuiltInDefaults();
    } else {
        s.values_ = std::move(loaded);
        std::string missing;
        for (const auto& [key, value] : BuiltInDefaults()) {
            // emplace inserts only when the key is absent, so a value from the file wins. Its
            // second result is true just for the keys added here, which gathers their names as "A,
            // B" for one log line.
            if (s.values_.emplace(key, value).second) missing += (missing.empty() ? "" : ", ") + key;
        }
        if (!missing.empty()) log.Line("settings " + file.string() + " lack " + missing + "; using built-in values");
    }
    // Only keys already in the table are looked up, so a variable for an unknown key has no
    // effect, while an extra key from the file can be overridden too. A variable that is set but
    // empty replaces the value with empty text, since getenv returns null only for an unset one.
    for (auto& [key, value] : s.values_) {
        if (const char* env = std::getenv(EnvironmentName(key).c_str())) value = env;
    }
    return s;
}

std::string Settings::Get(const std::string& key) const {
    // find is used because operator[] would add an empty entry, and does not compile in a const
    // method.
    auto it = values_.find(key);
    if (it == values_.end()) throw std::out_of_range("no setting named \"" + key + "\"");
    return it->second;
}

int Settings::GetInt(const std::string& key) const {
    const std::string text = Get(key);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no plus sign. "20" ends exactly at end and passes;
    // "20s" stops at the s, so at differs from end; "99999999999" does not fit an int and sets
    // error.
    if (text.empty() || error != std::errc() || at != end) {
        // The offending text is quoted for ordinary keys only, because the exception message may
        // end up in a log.
        throw std::invalid_argument("setting \"" + key + "\" is not a whole number" +
                                    (IsSecret(key) ? std::string() : ": \"" + text + "\""));
    }
    return value;
}

// Names are not checked: a mistyped key becomes a new entry and leaves the intended one as it was.
void Settings::Set(const std::string& key, const std::string& value) { values_[key] = value; }

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "PENDORI_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The cast matters because the cctype functions are undefined for negative char values.
        const auto c = static_cast<unsigned char>(key[i]);
        // "AdAppId" becomes PENDORI_AD_APP_ID. In "HTTPServer" the S follows a capital and
        // precedes a small letter, so it opens a word and gives HTTP_SERVER. The first letter is
        // skipped, as the prefix already ends in an underscore.
        if (std::isupper(c) && i > 0) {
            const auto before = static_cast<unsigned char>(key[i - 1]);
            const bool nextLower = i + 1 < key.size() && std::islower(static_cast<unsigned char>(key[i + 1]));
            // A word starts at a capital after a small letter or digit, or at the last capital of an acronym.
            if (std::islower(before) || std::isdigit(before) || (std::isupper(before) && nextLower)) name += '_';
        }
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

// Matches exact names, so a new secret setting must be added here or GetInt will quote its text.
bool Settings::IsSecret(const std::string& key) { return key == "PassPhrase" || key == "BillingPublicKey"; }

} // namespace engine
