#pragma once
#include <string>

namespace engine {
class Engine;
}

// The four mails to the makers (support, a purchase problem, a level proposal, a correction of the level on
// the board): subject and prefilled Persian body, handed to the mail program.
class EmailManager {
public:
    struct Mail {
        std::string subject;
        std::string body;
    };

    EmailManager() = delete;

    static void Support(engine::Engine& engine);
    static void Store(engine::Engine& engine);
    static void NewLevel(engine::Engine& engine);
    static void CorrectingLevel(engine::Engine& engine);

    // The mails themselves, as they are sent.
    static Mail SupportMail(engine::Engine& engine);
    static Mail StoreMail(engine::Engine& engine);
    static Mail NewLevelMail(engine::Engine& engine);
    static Mail CorrectingLevelMail(engine::Engine& engine);
    // Device model + OS + app version + store, and a line break.
    static std::string GetSystemInfo(engine::Engine& engine);
};
