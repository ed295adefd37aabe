#pragma once
#include <functional>
#include <string>

// Whether an emoji name ("1f1ee-1f1f7") draws as one colour picture: the empty text when it does, else why
// not. The validator takes it from whoever can draw emojis, so the check matches what the player will see.
using EmojiPictureCheck = std::function<std::string(const std::string& name)>;
