/*
 * Maps the interface's short icon names to emoji names through one table built on first use.
 * EmojiFor strips an optional folder prefix and searches the table that All returns, so both give
 * the same answers, and a name outside the table comes back as an empty string.
 */
#include "scene/IconCatalogue.h"

const std::vector<std::pair<std::string, std::string>>& IconCatalogue::All() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Names must be unique, since a lookup stops at the first match, but two names
    // may share one emoji, as gift and chest do.
    static const std::vector<std::pair<std::string, std::string>> icons = {
        {"coin", "1fa99"},         // 🪙
        {"coins", "1f4b0"},        // 💰
        {"star", "2b50"},          // ⭐
        {"lock", "1f512"},         // 🔒
        {"unlock", "1f513"},       // 🔓
        {"settings", "2699-fe0f"}, // ⚙️
        {"trophy", "1f3c6"},       // 🏆
        {"medal", "1f3c5"},        // 🏅
        {"hint", "1f4a1"},         // 💡
        {"gift", "1f381"},         // 🎁
        {"chest", "1f381"},        // 🎁
        {"timer", "23f1-fe0f"},    // ⏱️
        {"clock", "23f0"},         // ⏰
        {"calendar", "1f4c5"},     // 📅
        {"sound", "1f50a"},        // 🔊
        {"mute", "1f507"},         // 🔇
        {"music", "1f3b5"},        // 🎵
        {"vibrate", "1f4f3"},      // 📳
        {"play", "25b6-fe0f"},     // ▶️
        {"next", "23ed-fe0f"},     // ⏭️
        {"home", "1f3e0"},         // 🏠
        {"help", "2753"},          // ❓
        {"info", "2139-fe0f"},     // ℹ️
        {"shop", "1f6d2"},         // 🛒
        {"share", "1f4e4"},        // 📤
        {"back", "27a1-fe0f"},     // ➡️ (back points right on a right-to-left screen)
        {"close", "2716-fe0f"},    // ✖️
        {"check", "2705"},         // ✅
        {"wrong", "274c"},         // ❌
        {"wheel", "1f3a1"},        // 🎡
        {"video", "1f3ac"},        // 🎬
        {"ad", "1f4fa"},           // 📺
        {"no-ads", "1f6ab"},       // 🚫
        {"mail", "1f4e9"},         // 📩
        {"bell", "1f514"},         // 🔔
        {"heart", "2764-fe0f"},    // ❤️
        {"fire", "1f525"},         // 🔥
        {"crown", "1f451"},        // 👑
        {"diamond", "1f48e"},      // 💎
        {"key", "1f511"},          // 🔑
        {"search", "1f50d"},       // 🔍
        {"bomb", "1f4a3"},         // 💣
        {"magic", "1fa84"},        // 🪄
        {"shuffle", "1f500"},      // 🔀
        {"refresh", "1f504"},      // 🔄
        {"delete", "1f5d1-fe0f"},  // 🗑️
        {"sparkles", "2728"},      // ✨
        {"party", "1f389"},        // 🎉
        {"thumbs-up", "1f44d"},    // 👍
        {"user", "1f464"},         // 👤
        {"chart", "1f4ca"},        // 📊
        {"words", "1f524"},        // 🔤
        {"proverbs", "1f4dc"},     // 📜
        {"movies", "1f39e-fe0f"},  // 🎞️
        {"exit", "1f6aa"},         // 🚪
        {"rate", "1f31f"},         // 🌟
        {"lightning", "26a1"},     // ⚡
        {"puzzle", "1f9e9"},       // 🧩
    };
    return icons;
}

// The match is exact and case-sensitive: "Icons/coin" becomes "coin" and gives "1fa99", while
// "Coin" gives an empty string.
std::string IconCatalogue::EmojiFor(std::string_view icon) {
    constexpr std::string_view prefix = "Icons/";
    // substr cuts off at the end of the text, so a name shorter than the prefix is compared
    // without throwing. The prefix is removed once.
    if (icon.substr(0, prefix.size()) == prefix) icon.remove_prefix(prefix.size());
    // A linear walk, so a lookup costs at most one comparison per table entry.
    for (const auto& [name, emoji] : All()) {
        if (name == icon) return emoji;
    }
    return {};
}
