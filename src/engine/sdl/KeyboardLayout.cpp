/*
 * Turns a key press into one Persian letter in UTF-8. Resolve tries the typed text through
 * FromTyped, and when that yields nothing it looks the key's position up in a table through
 * FromPosition, using a key character such as UsKeyForScancode returns. Typed text and SameLetter
 * share one folding of Arabic forms, so a letter typed with an Arabic code point still matches a
 * piece spelt with the Persian one. No state is kept between calls.
 */
#include "engine/sdl/KeyboardLayout.h"

#include <SDL_scancode.h>

#include "engine/Utf8.h"

namespace sdl {
namespace {

struct KeyLetter {
    char key;
    const char* letter;
    const char* shifted; // null: the shift level holds no letter, so the plain letter is taken
};

// The standard Persian layout's letters by the US key in the same place. Shift gives آ on H and ژ on C; the
// older Windows layout's پ on the backslash key is kept too, since many players learnt on it.
constexpr KeyLetter Letters[] = {
    {'q', "ض", nullptr}, {'w', "ص", nullptr},  {'e', "ث", nullptr},  {'r', "ق", nullptr}, {'t', "ف", nullptr},
    {'y', "غ", nullptr}, {'u', "ع", nullptr},  {'i', "ه", nullptr},  {'o', "خ", nullptr}, {'p', "ح", nullptr},
    {'[', "ج", nullptr}, {']', "چ", nullptr},  {'a', "ش", nullptr},  {'s', "س", nullptr}, {'d', "ی", nullptr},
    {'f', "ب", nullptr}, {'g', "ل", nullptr},  {'h', "ا", "آ"},      {'j', "ت", nullptr}, {'k', "ن", nullptr},
    {'l', "م", nullptr}, {';', "ک", nullptr},  {'\'', "گ", nullptr}, {'z', "ظ", nullptr}, {'x', "ط", nullptr},
    {'c', "ز", "ژ"},     {'v', "ر", nullptr},  {'b', "ذ", nullptr},  {'n', "د", nullptr}, {'m', "پ", "ء"},
    {',', "و", nullptr}, {'\\', "پ", nullptr},
};

bool IsPersianLetter(char32_t cp) {
    switch (cp) {
    case U'ا':
    case U'آ':
    case U'ب':
    case U'پ':
    case U'ت':
    case U'ث':
    case U'ج':
    case U'چ':
    case U'ح':
    case U'خ':
    case U'د':
    case U'ذ':
    case U'ر':
    case U'ز':
    case U'ژ':
    case U'س':
    case U'ش':
    case U'ص':
    case U'ض':
    case U'ط':
    case U'ظ':
    case U'ع':
    case U'غ':
    case U'ف':
    case U'ق':
    case U'ک':
    case U'گ':
    case U'ل':
    case U'م':
    case U'ن':
    case U'و':
    case U'ه':
    case U'ی':
    case U'ء':
    case U'ئ':
    case U'أ':
    case U'ؤ':
        return true;
    default:
        return false;
    }
}

// IsPersianLetter leaves these Arabic forms out, so a code point must be folded here before that
// test or it would be refused.
char32_t Normalise(char32_t cp) {
    switch (cp) {
    case U'\u0643':
        return U'ک'; // Arabic kaf
    case U'\u064A':
        return U'ی'; // Arabic yeh
    case U'\u0649':
        return U'ی'; // alef maksura
    default:
        return cp;
    }
}

} // namespace

std::optional<std::string> KeyboardLayout::FromPosition(char usKey, bool shift) {
    // The table's letter keys are lowercase, so 'H' becomes 'h' first. Case does not stand in for
    // shift: 'H' with shift false still gives the plain letter.
    if (usKey >= 'A' && usKey <= 'Z') usKey = static_cast<char>(usKey - 'A' + 'a');
    for (const KeyLetter& k : Letters) {
        if (k.key == usKey) return std::string(shift && k.shifted ? k.shifted : k.letter);
    }
    return std::nullopt;
}

std::optional<std::string> KeyboardLayout::FromTyped(std::string_view utf8) {
    std::u32string cps = engine::Utf8::Decode(utf8);
    // Counts code points, not bytes: a single Persian letter takes two bytes in UTF-8, while a
    // letter with a combining mark is two code points and is refused.
    if (cps.size() != 1) return std::nullopt;
    char32_t cp = Normalise(cps[0]);
    if (!IsPersianLetter(cp)) return std::nullopt;
    return engine::Utf8::Encode(std::u32string(1, cp));
}

std::optional<std::string> KeyboardLayout::Resolve(std::string_view typed, char usKey, bool shift) {
    // On a Latin layout the typed "q" is refused here, so key 'q' goes on to its position and
    // gives ض.
    if (auto letter = FromTyped(typed)) return letter;
    if (usKey == 0) return std::nullopt;
    return FromPosition(usKey, shift);
}

char KeyboardLayout::UsKeyForScancode(int scancode) {
    // SDL numbers A to Z consecutively, so the distance from A is the offset: D lies 3 past A and
    // gives 'd'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    }
    switch (scancode) {
    case SDL_SCANCODE_LEFTBRACKET:
        return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
        return ']';
    case SDL_SCANCODE_SEMICOLON:
        return ';';
    case SDL_SCANCODE_APOSTROPHE:
        return '\'';
    case SDL_SCANCODE_COMMA:
        return ',';
    case SDL_SCANCODE_BACKSLASH:
        return '\\';
    default:
        return 0;
    }
}

bool KeyboardLayout::SameLetter(std::string_view a, std::string_view b) {
    if (a == b) return true;
    std::u32string x = engine::Utf8::Decode(a), y = engine::Utf8::Decode(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (Normalise(x[i]) != Normalise(y[i])) return false;
    }
    return true;
}

} // namespace sdl
